#include "Sandbox.h"

#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/Configuration.h>

#include <tavorin/platform/Paths.h>

#include <QTemporaryDir>
#include <QTextCodec>

#include <csignal>
#include <cstring>
#include <iostream>
#include <system_error>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavorin::test {
namespace {

constexpr char kRootVariable[] = "TAVORIN_TEST_SANDBOX";

struct Folder
{
    const char *variable;
    const char *path;
};
constexpr Folder kFolders[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_CONFIG_DIRS", "etc"},
    {"XDG_RUNTIME_DIR", "run"},
    {"TAVORIN_MACHINE_LOCKS", "locks"},
    {"TMPDIR", "tmp"},
    {"LD_LIBRARY_PATH", "suite6"},
    {"PWD", "scratch"},
};

QString below(const QString &folder, const QString &relative)
{
    return relative.isEmpty() ? folder : folder + u'/' + relative;
}

void linkInstallation(const fs::path &folder)
{
    const fs::path stage = platform::toPath(buildPath("stage/suite6"));
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(stage)) {
        const fs::path link = folder / entry.path().lexically_relative(stage);
        if (entry.is_directory())
            fs::create_directory(link);
        else
            fs::create_symlink(entry.path(), link);
    }
}

void prepare(const fs::path &root)
{
    for (const auto &[variable, path] : kFolders) {
        fs::create_directories(root / path);
        fs::permissions(root / path, fs::perms::owner_all);
        qputenv(variable, (root / path).c_str());
    }
    linkInstallation(root / "suite6");

    qputenv(kRootVariable, root.c_str());
    setDeploymentValue("Folders/AllUsers", sandboxRoot() + "/all-users");
    qputenv("LANG", "C.UTF-8");
    qputenv("QT_FONT_DPI", "96");
    qputenv("PYTHONDONTWRITEBYTECODE", "1");
    // Chromium, for tests only: no GPU process under Xvfb, no requests of its own; and its sandbox refuses root.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    for (const char *variable :
         {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_MEASUREMENT", "SESSION_MANAGER", "QT_SCALE_FACTOR",
          "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        qunsetenv(variable);
}

int runAgain(char **argv, const fs::path &workingDirectory)
{
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        fs::current_path(workingDirectory);
        argv[0] = const_cast<char *>(program.c_str());
        ::execv(argv[0], argv);
        ::_exit(EXIT_FAILURE);
    }

    int status = 0;
    if (child < 0 || TEMP_FAILURE_RETRY(::waitpid(child, &status, 0)) < 0)
        return EXIT_FAILURE;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    std::cerr << "The process was ended by a signal: " << ::strsignal(WTERMSIG(status)) << '\n';
    return EXIT_FAILURE;
}

} // namespace

QString sandboxRoot()
{
    return qEnvironmentVariable(kRootVariable);
}

QString scratchPath(const QString &relative)
{
    return below(sandboxRoot() + "/scratch", relative);
}

QString installationPath(const QString &relative)
{
    return below(sandboxRoot() + "/suite6", relative);
}

int runInSandbox(char **argv, const std::function<int()> &body)
{
    // Until an application object exists, Qt would encode file names for the "C" locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    if (qEnvironmentVariableIsSet(kRootVariable)) {
        const std::optional<int> roleResult = runRequestedRole(argv);
        return roleResult ? *roleResult : body();
    }

    QTemporaryDir root(QDir::tempPath() + "/tavorin-test-XXXXXX");
    if (!root.isValid())
        qFatal("Cannot make the sandbox: %s", qPrintable(root.errorString()));
    // Qt cannot remove a file whose name is not UTF-8, and some tests make such names: the sandbox goes by bytes.
    root.setAutoRemove(false);
    const fs::path path = fs::canonical(platform::toPath(root.path()));
    prepare(path);
    const int result = runAgain(argv, platform::toPath(scratchPath()));
    std::error_code ignored;
    fs::remove_all(path, ignored);
    return result;
}

} // namespace tavorin::test
