#include <support/Test.h>
#include <support/patch/UpdateWriter.h>

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/File.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/pluginpkg/patch/CUpdateBinPatchManager.h>
#include <tavorin/pluginpkg/patch/CUpdatePatchStatus.h>
#include <tavorin/pluginpkg/patch/UpdateList_p.h>

#include <QTextCodec>

using namespace tavorin;
using namespace tavorin::test;

namespace {

const QByteArray kProgram = randomBytes(600'000);
const FileTree kOld = {{"bin/tool", kProgram}, {"same.txt", "same"}, {"stale/file", "stale"}};
const FileTree kNew = {
    {"bin/tool", kProgram.mid(300'000) + "inserted" + kProgram.left(290'000)},
    {"same.txt", "same"},
    {QStringLiteral("new/\U0001F600.txt"), "added"},
};

std::pair<int, std::wstring> lastError()
{
    std::pair<int, std::wstring> error;
    CUpdatePatchStatus::lastError(&error.first, &error.second);
    return error;
}

class Update : public testing::Test
{
protected:
    enum class Mode { PatchOnly, Commit };

    Update()
    {
        writeTree("old", kOld);
        QFile::setPermissions("old/bin/tool", QFile::permissions("old/bin/tool") | QFile::ExeOwner);
    }

    UpdateResult run(Mode mode, const FileTree &patch, int patchType = 0, const std::wstring &newFolder = L"new",
                     UpdateProgressCallback callback = nullptr)
    {
        writeTree("patch", patch);
        QDir().mkdir("new");
        EXPECT_EQ(manager.setOldDir(L"old"), UpdateResult::Ok);
        EXPECT_EQ(manager.setPatchDir(L"patch"), UpdateResult::Ok);
        EXPECT_EQ(manager.setNewDir(newFolder), UpdateResult::Ok);
        manager.setPatchOnly(mode == Mode::PatchOnly);
        return manager.run(callback, patchType);
    }

    /// Replaces two files, and then does what the further lines say.
    static FileTree replacing(const QStringList &furtherLines = {})
    {
        const QStringList lines = {updateLine("forceadd", "bin/tool", "tool 2"),
                                   updateLine("add", "same.txt", "text 2")};
        return {{"bin/tool", "tool 2"}, {"same.txt", "text 2"}, {"Update.cfg", makeUpdateList(lines + furtherLines)}};
    }

    CUpdateBinPatchManager manager;
};

} // namespace

TAVORIN_TEST_ROLE(useFile)
{
    auto file = platform::File::open(arguments.first().toStdString(), platform::File::Mode::Read);
    say(QVariant(file && file->tryLock(platform::File::Lock::Shared)).toString());
    waitForEndOfInput();
    return 0;
}

TAVORIN_TEST_ROLE(startHost)
{
    char name[] = "host";
    char *argv[] = {name, nullptr};
    int argc = 1;
    const KCoreApplication application(argc, argv, "host", "Office", "6.0");
    return 0;
}

TAVORIN_TEST_ROLE(commitWithStatusFile)
{
    CUpdatePatchStatus::setFileOutput(true);
    CUpdateBinPatchManager manager;
    manager.setOldDir(L"old");
    manager.setPatchDir(L"patch");
    manager.setNewDir(L"new");
    return static_cast<int>(manager.run(
        [](UpdateProgress *progress) {
            say(QString::asprintf("%d %d %s", progress->totalPercent, progress->itemPercent,
                                  qPrintable(QString::fromStdWString(progress->name))));
        },
        0));
}

TEST_F(Update, ProducesTheNewVersionInBothPatchFormats)
{
    for (const auto &[format, patchType] : {std::pair(PatchFormat::Binary, 0), std::pair(PatchFormat::Ensemble, 1)}) {
        SCOPED_TRACE(patchType);
        const FileTree patch = makeUpdate(kOld, kNew, format);
        EXPECT_LT(patch["bin/tool"].size(), 2000);

        ASSERT_EQ(run(Mode::PatchOnly, patch, patchType), UpdateResult::Ok);
        EXPECT_EQ(readTree("new"), kNew);
        EXPECT_EQ(readTree("old"), kOld);
        EXPECT_TRUE(QFileInfo("new/bin/tool").permission(QFile::ExeOwner));

        std::vector<std::wstring> files;
        manager.patchedFiles(files);
        EXPECT_THAT(files, testing::ElementsAre(L"bin/tool", L"new/\U0001F600.txt", L"same.txt"));
    }
}

TEST_F(Update, AFailingItemNamesItsCauseAndItsFile)
{
    writeTree("patch", {{"added", "added"}, {"blocked/added", "added"}, {"same.txt", "no patch"}});
    writeTree("patch", {{"tool.patch", makeUpdate(kOld, kNew, PatchFormat::Binary)["bin/tool"]}});
    writeFile("new/blocked", "a file in the folder's place");

    const std::tuple<QString, int, std::wstring> cases[] = {
        {updateLine("add", "missing", ""), 121, L"missing"},
        {updateLine("add", "added", "other"), 123, L"added"},
        {"file|add|added", 123, L"added"},
        {updateLine("add", "blocked/added", "added"), 141, L"blocked/added:20"},
        {updateLine("change", "added", ""), 124, L"added"},
        {updateLine("change", "same.txt", ""), 125, L"same.txt"},
        {updateLine("change", "bin/tool|tool.patch", "other"), 126, L"bin/tool"},
        {updateLine("copy", "missing", ""), 137, L"missing"},
        {updateLine("copy", "same.txt", "other"), 138, L"same.txt"},
        {"file|delete|same.txt", 147,
         L"type: file|op: otDelete|oldMd5: " + std::wstring(32, L'0') + L"|newMd5: " + std::wstring(32, L'0')
             + L"|filename: same.txt|fakename: same.txt"},
        {"file|rename|same.txt", 111, L""},
        {"dir|add|a list without a file keeps the last error", 111, L""},
    };
    for (const auto &[line, code, text] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(run(Mode::Commit, {{"Update.cfg", makeUpdateList({line})}}), UpdateResult::Failed);
        EXPECT_EQ(lastError(), std::pair(code, text));
    }
    EXPECT_EQ(readTree("old"), kOld);
}

TEST_F(Update, RefusesANewFolderThatIsOrHoldsTheOldOne)
{
    ASSERT_TRUE(QFile::link("old", "alias"));
    for (const wchar_t *folder : {L"old", L"old/", L"alias", L"."}) {
        EXPECT_EQ(run(Mode::Commit, replacing(), 0, folder), UpdateResult::Failed);
        EXPECT_EQ(lastError().first, 144);
    }
    EXPECT_EQ(readTree("old"), kOld);
}

TEST_F(Update, DeletesTheNewFolderThatItUsedAndNoOther)
{
    // By its text alone, this path leads to the folder that holds the old one.
    ASSERT_TRUE(QDir().mkpath("elsewhere/new/inner") && QFile::link("elsewhere/new/inner", "alias"));

    EXPECT_EQ(run(Mode::Commit, replacing(), 0, L"alias/.."), UpdateResult::Ok);
    EXPECT_EQ(readFile("old/same.txt"), "text 2");
    EXPECT_FALSE(QFile::exists("elsewhere/new"));
}

TEST_F(Update, FolderNamesDoNotDependOnTheLocale)
{
    std::filesystem::rename("old", "\u65E7");
    std::filesystem::create_directory("\u65B0");
    writeTree("patch", replacing());
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));

    ASSERT_EQ(manager.setOldDir(L"\u65E7"), UpdateResult::Ok);
    ASSERT_EQ(manager.setPatchDir(L"patch"), UpdateResult::Ok);
    ASSERT_EQ(manager.setNewDir(L"\u65B0"), UpdateResult::Ok);
    EXPECT_EQ(manager.run(nullptr, 0), UpdateResult::Ok);
    EXPECT_FALSE(std::filesystem::exists("\u65B0"));
}

