#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class KxPluginSettingsAbstractImpl;

/// A plug-in's small store of values by group and key, in an INI file or in INI text. For one thread at a time.
class TAVORIN_EXPORT KxPluginSettings
{
public:
    /// A store in a file, which the first operation reads. Changes stay in memory until they are synced, which the
    /// destructor does not do. Of several stores on one file, the last to save wins.
    ///
    /// With `signedFile` every save is signed, and a file whose signature is wrong is deleted.
    KxPluginSettings(const QString &file, bool signedFile, bool readOnly);

    /// A read-only store over Latin-1 text. Blanks are dropped everywhere, ";" starts a comment, and a value ends at
    /// its first ",". What precedes the first header is the group "[DEFAULT]". For a group that is missing,
    /// readSetting() looks in "runinfo".
    explicit KxPluginSettings(const QByteArray &data);

    ~KxPluginSettings();

    /// The value of `key` in `group`; `defaultValue` when absent.
    [[nodiscard]] QVariant readSetting(const QString &group, const QString &key,
                                       const QVariant &defaultValue = {}) const;
    /// Whether `group` has `key`.
    [[nodiscard]] bool contains(const QString &group, const QString &key) const;

    /// These do nothing in a read-only store. A save that fails leaves the old file.
    ///@{
    void writeSetting(const QString &group, const QString &key, const QVariant &value, bool syncNow);
    void removeSetting(const QString &group, const QString &key, bool syncNow);
    void sync();
    ///@}

private:
    Q_DISABLE_COPY_MOVE(KxPluginSettings)

    const std::unique_ptr<KxPluginSettingsAbstractImpl> m_impl;
};
