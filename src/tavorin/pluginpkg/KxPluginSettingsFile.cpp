#include "KxPluginSettings_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

using namespace tavorin;

namespace {

using Groups = KxPluginSettingsAbstractImpl::Groups;

/// QSettings works on files only. Giving it a private one means that it parses the very bytes that were verified, and
/// that the real file is never without its signature.
class Draft : public QTemporaryFile
{
public:
    [[nodiscard]] bool create(const QByteArray &content = {})
    {
        setFileTemplate(platform::fromPath(platform::folders::privateTemp() / "settings-XXXXXX"));
        return open() && write(content) == content.size() && flush();
    }
};

std::optional<Groups> fromIniText(const QByteArray &text)
{
    Draft draft;
    if (!draft.create(text))
        return std::nullopt;

    QSettings ini(draft.fileName(), QSettings::IniFormat);
    Groups groups;
    for (const QString &group : ini.childGroups()) {
        ini.beginGroup(group);
        for (const QString &key : ini.allKeys())
            groups[group].insert(key, ini.value(key));
        ini.endGroup();
    }
    return groups;
}

std::optional<QByteArray> toIniText(const Groups &groups)
{
    Draft draft;
    if (!draft.create())
        return std::nullopt;

    QSettings ini(draft.fileName(), QSettings::IniFormat);
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        ini.beginGroup(group.key());
        for (auto entry = group->begin(); entry != group->end(); ++entry)
            ini.setValue(entry.key(), entry.value());
        ini.endGroup();
    }
    ini.sync();
    return ini.status() == QSettings::NoError ? platform::readFile(draft.fileName()) : std::nullopt;
}

std::filesystem::perms permissionsToKeep(const QString &file)
{
    std::error_code missing;
    const std::filesystem::file_status status = std::filesystem::status(platform::toPath(file), missing);
    return missing ? platform::kOrdinaryFile : status.permissions();
}

} // namespace

KxPluginSettingsFileImpl::KxPluginSettingsFileImpl(const QString &file, bool signedFile, bool readOnly)
    : m_file(QFileInfo(file).absoluteFilePath())
    , m_signedFile(signedFile)
    , m_readOnly(readOnly)
{
}

QVariant KxPluginSettingsFileImpl::read(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return load() ? m_cache.value(group).value(key, defaultValue) : defaultValue;
}

bool KxPluginSettingsFileImpl::contains(const QString &group, const QString &key)
{
    return load() && m_cache.value(group).contains(key);
}

void KxPluginSettingsFileImpl::write(const QString &group, const QString &key, const QVariant &value)
{
    if (!m_readOnly && load())
        m_cache[group].insert(key, value);
}

void KxPluginSettingsFileImpl::remove(const QString &group, const QString &key)
{
    if (!m_readOnly && load() && m_cache.contains(group))
        m_cache[group].remove(key);
}

void KxPluginSettingsFileImpl::sync()
{
    if (m_readOnly || !load())
        return;
    std::optional<QByteArray> content = toIniText(m_cache);
    const bool saved = content && (!m_signedFile || KSignature::sign(*content, pluginkeys::localPair().privateKey))
        && platform::replaceFile(m_file, *content, permissionsToKeep(m_file));
    m_loaded = m_loaded || saved;
}

bool KxPluginSettingsFileImpl::load()
{
    if (m_loaded)
        return true;
    if (!QFileInfo::exists(m_file)) {
        m_loaded = !m_signedFile;
        return true;
    }

    std::optional<QByteArray> content = platform::readFile(m_file);
    if (!content)
        return false;
    if (m_signedFile) {
        // Without the local key, a sound file cannot be told from a forged one.
        if (!pluginkeys::verifyStored(*content))
            return !pluginkeys::localPair().publicKey.isEmpty() && QFile::remove(m_file);
        content->chop(KSignature::kSignatureSize);
    }

    const std::optional<Groups> groups = fromIniText(*content);
    m_loaded = groups.has_value();
    m_cache = groups.value_or(m_cache);
    return m_loaded;
}
