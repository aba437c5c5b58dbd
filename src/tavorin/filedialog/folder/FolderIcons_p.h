#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>

namespace tavorin::filedialog {

/// The icons of a place's entries, without waiting: a file's icon comes from KFileIconProvider by its name, and
/// until the provider has it, a plain file icon stands in. Files that share a suffix share the icon.
class FolderIcons : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] QIcon folderIcon();
    [[nodiscard]] QIcon homeIcon();
    [[nodiscard]] QIcon driveIcon();
    [[nodiscard]] QIcon fileIcon(const QString &path, const QString &name);

    /// Called by the waiter of `key` with the provider's icon.
    void take(const QString &key, const QIcon &icon);

Q_SIGNALS:
    /// Icons that stood in have been replaced; once for all that arrive in one turn of the event loop.
    void arrived();

private:
    [[nodiscard]] QIcon themeIcon(const char *name, QFileIconProvider::IconType fallback);

    QFileIconProvider m_styleIcons;
    QHash<QString, QIcon> m_icons;
    QSet<QString> m_waiting;
    QIcon m_folder;
    QIcon m_home;
    QIcon m_drive;
    QIcon m_standIn;
    bool m_announcing = false;
};

/// Receives one icon of KFileIconProvider::getIconAsync(), which calls onIconGot() by name.
class FolderIconWaiter : public QObject
{
    Q_OBJECT

public:
    FolderIconWaiter(FolderIcons *icons, QString key);

    Q_INVOKABLE void onIconGot(const QIcon &icon);

private:
    FolderIcons *m_icons;
    QString m_key;
};

} // namespace tavorin::filedialog
