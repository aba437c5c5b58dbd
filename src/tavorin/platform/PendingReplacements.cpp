#include "PendingReplacements_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/Paths.h>

namespace fs = std::filesystem;

namespace tavorin::platform::pending {
namespace {

constexpr QStringView kLockName = u"tavorin-pending-replacements";
constexpr std::chrono::seconds kLockTimeout{5};

// The one character that no path holds.
constexpr char kSeparator = '\0';

fs::path listPath()
{
    return folders::dataHome() / "tavorin/pending-replacements";
}

QByteArrayList readList()
{
    QByteArrayList targets = readFile(fromPath(listPath())).value_or(QByteArray()).split(kSeparator);
    targets.removeAll({});
    return targets;
}

bool writeList(const QByteArrayList &targets)
{
    const QString path = fromPath(listPath());
    return targets.isEmpty() ? removeTree(path) : replaceFile(path, targets.join(kSeparator), kPrivateFile);
}

/// True when nothing is left to do for the target.
bool settle(const QByteArray &entry)
{
    const fs::path target = entry.toStdString();
    if (isInUse(target))
        return false;
    std::error_code error;
    fs::rename(stagedPath(target), target, error);
    return !error || error == std::errc::no_such_file_or_directory;
}

} // namespace

bool isInUse(const fs::path &file)
{
    auto opened = File::open(file, File::Mode::Read);
    return opened && !opened->tryLock(File::Lock::Exclusive);
}

fs::path stagedPath(const fs::path &target)
{
    return fs::path(target) += ".new";
}

bool schedule(const std::vector<fs::path> &targets)
{
    const auto lock = NamedLock::acquire(kLockName, kLockTimeout);
    if (!lock)
        return false;

    QByteArrayList list = readList();
    std::error_code ignored;
    for (const fs::path &target : targets)
        list += QByteArray(fs::absolute(target, ignored).c_str());
    return writeList(list);
}

void replay()
{
    // Every start comes through here, and there is hardly ever a list.
    if (std::error_code ignored; !fs::exists(listPath(), ignored))
        return;
    const auto lock = NamedLock::acquire(kLockName, kLockTimeout);
    if (!lock)
        return;

    QByteArrayList list = readList();
    list.erase(std::remove_if(list.begin(), list.end(), settle), list.end());
    writeList(list);
}

} // namespace tavorin::platform::pending
