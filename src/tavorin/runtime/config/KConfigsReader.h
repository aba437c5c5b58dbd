#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace zrt {

class KConfigsReaderPrivate;

/// Reads one INI file in UTF-8. Sections and names are found by their exact spelling first, then without regard to
/// case. A missing file has no values. Threads may share a reader.
class TAVORIN_EXPORT KConfigsReader
{
public:
    /// A @p group that is not empty stands in front of every key.
    KConfigsReader(const QString &fileName, const QString &group);
    virtual ~KConfigsReader();
    Q_DISABLE_COPY_MOVE(KConfigsReader)

    /// The value of "group/key", or of @p key alone for an empty group. Invalid when absent, never null when present,
    /// and a list of texts when it holds unquoted commas.
    [[nodiscard]] virtual QVariant value(const QString &key, const QString &group = {}) const;
    /// The value() of "key[1]", "key[2]" and so on, up to the first that is absent.
    [[nodiscard]] virtual QList<QVariant> array(const QString &key, const QString &group = {}) const;

    /// Reads the file again if it has changed since it was last read.
    void refresh();

private:
    friend class KCryptConfigsReader;
    const std::unique_ptr<KConfigsReaderPrivate> d;
};

/// Reads an INI file whose names and values are enciphered and whose sections are plain. Names must be spelt exactly.
/// A value that cannot be deciphered is an empty text.
class TAVORIN_EXPORT KCryptConfigsReader : public KConfigsReader
{
public:
    using KConfigsReader::KConfigsReader;

    [[nodiscard]] QVariant value(const QString &key, const QString &group = {}) const override;

    /// The name under which @p name is stored.
    [[nodiscard]] static QString encryptName(const QString &name);
    /// Deciphers a stored text, or each text of a stored list.
    [[nodiscard]] static QVariant decryptValues(const QVariant &stored);
};

} // namespace zrt