TEST_F(Update, CommitFollowsNoLinkOutOfTheOldFolder)
{
    const FileTree outside = {{"file", "mine"}, {"folder/file", "mine"}};
    writeTree("outside", outside);
    ASSERT_TRUE(QFile::link("../outside", "old/out") && QFile::link("bin", "old/in"));
    writeTree("patch", {{"out/file", "theirs"}, {"in/file", "theirs"}});

    const std::pair<QString, int> cases[] = {
        {updateLine("add", "out/file", "theirs"), 133}, {"dir|delete|out/folder", 132}, {"dir|add|out/a/b", 131}};
    for (const auto &[line, code] : cases) {
        EXPECT_EQ(run(Mode::Commit, replacing({line})), UpdateResult::RolledBack) << line;
        EXPECT_EQ(lastError().first, code);
    }
    EXPECT_FALSE(QFile::exists("outside/a"));

    EXPECT_EQ(run(Mode::Commit, replacing({updateLine("add", "in/file", "theirs"), "dir|delete|out/"})),
              UpdateResult::Ok);
    EXPECT_EQ(readFile("old/bin/file"), "theirs");
    EXPECT_EQ(readTree("outside"), outside);
}

TEST_F(Update, APatchOnlyRunPassesThroughNoLinkInTheNewFolder)
{
    // A link that stays inside the new folder is refused too: the list makes no links, so someone else put it there.
    const std::pair<QString, QString> links[] = {
        {"d", "../elsewhere"}, {"a/b/d", "../../../elsewhere"}, {"d", "inside"}};
    for (const auto &[link, target] : links) {
        SCOPED_TRACE(link);
        QDir("new").removeRecursively();
        ASSERT_TRUE(QDir().mkpath("elsewhere") && QDir().mkpath("new/inside") && QDir().mkpath("new/a/b"));
        ASSERT_TRUE(QFile::link(target, "new/" + link));
        const QString name = link + "/c/x";
        writeTree("old", {{name, "old"}});
        writeTree("patch", {{name, "old"}, {"x.patch", "never read"}});

        const std::pair<QString, int> cases[] = {{updateLine("add", name, "old"), 141},
                                                 {updateLine("copy", name, "old"), 143},
                                                 {updateLine("change", name + "|x.patch", "old"), 142}};
        for (const auto &[line, code] : cases) {
            EXPECT_EQ(run(Mode::PatchOnly, {{"Update.cfg", makeUpdateList({line})}}), UpdateResult::Failed) << line;
            EXPECT_EQ(lastError(), std::pair(code, name.toStdWString() + L":" + std::to_wstring(ENOTDIR)));
        }
        EXPECT_TRUE(QDir("elsewhere").isEmpty());
        EXPECT_TRUE(QDir("new/inside").isEmpty());
    }
}

