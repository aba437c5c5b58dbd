/*
 * Checks the record through which the dialog tells the cloud view where to enter, the lookup of
 * the cloud user and their folder, and the splitting of a path into components below a root. The
 * steps of the first test build on each other, since each write leaves parts of the earlier record
 * in place.
 */
#include "CloudDocuments.h"

#include <support/Test.h>

#include <tavorin/filedialog/cloud/NseRecord.h>

#include <QDir>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

TEST(NseRecord, TheDialogsEntriesAreWhatTheExtensionReads)
{
    // The third argument selects the remembered fields; with false, as further down, the id and
    // name go to the one-time fields instead.
    nse::writeEnterRecord("Plans", "a/plan.docx", true, "u1");
    nse::writeFolderRecord(QString::fromUtf16(nse::kSharedWithMe), true, false);
    nse::Record record = nse::readRecord();
    EXPECT_EQ(record.folderName, QString::fromUtf16(nse::kSharedWithMe));
    EXPECT_EQ(record.enterType, nse::EnterType::Named);
    EXPECT_EQ(nseValue("entertype"), "2") << "stored as text";
    EXPECT_EQ(record.recordId, "a/plan.docx") << "a named folder keeps the remembered record";
    EXPECT_EQ(record.userId, "u1");

    // A record empties the folder name, which would otherwise win over it.
    nse::writeEnterRecord("Q3", "company@7", false, "u1");
    record = nse::readRecord();
    EXPECT_EQ(record.enterType, nse::EnterType::Once);
    EXPECT_EQ(record.folderName, QString());
    EXPECT_EQ(record.recordIdOnce, "company@7");
    EXPECT_EQ(record.recordNameOnce, "Q3");
    nse::forgetOnceRecord();
    EXPECT_EQ(nse::readRecord().recordIdOnce, QString());

    // Entering for a new cloud file forgets the remembered record; entering plainly keeps it.
    nse::writeFolderRecord({}, false, true);
    EXPECT_EQ(nse::readRecord().enterType, nse::EnterType::Plain);
    EXPECT_EQ(nse::readRecord().recordId, "a/plan.docx");
    // Of the folder records written in this test, this one alone has both flags set, and it alone
    // drops the remembered id and name.
    nse::writeFolderRecord({}, true, true);
    EXPECT_EQ(nse::readRecord().recordId, QString());
    EXPECT_EQ(nse::readRecord().recordName, QString());
}

TEST(NseRecord, TheCloudUserAndTheFolderOfTheirDocuments)
{
    EXPECT_EQ(nse::cloudUserId(), QString());
    EXPECT_EQ(nse::syncFileRoot({}), QString());
    setCloudUser("u1", R"(C:\not\here)");
    EXPECT_EQ(nse::cloudUserId(), "u1");
    EXPECT_EQ(nse::syncFileRoot("u1"), QString()) << "no absolute path here";
    // Mixes separators and ends in a slash on purpose; the result has forward slashes and no slash
    // at the end.
    setCloudUser("u1", scratchPath("cloud\\u1/"));
    EXPECT_EQ(nse::syncFileRoot("u1"), scratchPath("cloud/u1")) << "as it enters: \"\\\" becomes \"/\"";
    // An id that would reach another user's key is nobody's.
    setCloudUser("../u1", scratchPath("cloud"));
    EXPECT_EQ(nse::cloudUserId(), QString());
    EXPECT_EQ(nse::syncFileRoot("../u1"), QString());
}

TEST(NseRecord, AFolderLiesInTheCloudDocumentsByWholeComponents)
{
    const QString root = scratchPath("root/ab");
    ASSERT_TRUE(QDir().mkpath(root + "/c/d"));
    // "abc" begins with the text "ab", so a plain prefix comparison would wrongly place it below
    // the root.
    ASSERT_TRUE(QDir().mkpath(scratchPath("root/abc")));
    ASSERT_TRUE(QFile::link(root, scratchPath("link")));
    const struct
    {
        QString path;
        // No value means outside the root, while an empty list means the root itself. Components
        // need not exist on disk, as "missing/e" shows, and links are resolved: "link/c" yields
        // "c".
        std::optional<QStringList> components;
    } cases[] = {
        {root, QStringList()},
        {root + "/", QStringList()},
        {root + "/c/d", QStringList{"c", "d"}},
        {root + "/missing/e", QStringList{"missing", "e"}},
        {scratchPath("root/abc"), std::nullopt},
        {scratchPath("root"), std::nullopt},
        {root + "/../abc", std::nullopt},
        {scratchPath("link/c"), QStringList{"c"}},
        {{}, std::nullopt},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(nse::componentsBelow(entry.path, root), entry.components) << entry.path.toStdString();
    EXPECT_EQ(nse::componentsBelow(root, {}), std::nullopt) << "nothing lies in no folder";
}

} // namespace
