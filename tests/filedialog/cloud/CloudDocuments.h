#pragma once

// The cloud documents of a user as the cloud client leaves them: the user logged in, and the folder it keeps for them.

#include <support/Sandbox.h>

#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace tavorin::test {

/// Logs `user` in with the cloud documents in `root`, as the cloud client does; an empty user logs out.
inline void setCloudUser(const QString &user, const QString &root)
{
    platform::RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo)"))
        .setValue(QStringLiteral("userid"), user);
    if (!user.isEmpty())
        platform::RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\)") + user)
            .setValue(QStringLiteral("syncFileRoot"), root);
}

/// A value of the record that the dialog writes for the cloud extension.
inline QString nseValue(const QString &name)
{
    return platform::RegistrySettings(QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\Nse)"))
        .value(name)
        .toString();
}

/// Makes the files and folders (those ending with "/") below `root`.
inline void makeEntries(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = root + u'/' + entry;
        if (entry.endsWith(u'/')) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
    }
}

} // namespace tavorin::test
