/*
 * Maps QSettings-style calls onto registry keys below one base key. The entered groups form one
 * backslash-joined string; a caller's key is appended to it and split into registry key and value
 * name. Reads try the base's own hive first, then the machine's hive or the desktop's MIME
 * database. Writes go to the base's hive alone, and a failed one stays visible in the status.
 */
#include "RegistrySettings.h"

#include <tavorin/platform/registry/RegistryNames_p.h>
#include <tavorin/platform/registry/RegistryPaths.h>
#include <tavorin/platform/registry/RegistryVariant_p.h>

#include <QMimeDatabase>

namespace tavorin::platform {
namespace {

constexpr std::string_view kUnnamedValueKey = ".";

RegistryKey applicationKey(QSettings::Scope scope, const QString &organization, const QString &application)
{
    const RegistryRoot root = scope == QSettings::UserScope ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
    return {root, "Software/" + organization.toStdString() + '/' + application.toStdString()};
}

std::optional<RegistryKey> keyAtPath(QString path)
{
    // The added separator lets a bare root name pass.
    path.replace('/', kRegistrySeparator).append(kRegistrySeparator);
    const auto root = parseRegistryRoot(path);
    if (!root)
        return std::nullopt;
    return RegistryKey(*root, path.toStdString());
}

RegistryKey onMachine(const RegistryKey &key)
{
    return {RegistryRoot::LocalMachine, key.path()};
}

/// What the desktop knows in place of a value of the classes hive: the MIME type of a file name extension.
std::optional<RegistryValue> desktopClassValue(const RegistryKey &key, std::string_view name)
{
    const std::string &extension = key.path();
    // ".png" qualifies; ".png\Shell" and "Folder" do not.
    const bool isExtensionKey = extension.starts_with('.') && extension.find(kRegistrySeparator) == std::string::npos;
    if (!isExtensionKey || foldRegistryName(name) != "CONTENT TYPE")
        return std::nullopt;
    // MatchExtension goes by the name alone, so the made-up "file.png" need not exist.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString("file" + extension), QMimeDatabase::MatchExtension);
    // An extension unknown to the desktop yields Qt's default type, which counts as absent here.
    if (type.isDefault())
        return std::nullopt;
    return RegistryValue::fromText(type.name().toStdString());
}

} // namespace

struct RegistrySettings::ValueAddress
{
    RegistryKey key;
    std::string name;
};

RegistrySettings::RegistrySettings(QSettings::Scope scope, const QString &organization, const QString &application,
                                   QObject *parent)
    : QObject(parent)
    , m_base(applicationKey(scope, organization, application))
    , m_fallsBackOnMachine(scope == QSettings::UserScope)
{
}

// The status is derived from the base, which works because m_base is declared, and so initialized,
// before m_status.
RegistrySettings::RegistrySettings(const QString &path, QObject *parent)
    : QObject(parent)
    , m_base(keyAtPath(path))
    , m_status(m_base ? QSettings::NoError : QSettings::AccessError)
{
}

RegistrySettings::~RegistrySettings() = default;

void RegistrySettings::beginGroup(const QString &prefix)
{
    // The length before appending is what endGroup() cuts back to. In "A", entering "B/C" saves 1
    // and makes "A\B\C"; one endGroup() returns to "A". An empty prefix is saved too and needs its
    // own endGroup().
    m_groupStarts.push_back(m_group.size());
    appendRegistryPath(m_group, prefix.toStdString());
}

void RegistrySettings::endGroup()
{
    if (m_groupStarts.empty()) {
        qWarning("RegistrySettings::endGroup: No matching beginGroup()");
        return;
    }
    m_group.resize(m_groupStarts.back());
    m_groupStarts.pop_back();
}

QString RegistrySettings::group() const
{
    return QString::fromStdString(m_group).replace(kRegistrySeparator, '/');
}

QVariant RegistrySettings::value(const QString &key, const QVariant &defaultValue) const
{
    const auto found = find(key);
    // A stored value of an unknown type gives an invalid QVariant, not the default, because it
    // does exist.
    return found ? fromRegistryValue(*found).value_or(QVariant()) : defaultValue;
}

bool RegistrySettings::contains(const QString &key) const
{
    return find(key).has_value();
}

QStringList RegistrySettings::childKeys() const
{
    return children(&RegistryKey::valueNames);
}

QStringList RegistrySettings::childGroups() const
{
    return children(&RegistryKey::subKeyNames);
}

void RegistrySettings::setValue(const QString &key, const QVariant &value)
{
    const auto address = addressOf(key);
    // A key without an address counts as a failed write too.
    recordWrite(address && address->key.setValue(address->name, toRegistryValue(value)));
}

void RegistrySettings::remove(const QString &key)
{
    // One name can be a value and a group at once, so both go. An empty key has no address and
    // skips the first step.
    if (const auto address = addressOf(key))
        recordWrite(address->key.removeValue(address->name));
    if (m_base)
        recordWrite(m_base->subKey(m_group).subKey(key.toStdString()).removeTree());
}

std::optional<RegistrySettings::ValueAddress> RegistrySettings::addressOf(const QString &key) const
{
    std::string path = m_group;
    appendRegistryPath(path, key.toStdString());
    // An unchanged length means that the key had no parts, as with "" or "/".
    if (!m_base || path.size() == m_group.size())
        return std::nullopt;

    const std::size_t separator = path.rfind(kRegistrySeparator);
    // Group "A" and key "b/c" give "A\b\c": the name starts at 4, leaving "A\b\" as the key.
    // Without a separator it starts at 0 and the value lies in the base key itself.
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string_view name = std::string_view(path).substr(nameStart);
    return ValueAddress{m_base->subKey(std::string_view(path).substr(0, nameStart)),
                        std::string(name == kUnnamedValueKey ? "" : name)};
}

std::optional<RegistryValue> RegistrySettings::find(const QString &key) const
{
    const auto address = addressOf(key);
    if (!address)
        return std::nullopt;
    if (auto found = address->key.value(address->name))
        return found;
    if (m_fallsBackOnMachine)
        return onMachine(address->key).value(address->name);
    if (address->key.root() == RegistryRoot::ClassesRoot)
        return desktopClassValue(address->key, address->name);
    return std::nullopt;
}

QStringList RegistrySettings::children(NameLister lister) const
{
    QStringList names;
    const auto addNamesIn = [&names, lister](const RegistryKey &key) {
        // Holds the names from the keys listed before this one, so the machine's "color" is
        // dropped after the user's "Color", while names within one key are not compared with each
        // other.
        const QStringList earlier = names;
        for (const std::string &stored : (key.*lister)()) {
            const QString name = QString::fromStdString(stored.empty() ? std::string(kUnnamedValueKey) : stored);
            if (!earlier.contains(name, Qt::CaseInsensitive))
                names.append(name);
        }
    };
    if (m_base) {
        const RegistryKey key = m_base->subKey(m_group);
        addNamesIn(key);
        if (m_fallsBackOnMachine)
            addNamesIn(onMachine(key));
    }
    return names;
}

void RegistrySettings::recordWrite(bool succeeded)
{
    // A later success does not clear the error.
    if (!succeeded)
        m_status = QSettings::AccessError;
}

} // namespace tavorin::platform
