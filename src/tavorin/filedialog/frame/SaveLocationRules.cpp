/*
 * Reads and writes the stored values that steer where a save starts, keeping no state of its own.
 * markNewSaveLogicDateShown() and isNewSaveLogicEnabled() work as a pair: once the first has
 * stored the day, the second returns false until the date changes.
 */
#include "SaveLocationRules_p.h"

#include "FrameSettings_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDate>
#include <QDir>
#include <QVariant>

namespace tavorin::filedialog {
namespace {

const QString kNewSaveLogicKey = QStringLiteral("NewSaveLogic2");
const QString kNewSaveLogicDateKey = QStringLiteral("NewSaveLogicShowDate");
const QString kFusionSwitchKey = QStringLiteral("SupportFusionSaveLogic");
const QString kFusionFolderKey = QStringLiteral("FusionLastSaveFolder");

const QString kNseKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Fennick\\qpxcloud\\Nse");
constexpr const char *kNseBrowserRecord[] = {"QpxBrowserRecordId", "QpxBrowserRecordName", "QpxBrowserUseId",
                                             "entertype"};

/// A stored switch, on unless its text says otherwise ("0", "false").
bool switchedOn(const QString &name)
{
    const QString text = fileDialogSetting(name);
    // Null text counts as on, but stored text that is empty converts to false and so means off.
    // Any text other than "", "0" and "false" is on.
    return text.isNull() || QVariant(text).toBool();
}

QString today()
{
    // This text is both stored and compared, so both sides must use the same format.
    return QDate::currentDate().toString();
}

} // namespace

bool isNewSaveLogicEnabled()
{
    return fileDialogSetting(kNewSaveLogicDateKey) != today() && switchedOn(kNewSaveLogicKey);
}

void markNewSaveLogicDateShown()
{
    setFileDialogSetting(kNewSaveLogicDateKey, today());
}

bool isFusionSaveLogicSwitchedOn()
{
    return switchedOn(kFusionSwitchKey);
}

QString fusionLastSaveFolder()
{
    return fileDialogSetting(kFusionFolderKey);
}

void setFusionLastSaveFolder(const QString &folder)
{
    setFileDialogSetting(kFusionFolderKey, folder);
}

void clearNseBrowserRecord()
{
    platform::RegistrySettings record(kNseKey);
    // The values are overwritten with empty text, not removed, so their names stay in the key.
    for (const char *name : kNseBrowserRecord)
        record.setValue(QLatin1String(name), QString());
}

bool isSamePath(const QString &a, const QString &b)
{
    // Slashes are converted first because cleanPath() may not treat "\" as a separator. "C:\Docs\"
    // and "c:/docs" then compare equal. Links aren't followed, as only the text is compared.
    const auto comparable = [](const QString &path) { return QDir::cleanPath(platform::withForwardSlashes(path)); };
    return comparable(a).compare(comparable(b), Qt::CaseInsensitive) == 0;
}

} // namespace tavorin::filedialog
