#include "FolderIcons_p.h"

#include <tavorin/filedialog/icons/KFileIconProvider.h>

#include <QFileInfo>
#include <QTimer>

namespace tavorin::filedialog {
namespace {

/// The cache key of a file's icon: its suffix, or for a name without one the name, which decides its type then.
QString iconKey(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1).toLower() : u'/' + name;
}

} // namespace

QIcon FolderIcons::themeIcon(const char *name, QFileIconProvider::IconType fallback)
{
    // The provider chooses the theme that an X server without a desktop lacks, before the first icon is looked up:
    // otherwise a place of folders alone would show other folder icons than one with files in it.
    KFileIconProvider::instance();
    return QIcon::fromTheme(QLatin1String(name), m_styleIcons.icon(fallback));
}

QIcon FolderIcons::folderIcon()
{
    if (m_folder.isNull())
        m_folder = themeIcon("folder", QFileIconProvider::Folder);
    return m_folder;
}

QIcon FolderIcons::homeIcon()
{
    if (m_home.isNull())
        m_home = themeIcon("user-home", QFileIconProvider::Folder);
    return m_home;
}

QIcon FolderIcons::driveIcon()
{
    if (m_drive.isNull())
        m_drive = themeIcon("drive-harddisk", QFileIconProvider::Drive);
    return m_drive;
}

QIcon FolderIcons::fileIcon(const QString &path, const QString &name)
{
    const QString key = iconKey(name);
    if (const auto known = m_icons.constFind(key); known != m_icons.cend())
        return *known;
    if (m_standIn.isNull())
        m_standIn = m_styleIcons.icon(QFileIconProvider::File);
    if (m_waiting.contains(key))
        return m_standIn;

    auto *waiter = new FolderIconWaiter(this, key);
    QIcon icon;
    if (KFileIconProvider::instance()->getIconAsync(waiter, QFileInfo(path), true, icon)) {
        delete waiter;
        m_icons.insert(key, icon);
        return icon;
    }
    m_waiting.insert(key);
    return m_standIn;
}

void FolderIcons::take(const QString &key, const QIcon &icon)
{
    m_waiting.remove(key);
    m_icons.insert(key, icon);
    if (m_announcing)
        return;
    m_announcing = true;
    QTimer::singleShot(0, this, [this] {
        m_announcing = false;
        Q_EMIT arrived();
    });
}

FolderIconWaiter::FolderIconWaiter(FolderIcons *icons, QString key)
    : QObject(icons)
    , m_icons(icons)
    , m_key(std::move(key))
{
}

void FolderIconWaiter::onIconGot(const QIcon &icon)
{
    m_icons->take(m_key, icon);
    deleteLater();
}

} // namespace tavorin::filedialog
