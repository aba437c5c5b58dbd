/*
 * Reads and writes single values in one settings group, opening a new settings object for each
 * call; the maximised state passes through the same pair of functions as text.
 */
#include "FrameSettings_p.h"

#include <tavorin/runtime/settings/KCommonSettings.h>

namespace tavorin::filedialog {
namespace {

constexpr char kGroup[] = "FileDialog";
constexpr char kMaximumKey[] = "Maximum";

} // namespace

QString fileDialogSetting(const QString &name)
{
    KCommonSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QVariant value = settings.value(name);
    return value.isValid() ? value.toString() : QString();
}

void setFileDialogSetting(const QString &name, const QVariant &value)
{
    KCommonSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(name, value);
}

bool storedMaximized()
{
    // A missing value or text that is no number gives 0 and so false; "1" gives true.
    return fileDialogSetting(QLatin1String(kMaximumKey)).toInt() != 0;
}

void storeMaximized(bool maximized)
{
    setFileDialogSetting(QLatin1String(kMaximumKey), QString::number(maximized ? 1 : 0));
}

} // namespace tavorin::filedialog
