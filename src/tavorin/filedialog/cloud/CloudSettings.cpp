#include <tavorin/filedialog/cloud/CloudSettings_p.h>

#include <tavorin/platform/SystemFacts.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <optional>

using tavorin::platform::RegistrySettings;

namespace tavorin::filedialog::CloudSettings {
namespace {

constexpr char kUserInfoKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo)";
constexpr char kUserCenterKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\)";
constexpr char kCheckStateKey[] =
    R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog\CloudSyncCheckState)";

constexpr char kUserId[] = "userid";
constexpr char kUserFlag[] = "CloudSyncUserFlag";
constexpr char kRoamingFile[] = "roamingFile";
constexpr char kRoamingOff[] = "uncheckRoaming";
// The same value as kRoamingOff, under the name that the cloud client writes for a choice against roaming.
constexpr char kRoamingOffChosen[] = "unCheckRoaming";
constexpr char kCheckState[] = "State";
constexpr char kRemainingTimes[] = "RemainingTimes";
/// How many dialogs pre-check the box once "State" is set, while "RemainingTimes" has not been written.
constexpr int kDefaultRemainingTimes = 10;

/// The key of the user logged in; none while nobody is.
std::optional<RegistrySettings> userKey()
{
    const QString user = getCloudUserId();
    if (user.isEmpty())
        return std::nullopt;
    return std::make_optional<RegistrySettings>(QLatin1String(kUserCenterKey) + user);
}

} // namespace

QString getCloudUserId()
{
    return RegistrySettings(QLatin1String(kUserInfoKey)).value(QLatin1String(kUserId)).toString();
}

void setCloudSyncUserFlag(int flag)
{
    if (std::optional<RegistrySettings> key = userKey())
        key->setValue(QLatin1String(kUserFlag), flag);
}

bool cloudSyncUserFlag()
{
    const std::optional<RegistrySettings> key = userKey();
    return key && key->value(QLatin1String(kUserFlag), false).toBool();
}

bool cloudSyncDefault()
{
    const std::optional<RegistrySettings> key = userKey();
    if (!key)
        return false;
    if (const QVariant chosen = key->value(QLatin1String(kUserFlag)); chosen.isValid())
        return chosen.toBool();
    return consumeCloudSyncCheck();
}

bool consumeCloudSyncCheck()
{
    RegistrySettings key{QLatin1String(kCheckStateKey)};
    if (!key.value(QLatin1String(kCheckState), false).toBool())
        return false;
    const int remaining = key.value(QLatin1String(kRemainingTimes), kDefaultRemainingTimes).toInt();
    if (remaining <= 0)
        return false;
    key.setValue(QLatin1String(kRemainingTimes), remaining - 1);
    return true;
}

void setRoamingFileChoice(const QString &path, bool roaming)
{
    std::optional<RegistrySettings> key = path.isEmpty() ? std::nullopt : userKey();
    if (!key)
        return;
    if (roaming) {
        key->setValue(QLatin1String(kRoamingFile), QString::fromLatin1(path.toUtf8().toBase64()));
        key->setValue(QLatin1String(kRoamingOff), false);
    } else {
        key->setValue(QLatin1String(kRoamingOffChosen), true);
    }
}

bool isUserAdmin()
{
    return platform::isSuperUser();
}

} // namespace tavorin::filedialog::CloudSettings
