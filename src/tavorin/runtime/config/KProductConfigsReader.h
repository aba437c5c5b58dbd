#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace zrt {

class KProductConfigsReaderPrivate;

/// Searches a product file and an OEM file for a key and its variants, and keeps what it finds. Threads may share it.
/// zrt::configs asks the reader of this installation; see there for keys and for the flags, zrt::configs::Source.
class TAVORIN_EXPORT KProductConfigsReader
{
public:
    /// Reads nothing before the first look-up; either file may be missing.
    KProductConfigsReader(const QString &productConfigFilePath, const QString &oemConfigFilePath);
    ~KProductConfigsReader();
    Q_DISABLE_COPY_MOVE(KProductConfigsReader)

    /// Invalid when absent; the files are then asked again the next time. An empty value ends the search.
    [[nodiscard]] QVariant value(const QString &key, unsigned int flags) const;
    /// The first array that is not empty. The answer is kept, also when it is empty.
    [[nodiscard]] QList<QVariant> array(const QString &key, unsigned int flags) const;

private:
    const std::unique_ptr<KProductConfigsReaderPrivate> d;
};

} // namespace zrt