TEST_F(Update, APatchOnlyRunWritesIntoTheFolderThatItMadeThoughALinkTakesItsPlaceMeanwhile)
{
    // The binary patch applier reports its start once the folder of its file is made, and before it writes.
    const auto putLinkInPlaceOfFolder = [](UpdateProgress *progress) {
        if (progress->totalPercent == UpdateProgress::kUnknown && !std::filesystem::is_symlink("new/bin")) {
            std::filesystem::rename("new/bin", "moved");
            std::filesystem::create_directory_symlink("../elsewhere", "new/bin");
        }
    };
    ASSERT_TRUE(QDir().mkpath("elsewhere"));

    EXPECT_EQ(run(Mode::PatchOnly, makeUpdate(kOld, kNew, PatchFormat::Binary), 0, L"new", putLinkInPlaceOfFolder),
              UpdateResult::Ok);
    EXPECT_TRUE(QDir("elsewhere").isEmpty());
    const FileTree moved = readTree("moved");
    EXPECT_EQ(moved.keys(), QStringList{"tool"});
    EXPECT_TRUE(moved.value("tool") == kNew["bin/tool"]);
    EXPECT_TRUE(QFileInfo("moved/tool").permission(QFile::ExeOwner));
}

TEST(UpdateList, RejectsMalformedAndEscapingLines)
{
    const QStringList lines = {
        "file|add",         "File|add|a",   "dir|copy|a",           "dir|add|a|b",
        "file|add|..\\a",   "file|add|\\a", "file|add|a/../../b",   "file|add|C:\\a",
        "dir|delete|a\\..", "dir|delete|.", "file|change|a|../b|0",
    };
    for (const QString &line : lines) {
        std::vector<UpdateItem> items;
        EXPECT_FALSE(update::parseList(asBytes(makeUpdateList({"dir||add|first", line})).subspan(2), items)) << line;
        EXPECT_EQ(lastError(), std::pair(117, line.toStdWString()));
        EXPECT_EQ(items.size(), 1U);
    }
}

TEST_F(Update, CommitReplacesFilesWithoutDisturbingTheirUsers)
{
    const auto mapping = platform::MappedFile::open("old/bin/tool");

    ASSERT_EQ(run(Mode::Commit, replacing({"dir|delete|stale", "dir|delete|missing", "dir|add|a\\b"})),
              UpdateResult::Ok);
    EXPECT_EQ(readTree("old"), (FileTree{{"bin/tool", "tool 2"}, {"same.txt", "text 2"}}));
    EXPECT_TRUE(QFileInfo("old/a/b").isDir());
    EXPECT_FALSE(QFile::exists("new") || QFile::exists("patch/RollBackDir"));
    EXPECT_TRUE(std::ranges::equal(mapping->bytes(), asBytes(kProgram)));
}

