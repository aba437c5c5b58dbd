/*
 * Checks the file layer on real files in the scratch folder: replacing, mapping, removing, making
 * folders and closing them to others. Most tests build a small tree, act on it and compare the
 * whole tree or the modes afterwards, so that stray files show up too. Links are planted where a
 * careless walk would leave the tree. Two tests depend on who runs them, since the superuser
 * passes mode checks that stop other users.
 */
#include <support/Test.h>

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Folder.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/platform/Paths.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tavorin;
using namespace tavorin::test;

namespace {

/// While it lives, the modes of files and folders bind this thread even when it is the superuser's.
class PermissionsBindThisThread
{
public:
    PermissionsBindThisThread()
    {
        // These two capabilities let a process pass the mode checks. Both have numbers below 32,
        // so only the first word of the sets has to change.
        constexpr unsigned kOverrides = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &m_header, m_saved) == 0) {
            std::copy(std::begin(m_saved), std::end(m_saved), std::begin(reduced));
            reduced[0].effective &= ~kOverrides;
            // Only the effective set loses them. They stay in the permitted set, which is what
            // lets the destructor raise them again.
            m_changed = ::syscall(SYS_capset, &m_header, reduced) == 0;
        }
    }
    ~PermissionsBindThisThread()
    {
        // Without a successful change there is nothing to restore, and m_saved may hold only
        // zeros.
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBindThisThread(const PermissionsBindThisThread &) = delete;
    PermissionsBindThisThread &operator=(const PermissionsBindThisThread &) = delete;

private:
    // A pid of 0 means the calling thread, so the object has to be destroyed on the thread that
    // made it.
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool m_changed = false;
};

} // namespace

TEST(Files, ReplacingLeavesAMappingOfTheOldContentIntact)
{
    const QString path = scratchPath("new/folder/file");
    ASSERT_TRUE(platform::replaceFile(path, "old content"));
    const auto mapping = platform::MappedFile::open(platform::toPath(path));
    ASSERT_TRUE(mapping);

    ASSERT_TRUE(platform::replaceFile(path, "new"));
    // Writing into the existing file would show through the mapping. The old text survives only if
    // the new content gets a file of its own.
    EXPECT_EQ(asChars(mapping->bytes()), "old content");
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/folder/file", "new"}}));
}

TEST(Files, AFailedOrAbandonedReplacementLeavesNoTrace)
{
    const FileTree before = {{"file", "old"}, {"folder/inner", ""}};
    writeTree(scratchPath(), before);

    // A folder that is not empty holds the name, so the new file cannot take its place.
    EXPECT_FALSE(platform::replaceFile(scratchPath("folder"), "new"));
    // The object dies at the end of this statement without a commit, so the written bytes must
    // vanish and "file" must still say "old".
    EXPECT_TRUE(platform::AtomicFile::create("file")->file().write(asBytes(std::string("new"))));
    EXPECT_EQ(readTree(scratchPath()), before);
}

TEST(Files, RemovingATreeDoesNotFollowLinks)
{
    writeTree(scratchPath(), {{"kept/file", "x"}, {"tree/file", "y"}});
    ASSERT_TRUE(QFile::link(scratchPath("kept"), scratchPath("tree/link")));
    ASSERT_TRUE(QFile::link(scratchPath("kept"), scratchPath("link")));

    EXPECT_TRUE(platform::removeTree(scratchPath("tree")));
    // With the slash at the end the system would resolve the link to "kept". The link itself has
    // to go and the folder behind it has to stay.
    EXPECT_TRUE(platform::removeTree(scratchPath("link/")));
    // A tree that does not exist counts as removed.
    EXPECT_TRUE(platform::removeTree(scratchPath("missing")));
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"kept/file", "x"}}));
}

TEST(Folder, MakesAPathBelowItWithoutPassingThroughALink)
{
    QDir().mkpath(scratchPath("base/inside"));
    ASSERT_TRUE(QFile::link(scratchPath("base"), scratchPath("alias")));
    ASSERT_TRUE(QFile::link("inside", scratchPath("base/link")));
    writeFile(scratchPath("base/file"), "x");
    // The folder itself is the caller's choice, and may be reached through a link.
    const auto base = platform::Folder::open(platform::toPath(scratchPath("alias")));
    ASSERT_TRUE(base);

    // Single dots and doubled slashes are skipped, so this makes a, a/b and a/b/c.
    const auto made = base->makeBelow("a/./b//c/");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->openFile("new", platform::File::Mode::CreateNew));
    EXPECT_TRUE(QFile::exists(scratchPath("base/a/b/c/new")));

    // The link leads to a folder inside the base and is refused all the same, even as the last
    // part. Paths that could climb out or start at the root fail as invalid.
    const std::pair<const char *, int> refused[] = {
        {"link/deeper", ENOTDIR}, {"link", ENOTDIR}, {"file/deeper", ENOTDIR}, {"a/../x", EINVAL}, {"/tmp", EINVAL}};
    for (const auto &[path, error] : refused) {
        // Cleared so that the error of the previous case cannot satisfy the check below.
        errno = 0;
        EXPECT_FALSE(base->makeBelow(path)) << path;
        EXPECT_EQ(errno, error) << path;
    }
    EXPECT_FALSE(base->openFile("link", platform::File::Mode::Read));
    EXPECT_TRUE(QDir(scratchPath("base/inside")).isEmpty());
    EXPECT_FALSE(QFile::exists(scratchPath("base/x")));
}

