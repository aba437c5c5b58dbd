#include "SpecialFolder_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tavorin {
namespace {

constexpr char kDefaultAllUsersFolder[] = "/var/lib/tavorin";
constexpr char kShellFoldersKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)";
constexpr char kProfileListKey[] = R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList)";

/// Empty unless @p path is absolute: anything else would put the user's data wherever the process happens to run.
QString absoluteFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(platform::withForwardSlashes(path));
    return folder.startsWith(u'/') ? folder : QString();
}

QString allUsersFolder()
{
    const QString folder = absoluteFolder(QString::fromStdString(deployment::value("Folders/AllUsers")));
    return folder.isEmpty() ? kDefaultAllUsersFolder : folder;
}

/// Replaces each "%NAME%" that the environment knows. "%USERPROFILE%" is the home folder.
QString expandVariables(const QString &text)
{
    QString expanded;
    int end = 0;
    for (auto matches = QRegularExpression("%([^%]+)%").globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QString name = match.captured(1);
        expanded += text.midRef(end, match.capturedStart() - end);
        expanded += name.compare(u"USERPROFILE", Qt::CaseInsensitive) == 0
            ? platform::fromPath(platform::folders::home())
            : qEnvironmentVariable(name.toUtf8().constData(), match.captured());
        end = match.capturedEnd();
    }
    return expanded + text.midRef(end);
}

std::optional<std::string> registryEntry(SpecialFolder folder)
{
    using enum platform::RegistryRoot;
    switch (folder) {
    case SpecialFolder::AppData:
        return platform::RegistryKey(CurrentUser, kShellFoldersKey).text("AppData");
    case SpecialFolder::CommonAppData:
        return platform::RegistryKey(LocalMachine, kProfileListKey).text("ProgramData");
    case SpecialFolder::Documents:
        return platform::RegistryKey(CurrentUser, kShellFoldersKey).text("Personal");
    case SpecialFolder::CommonDocuments:
        return platform::RegistryKey(LocalMachine, kShellFoldersKey).text("Common Documents");
    }
    Q_UNREACHABLE();
}

QString specialFolderFromRegistry(SpecialFolder folder)
{
    return absoluteFolder(expandVariables(QString::fromStdString(registryEntry(folder).value_or(""))));
}

} // namespace

QString desktopFolder(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::AppData:
        return platform::fromPath(platform::folders::dataHome());
    case SpecialFolder::CommonAppData:
        return allUsersFolder();
    case SpecialFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::CommonDocuments:
        return allUsersFolder() + "/Documents";
    }
    Q_UNREACHABLE();
}

QString specialFolder(SpecialFolder folder)
{
    if (zrt::configs::getBool("Support/GetWinSpecialFoldersFromReg",
                              zrt::configs::AllFiles | zrt::configs::AppVariant)) {
        if (QString path = specialFolderFromRegistry(folder); !path.isEmpty())
            return path;
    }
    return desktopFolder(folder);
}

} // namespace tavorin
