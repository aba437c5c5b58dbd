#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/registry/Registry.h>

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <vector>

namespace tavorin::platform {

/// The registry with the interface of QSettings, which on Linux has no registry of its own.
///
/// Keys and groups take both "/" and "\" and ignore case. The key "." is the unnamed value of the current group.
/// An object holds no values, so it is cheap to make and never out of date. Use one object in one thread at a time.
///
/// | Written                | Stored as   | Read back as                                            |
/// |------------------------|-------------|---------------------------------------------------------|
/// | int, uint              | Dword       | int                                                     |
/// | 64-bit integers        | Qword       | qlonglong                                               |
/// | a list of texts        | MultiString | QStringList                                             |
/// | bool, double, dates... | String      | QString ("true"), which QVariant converts back          |
/// | what has no text form  | String      | itself; the text is "@Variant(" + Base64 stream + ")"   |
///
/// A stream is read back only with the types and depths of platform/VariantStream_p.h, since any of the user's
/// processes may write the hive; another one, such as a colour, reads as its "@Variant(...)" text.
///
/// Under HKEY_CLASSES_ROOT, the "Content Type" of a key such as ".png" comes from the desktop's MIME database unless
/// the hive holds one.
class TAVORIN_EXPORT RegistrySettings : public QObject
{
public:
    /// The key "Software\organization\application" of the user's or the machine's hive. As with QSettings, reading in
    /// the user scope falls back on the machine's key, while writing and removing never touch it.
    RegistrySettings(QSettings::Scope scope, const QString &organization, const QString &application,
                     QObject *parent = nullptr);
    /// The key at a path such as "HKEY_CURRENT_USER\Software\Fennick" or "HKLM/Software". With an unknown root the
    /// store is empty and status() is AccessError.
    explicit RegistrySettings(const QString &path, QObject *parent = nullptr);
    ~RegistrySettings() override;

    /// Enters the group `prefix` below the current one, as QSettings::beginGroup() does.
    void beginGroup(const QString &prefix);
    /// Leaves the group entered last; outside every group it only warns, as QSettings does.
    void endGroup();
    /// The groups entered, joined with "/".
    [[nodiscard]] QString group() const;

    /// The value at `key` below the current group, converted as the table above says; `defaultValue` when absent.
    [[nodiscard]] QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    /// Whether a value is stored at `key`.
    [[nodiscard]] bool contains(const QString &key) const;
    /// The names of the current group's values.
    [[nodiscard]] QStringList childKeys() const;
    /// The names of the groups right below the current one.
    [[nodiscard]] QStringList childGroups() const;

    /// Stores the value at `key`, creating its groups; a failure shows in status().
    void setValue(const QString &key, const QVariant &value);
    /// Removes the value and the group named `key`. The empty key stands for the whole current group.
    void remove(const QString &key);

    /// Has nothing to do, since every write is committed at once.
    void sync() { }
    /// AccessError once a write through this object has failed.
    [[nodiscard]] QSettings::Status status() const { return m_status; }

private:
    struct ValueAddress;
    using NameLister = std::vector<std::string> (RegistryKey::*)() const;

    [[nodiscard]] std::optional<ValueAddress> addressOf(const QString &key) const;
    [[nodiscard]] std::optional<RegistryValue> find(const QString &key) const;
    [[nodiscard]] QStringList children(NameLister lister) const;
    void recordWrite(bool succeeded);

    std::optional<RegistryKey> m_base;
    bool m_fallsBackOnMachine = false;
    std::string m_group;
    std::vector<std::size_t> m_groupStarts;
    QSettings::Status m_status = QSettings::NoError;
};

} // namespace tavorin::platform
