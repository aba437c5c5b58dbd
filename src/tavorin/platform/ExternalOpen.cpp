#include "ExternalOpen.h"

#include <tavorin/platform/Process.h>

#include <QFileInfo>
#include <QUrl>

namespace tavorin::platform {
namespace {

constexpr char16_t kOptionPrefix = u'-';
const auto kDesktopEntrySuffix = QStringLiteral("desktop");
const auto kOpener = QStringLiteral("xdg-open");
const auto kFallbackOpener = QStringLiteral("x-www-browser");

/// The local file that `target` names, or an empty text for an address of another scheme. A single letter before
/// the colon is a drive, not a scheme.
QString localFileOf(const QString &target)
{
    const QUrl url(target);
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.scheme().size() > 1 ? QString() : target;
}

bool wouldRun(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    return file.isExecutable() || file.suffix().compare(kDesktopEntrySuffix, Qt::CaseInsensitive) == 0;
}

} // namespace

bool openExternally(const QString &target)
{
    if (target.isEmpty() || target.front() == kOptionPrefix)
        return false;
    const QString local = localFileOf(target);
    if (!local.isEmpty() && wouldRun(local))
        return false;
    return spawn(kOpener, {target}) || spawn(kFallbackOpener, {target});
}

} // namespace tavorin::platform