TEST_F(Update, AFailedCommitRestoresTheOldVersionAndWithdrawsItsDeferrals)
{
    writeFile("patch/RollBackDir/of an earlier commit", "");
    std::filesystem::permissions("old/stale", std::filesystem::perms::owner_all);
    ChildProcess user(ChildProcess::Role{"useFile"}, {"old/same.txt"});
    ASSERT_EQ(user.nextLine(), "true");

    FileTree patch = replacing({updateLine("add", "added", "added"), "dir|delete|stale", "dir|add|same.txt"});
    patch.insert("added", "added");
    EXPECT_EQ(run(Mode::Commit, patch), UpdateResult::RolledBack);
    EXPECT_EQ(lastError().first, 131);

    user.finish();
    EXPECT_EQ(runRole("startHost").exitCode, 0);
    // The backup holds no file that the commit added, and so the rollback leaves it.
    FileTree restored = kOld;
    restored.insert("added", "added");
    EXPECT_EQ(readTree("old"), restored);
    EXPECT_TRUE(QFileInfo("old/bin/tool").permission(QFile::ExeOwner));
    EXPECT_EQ(std::filesystem::status("old/stale").permissions(), std::filesystem::perms::owner_all);
}

TEST_F(Update, CommitInstallsAChangeUnderItsPatchNameWithTheExecuteBits)
{
    const QByteArray tool = kNew["bin/tool"];
    const FileTree patch = {{"tool.patch", makeUpdate(kOld, kNew, PatchFormat::Binary)["bin/tool"]},
                            {"Update.cfg", makeUpdateList({updateLine("change", "bin/tool|tool.patch", tool)})}};

    ASSERT_EQ(run(Mode::Commit, patch), UpdateResult::Ok);
    EXPECT_EQ(readFile("old/tool.patch"), tool);
    EXPECT_TRUE(QFileInfo("old/tool.patch").permission(QFile::ExeOwner));
    EXPECT_EQ(readFile("old/bin/tool"), kProgram);
}

TEST_F(Update, ACommitOfCopiesOnlyRollsBack)
{
    EXPECT_EQ(run(Mode::Commit, {{"Update.cfg", makeUpdateList({updateLine("copy", "same.txt", "same")})}}),
              UpdateResult::RolledBack);
    EXPECT_EQ(readTree("old"), kOld);
    EXPECT_TRUE(QFile::exists("patch/RollBackDir/same.txt"));
}

TEST_F(Update, AFileInUseIsReplacedAtTheFirstStartThatFindsItFree)
{
    ChildProcess user(ChildProcess::Role{"useFile"}, {"old/same.txt"});
    ASSERT_EQ(user.nextLine(), "true");

    EXPECT_EQ(run(Mode::Commit, replacing()), UpdateResult::RestartNeeded);
    EXPECT_EQ(run(Mode::Commit, replacing()), UpdateResult::RolledBack);
    EXPECT_EQ(lastError().first, 133);
    EXPECT_EQ(runRole("startHost").exitCode, 0);
    EXPECT_EQ(readFile("old/same.txt"), "same");

    user.finish();
    EXPECT_EQ(runRole("startHost").exitCode, 0);
    EXPECT_EQ(readTree("old"), (FileTree{{"bin/tool", "tool 2"}, {"same.txt", "text 2"}, {"stale/file", "stale"}}));
}

TEST_F(Update, ReportsToTheCallbackAndToTheStatusFile)
{
    // The status file goes beside the program.
    ASSERT_TRUE(QFile::copy(QFile::symLinkTarget("/proc/self/exe"), "updater"));
    const auto commit = [](const QStringList &lines) {
        writeTree("patch", {{"a", "a"}, {"Update.cfg", makeUpdateList(lines)}});
        QDir().mkdir("new");
        return test::run("./updater", {"--role", "commitWithStatusFile"});
    };

    EXPECT_EQ(commit({updateLine("add", "a", "a"), "dir|add|same.txt"}).exitCode, 1);
    EXPECT_EQ(readFile("PatchError.cfg"),
              "[Patch]\r\nAllFinished=true\r\nDiffErrorDesc=same.txt\r\nDiffErrorID=131\r\nPatchingFile=a\r\n");

    EXPECT_EQ(commit({updateLine("add", "a", "a"), "dir|add|b"}).output,
              "50 0 new/a\n50 100 new/a\n-1 0 Back up...\n-1 100 Back up...\n0 -1 \n50 0 a\n50 100 a\n100 0 b\n"
              "100 100 b\n-1 0 Remove Backup files...\n-1 100 Remove Backup files...\n");
    EXPECT_TRUE(readFile("PatchError.cfg").contains("AllFinished=true"));
}
