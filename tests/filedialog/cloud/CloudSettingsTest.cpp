/*
 * Calls CloudSettings and then reads the raw values back from the registry settings, so that both
 * the answers and the stored form are pinned. The logged-in user is the one whose id is under
 * "userid", and per-user values lie in a subkey of "usercenter" with that id as its name. The
 * helpers write these inputs directly, past CloudSettings. The first test needs a store without a
 * user, because it checks that state before it logs anyone in.
 */
#include <support/Test.h>

#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <optional>

using namespace tavorin::filedialog;
using tavorin::platform::RegistrySettings;

namespace {

const QString kUserInfo = QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo)");
// Ends in a backslash because userKey() appends the user id without adding a separator.
const QString kUserCenter = QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\)");
const QString kCheckState =
    QStringLiteral(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog\CloudSyncCheckState)");

void logIn(const QString &user)
{
    RegistrySettings(kUserInfo).setValue(QStringLiteral("userid"), user);
}

RegistrySettings userKey(const QString &user)
{
    return RegistrySettings(kUserCenter + user);
}

/// The values of the key that pre-checks the box; absent ones are not written.
void setCheckState(std::optional<int> state, std::optional<int> remaining)
{
    RegistrySettings key(kCheckState);
    // Clears both values first, among them a count that cloudSyncDefault() has lowered, so that an
    // empty optional really means an absent value.
    key.remove({});
    if (state)
        key.setValue(QStringLiteral("State"), *state);
    if (remaining)
        key.setValue(QStringLiteral("RemainingTimes"), *remaining);
}

QVariant remainingTimes()
{
    return RegistrySettings(kCheckState).value(QStringLiteral("RemainingTimes"));
}

} // namespace

TEST(CloudSettings, PerUserValuesNeedAUserLoggedIn)
{
    EXPECT_EQ(CloudSettings::getCloudUserId(), QString());
    // With a user logged in, these values would grant the check and leave 2 times, so the false
    // below is due to the missing user.
    setCheckState(1, 3);
    CloudSettings::setCloudSyncUserFlag(1);
    CloudSettings::setRoamingFileChoice(QStringLiteral("/home/u/a.docx"), true);
    EXPECT_FALSE(CloudSettings::cloudSyncUserFlag());
    // Nobody to pre-check it for: the count stays.
    EXPECT_FALSE(CloudSettings::cloudSyncDefault());
    EXPECT_EQ(remainingTimes().toInt(), 3);
    // Neither setter may leave a subkey behind when there is no id to name it.
    EXPECT_TRUE(RegistrySettings(kUserCenter).childGroups().isEmpty());

    logIn(QStringLiteral("1001"));
    EXPECT_EQ(CloudSettings::getCloudUserId(), QStringLiteral("1001"));
    CloudSettings::setCloudSyncUserFlag(1);
    EXPECT_TRUE(CloudSettings::cloudSyncUserFlag());
    EXPECT_EQ(userKey("1001").value(QStringLiteral("CloudSyncUserFlag")), QVariant(1));
    // Another user has a choice of their own.
    logIn(QStringLiteral("1002"));
    EXPECT_FALSE(CloudSettings::cloudSyncUserFlag());
}

TEST(CloudSettings, TheBoxStartsFromTheUsersChoiceElseFromTheRemainingTimes)
{
    const struct
    {
        std::optional<int> userFlag;
        std::optional<int> state;
        std::optional<int> remaining;
        bool checked;
        std::optional<int> remainingAfter;
    } cases[] = {
        // The user's own choice wins, and uses up nothing.
        {1, 1, 5, true, 5},
        {0, 1, 5, false, 5},
        // Without one, "State" grants the check while times remain, 10 of them when none were written.
        {{}, 1, 5, true, 4},
        {{}, 1, 1, true, 0},
        {{}, 1, {}, true, 9},
        {{}, 1, 0, false, 0},
        {{}, 1, -3, false, -3},
        {{}, 0, 5, false, 5},
        {{}, {}, 5, false, 5},
    };
    logIn(QStringLiteral("u"));
    for (const auto &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.userFlag.value_or(-1) << ' ' << entry.state.value_or(-1) << ' '
                                        << entry.remaining.value_or(-1));
        RegistrySettings user = userKey(QStringLiteral("u"));
        // The key outlives a row, so the choice of the row before has to go, or it would win over
        // "State" here.
        user.remove(QStringLiteral("CloudSyncUserFlag"));
        if (entry.userFlag)
            CloudSettings::setCloudSyncUserFlag(*entry.userFlag);
        setCheckState(entry.state, entry.remaining);
        // Has to run before the count is read, because granting the check takes one time off. With
        // "State" 1 and no count, it starts from 10, answers true and stores 9.
        EXPECT_EQ(CloudSettings::cloudSyncDefault(), entry.checked);
        EXPECT_EQ(remainingTimes(), entry.remainingAfter ? QVariant(*entry.remainingAfter) : QVariant());
    }
}

TEST(CloudSettings, TheRoamingChoiceOfASavedDocument)
{
    logIn(QStringLiteral("u"));
    RegistrySettings user = userKey(QStringLiteral("u"));
    const QString path = QStringLiteral("/home/u/文档/报告.docx");
    CloudSettings::setRoamingFileChoice(path, true);
    // The path is stored as the Base64 form of its UTF-8 bytes, which keeps the Chinese characters
    // intact.
    EXPECT_EQ(QByteArray::fromBase64(user.value(QStringLiteral("roamingFile")).toByteArray()), path.toUtf8());
    // The stored flag is the inverse of the argument and is text: choosing roaming writes "false".
    EXPECT_EQ(user.value(QStringLiteral("uncheckRoaming")).toString(), QStringLiteral("false"));

    // The choice against roaming is written under another spelling of the same name.
    CloudSettings::setRoamingFileChoice(QStringLiteral("/home/u/b.docx"), false);
    EXPECT_EQ(user.value(QStringLiteral("uncheckRoaming")).toString(), QStringLiteral("true"));
    // One match regardless of case shows that the second spelling replaced the first value and did
    // not add another beside it.
    EXPECT_EQ(user.childKeys().filter(QStringLiteral("uncheckroaming"), Qt::CaseInsensitive).size(), 1);
    // It leaves the path of the document before.
    EXPECT_EQ(QByteArray::fromBase64(user.value(QStringLiteral("roamingFile")).toByteArray()), path.toUtf8());

    // Starts from an empty key, so that any value found afterwards would come from a call with an
    // empty path.
    user.remove({});
    CloudSettings::setRoamingFileChoice({}, true);
    CloudSettings::setRoamingFileChoice({}, false);
    EXPECT_TRUE(user.childKeys().isEmpty());
}