TEST(PrivateFolders, NewFoldersAreTheUsersAloneAndOnlyTheLibrarysOwnAreClosedLater)
{
    const QString chosen = scratchPath("chosen");
    const QString own = scratchPath("own");
    for (const QString &folder : {chosen, own}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        // Set explicitly because the umask would otherwise decide the mode, and left open to
        // others so that closing is visible.
        std::filesystem::permissions(platform::toPath(folder), std::filesystem::perms(0755));
    }

    // "chosen" already exists and keeps 0755; only the new a and b get 0700.
    EXPECT_TRUE(platform::makePrivateFolders(platform::toPath(scratchPath("chosen/a/b"))));
    // The call for own folders also closes one that exists: 0755 becomes 0700.
    EXPECT_TRUE(platform::makeOwnFolderPrivate(platform::toPath(own)));
    EXPECT_TRUE(platform::makeOwnFolderPrivate(platform::toPath(scratchPath("new/a"))));
    const std::pair<QString, int> modes[] = {
        {"chosen", 0755}, {"chosen/a", 0700}, {"chosen/a/b", 0700}, {"own", 0700}, {"new", 0700}, {"new/a", 0700},
    };
    for (const auto &[path, mode] : modes)
        EXPECT_EQ(modeOf(scratchPath(path)), mode) << path;

    // The folder of a link is nobody's own.
    ASSERT_TRUE(QFile::link(chosen, scratchPath("link")));
    EXPECT_FALSE(platform::makeOwnFolderPrivate(platform::toPath(scratchPath("link"))));
    EXPECT_EQ(modeOf(chosen), 0755);
    writeFile(scratchPath("file"), "x");
    EXPECT_FALSE(platform::makePrivateFolders(platform::toPath(scratchPath("file/a"))));
    EXPECT_FALSE(platform::makeOwnFolderPrivate(platform::toPath(scratchPath("file"))));
}

TEST(PrivateFolders, AFileOfTheUsersIsClosedButALinkIsNotFollowed)
{
    writeFile(scratchPath("open"), "x");
    writeFile(scratchPath("target"), "x");
    for (const QString &name : {QString("open"), QString("target")})
        std::filesystem::permissions(platform::toPath(scratchPath(name)), std::filesystem::perms(0604));
    ASSERT_TRUE(QFile::link(scratchPath("target"), scratchPath("link")));

    EXPECT_TRUE(platform::makeOwnFilePrivate(platform::toPath(scratchPath("open"))));
    EXPECT_EQ(modeOf(scratchPath("open")), 0600);
    EXPECT_FALSE(platform::makeOwnFilePrivate(platform::toPath(scratchPath("link"))));
    EXPECT_EQ(modeOf(scratchPath("target")), 0604);
    // A missing file is a success, and the call must not create it: modeOf still gives -1.
    EXPECT_TRUE(platform::makeOwnFilePrivate(platform::toPath(scratchPath("missing"))));
    EXPECT_EQ(modeOf(scratchPath("missing")), -1);
}

TEST(PrivateFolders, AnotherUsersFolderOrFileIsLeftAsItIs)
{
    // Only the superuser can give a file away, and it could change the modes of any file.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser";
    constexpr uid_t kOtherUser = 65534;
    const QString folder = scratchPath("theirs");
    const QString file = scratchPath("theirs.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(file, "x");
    for (const QString &path : {folder, file}) {
        std::filesystem::permissions(platform::toPath(path), std::filesystem::perms(0755));
        ASSERT_EQ(::chown(platform::toPath(path).c_str(), kOtherUser, kOtherUser), 0);
    }

    // The superuser's chmod would succeed here, so the refusal has to come from looking at the
    // owner.
    EXPECT_FALSE(platform::makeOwnFolderPrivate(platform::toPath(folder)));
    EXPECT_FALSE(platform::makeOwnFilePrivate(platform::toPath(file)));
    EXPECT_EQ(modeOf(folder), 0755);
    EXPECT_EQ(modeOf(file), 0755);
}

TEST(Folder, WritesBelowAFolderThatItMayEnterButNotRead)
{
    // A folder that takes files but does not list them, such as a drop box.
    QDir().mkpath(scratchPath("drop/inner"));
    // This is mode 0300: entries can be made and reached by name, but opening the folder for
    // reading fails.
    constexpr auto kEnterAndWrite = std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec;
    for (const QString &folder : QStringList{"drop/inner", "drop"})
        std::filesystem::permissions(platform::toPath(scratchPath(folder)), kEnterAndWrite);
    {
        // The block ends before the modes are restored and the tree is read, so the capabilities
        // are back by then.
        const PermissionsBindThisThread bound;
        auto replacement = platform::AtomicFile::create(platform::toPath(scratchPath("drop/file")));
        ASSERT_TRUE(replacement);
        EXPECT_TRUE(replacement->file().write(asBytes(std::string("new"))) && replacement->commit());

        const auto drop = platform::Folder::open(platform::toPath(scratchPath("drop")));
        ASSERT_TRUE(drop);
        EXPECT_TRUE(drop->makeBelow("inner/made"));
        auto inner = drop->makeBelow("inner");
        ASSERT_TRUE(inner);
        auto entry = platform::AtomicFile::create(*inner, "file");
        ASSERT_TRUE(entry);
        // Nothing was written, so the commit leaves an empty file.
        EXPECT_TRUE(entry->commit());
    }
    for (const QString &folder : QStringList{"drop", "drop/inner"})
        std::filesystem::permissions(platform::toPath(scratchPath(folder)), std::filesystem::perms::owner_all);
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"drop/file", "new"}, {"drop/inner/file", ""}}));
    // An empty folder does not appear in the tree compared above, so it is checked by itself.
    EXPECT_TRUE(QFileInfo(scratchPath("drop/inner/made")).isDir());
}
