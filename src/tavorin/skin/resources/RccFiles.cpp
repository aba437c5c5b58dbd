/*
 * Lists the places where a compiled resource file may lie, and registers such a file from memory.
 * QResource keeps the pointer it is given and makes no copy, so the bytes must stay in place for
 * as long as the registration lasts.
 */
#include "RccFiles_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/i18n/I18n.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/skin/resources/RccFormat_p.h>

#include <QFileInfo>
#include <QResource>

namespace tavorin {

QVector<RccFile> rccFilesOf(const QString &rccName, const QString &folder)
{
    if (rccName.isEmpty())
        return {};

    QVector<RccFile> files;
    // With the languages "de" and "en", the folder "/s" and only "/s/de" present, "a.rcc" gives
    // "/s/de/a.rcc" under "/mui/de", then "/s/a.rcc" at the top.
    for (const QString &language : zrt::i18n::languages()) {
        const QString languageFolder = folder.isEmpty() ? zrt::dirs::language(language) : folder + u'/' + language;
        if (QFileInfo(languageFolder).isDir())
            files.append({languageFolder + u'/' + rccName, "/mui/" + language});
    }
    if (!folder.isEmpty())
        files.append({folder + u'/' + rccName, {}});
    return files;
}

std::optional<RccRegistration> RccRegistration::make(const RccFile &file)
{
    const KCoreApplication *application = KCoreApplication::instance();
    if (!application)
        return std::nullopt;

    KCacheFileManager *manager = application->getCacheFileManager();
    const CacheFileData content = manager->getFileCache(file.path, KCacheFileManager::Persistent);
    if (!content.data)
        return std::nullopt;

    const Bytes bytes = asBytes(std::string_view(content.data, content.size));
    if (!isSoundRcc(bytes) || !QResource::registerResource(bytes.data(), file.root)) {
        logAndPrintWarning("kliteui", "The resource file is damaged: " + file.path);
        return std::nullopt;
    }

    RccRegistration registration;
    registration.m_file = file;
    registration.m_data = bytes.data();
    // Every look-up of a resource reads all registered files, also after the manager has freed them.
    registration.m_endWithManager =
        QObject::connect(manager, &QObject::destroyed,
                         [data = bytes.data(), root = file.root] { QResource::unregisterResource(data, root); });
    return registration;
}

// Copies share one connection, and disconnecting it succeeds only once. A second call, or one
// after the manager is gone, therefore leaves QResource alone and does not use the old pointer.
void RccRegistration::withdraw() const
{
    if (QObject::disconnect(m_endWithManager))
        QResource::unregisterResource(m_data, m_file.root);
}

} // namespace tavorin
