#include "SpecialFolder_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/WindowsVersion.h>
#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <chrono>
#include <thread>

namespace tavorin {
namespace {

constexpr char kDefaultAllUsersFolder[] = "/var/lib/tavorin";
constexpr char kShellFoldersKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)";
constexpr char kProfileListKey[] = R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList)";
constexpr int kRegistryAttempts = 10;
constexpr std::chrono::milliseconds kRegistryRetryPause{100};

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

struct RegistryEntry
{
    platform::RegistryRoot root;
    const char *key;
    const char *name;
};

RegistryEntry registryEntry(SpecialFolder folder)
{
    using enum platform::RegistryRoot;
    switch (folder) {
    case SpecialFolder::AppData:
        return {CurrentUser, kShellFoldersKey, "AppData"};
    case SpecialFolder::CommonAppData:
        // Releases before Vista have no ProfileList entry for it.
        if (platform::windowsVersion() < platform::kWindowsVista)
            return {LocalMachine, kShellFoldersKey, "Common AppData"};
        return {LocalMachine, kProfileListKey, "ProgramData"};
    case SpecialFolder::Documents:
        return {CurrentUser, kShellFoldersKey, "Personal"};
    case SpecialFolder::CommonDocuments:
        return {LocalMachine, kShellFoldersKey, "Common Documents"};
    }
    Q_UNREACHABLE();
}

/// A missing value is asked for again for a while: early in a session the folders may not be written yet.
QString specialFolderFromRegistry(SpecialFolder folder)
{
    const RegistryEntry entry = registryEntry(folder);
    for (int attempt = 1;; ++attempt) {
        const std::string text = platform::RegistryKey(entry.root, entry.key).text(entry.name).value_or("");
        if (!text.empty())
            return absoluteFolder(expandVariables(QString::fromStdString(text)));
        if (attempt == kRegistryAttempts)
            return {};
        std::this_thread::sleep_for(kRegistryRetryPause);
    }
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
