#include <support/Test.h>

#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/IniFile_p.h>
#include <tavorin/runtime/config/KConfigsReader.h>
#include <tavorin/runtime/config/ProfileFile_p.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tavorin::test {
namespace {

TEST(IniFiles, BothReadersPreferTheExactSpelling)
{
    const QString path = writeFile(scratchPath("test.ini"),
                                   "[Setup]\nName=Setup.Name\nNAME=Setup.NAME\nOnly=Setup.Only\n"
                                   "[setup]\nName=setup.Name\n");
    const IniFile ini(path);
    const ProfileFile profile(platform::toPath(path));

    const std::tuple<std::string, NameMatch, std::string> cases[] = {
        {"Setup/Name", NameMatch::PreferExact, "Setup.Name"}, {"setup/Name", NameMatch::PreferExact, "setup.Name"},
        {"SETUP/NAME", NameMatch::PreferExact, "Setup.NAME"}, {"setup/only", NameMatch::PreferExact, "Setup.Only"},
        {"setup/Only", NameMatch::Exact, "Setup.Only"},       {"Setup/only", NameMatch::Exact, ""},
        {"Other/Name", NameMatch::PreferExact, ""},
    };
    for (const auto &[key, match, expected] : cases) {
        EXPECT_EQ(ini.value(QString::fromStdString(key), match).toString().toStdString(), expected) << key;
        EXPECT_EQ(profile.value(*ProfileFile::Key::split(key), match), expected) << key;
    }
}

TEST(IniFiles, AProfileValueIsTakenAsItStands)
{
    const ProfileFile file(platform::toPath(writeFile(scratchPath("test.ini"),
                                                      "\xEF\xBB\xBF[ S ] note\r\n"
                                                      " ;Gone=1\r\n"
                                                      "  Path = a\\n, b=c ; d \r\n"
                                                      "Quoted=\" é \"\n"
                                                      "Quote=\"\n"
                                                      "Quoted=second\n"
                                                      "[")));
    EXPECT_EQ(file.value({"S", ";Gone"}), "");
    EXPECT_EQ(file.value({"S", "Path"}), "a\\n, b=c ; d");
    EXPECT_EQ(file.value({"S", "Quoted"}), " é ");
    EXPECT_EQ(file.value({"S", "Quote"}), "\"");
}

TEST(IniFiles, AReaderStaysInItsGroup)
{
    const QString path = writeFile(scratchPath("test.ini"), "Name=outside\n[L10N]\nName=é\nList[1]=a\nList[2]=\n");
    const zrt::KConfigsReader reader(path, "l10n");
    EXPECT_EQ(reader.value("name"), QStringLiteral("é"));
    EXPECT_EQ(reader.array("List"), QVariantList({"a", ""}));
}

TEST(IniFiles, AReaderSeesTheLastVersionOfAFileReplacedWhileItReads)
{
    // Each version is longer than the one before, so that no two of them look alike to any reader. Each round takes a
    // file of its own: a stale copy of one file would hide the fault in all later rounds.
    constexpr int kRounds = 100;
    constexpr int kVersions = 20;
    constexpr int kRefreshers = 4;
    constexpr std::chrono::milliseconds kPause{1};
    for (int round = 0; round < kRounds; ++round) {
        const QString path = scratchPath(QString("changing%1.ini").arg(round));
        // Two readers of one file, as the OEM file has for its enciphered and its plain entries.
        zrt::KConfigsReader reader(path, {});
        zrt::KConfigsReader other(path, {});
        std::atomic<bool> written = false;
        std::vector<std::jthread> refreshers;
        for (int count = 0; count < kRefreshers; ++count) {
            refreshers.emplace_back([&] {
                while (!written) {
                    reader.refresh();
                    other.refresh();
                    std::this_thread::sleep_for(kPause);
                }
            });
        }
        for (int version = 1; version <= kVersions; ++version)
            EXPECT_TRUE(platform::replaceFile(path, "[S]\nVersion=" + QByteArray(version, 'v') + '\n'));
        written = true;
        refreshers.clear();

        reader.refresh();
        ASSERT_EQ(reader.value("Version", "S"), QString(kVersions, u'v')) << "round " << round;
    }
}

} // namespace
} // namespace tavorin::test
