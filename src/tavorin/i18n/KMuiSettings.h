#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace zrt {

class KMuiSettingsData;

/// Reads one group of a localised INI file, from the first of its copies that has the key (see MuiFiles.h).
/// A copy is read when a look-up first reaches it, and never again. Threads may share an object.
class TAVORIN_EXPORT KMuiSettings : public QObject
{
public:
    /// An empty `lang` means the user's languages.
    KMuiSettings(const QString &relPath, const QString &group, QObject *parent = nullptr, const QString &lang = {});
    ~KMuiSettings() override;

    /// The value of `key` in the first copy that has it; `defaultValue` when none has.
    [[nodiscard]] QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    /// "key[1]", "key[2]" and so on, all from the same copy.
    [[nodiscard]] QList<QVariant> values(const QString &key) const;

private:
    const std::unique_ptr<KMuiSettingsData> d;
};

} // namespace zrt
