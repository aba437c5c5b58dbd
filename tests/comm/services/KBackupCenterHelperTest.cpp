#include <support/Test.h>

#include <tavorin/comm/services/KBackupCenterHelper.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QDir>

using namespace tavorin::test;
namespace helper = KBackupCenterHelper;

namespace {

const QString kId = "0123456789abcdefghijABCDEFGHIJ01";

QString backupName(const QString &document, const QString &time = "20240131235959")
{
    return QStringList{document, kId, time, "qpx"}.join('.');
}

void store(const QString &key, const QVariant &value)
{
    KCommonSettings().setValue("Backup/" + key, value);
}

QVariant stored(const QString &key)
{
    return KCommonSettings().value("Backup/" + key);
}

} // namespace

TEST(KBackupCenterHelper, ReadsTheSettingsWithTheirDefaultsAndOddValues)
{
    EXPECT_TRUE(helper::enableBackup());
    EXPECT_FALSE(helper::enableTimeBackup());
    EXPECT_EQ(helper::timeBackupInterval(), 1u);
    EXPECT_EQ(helper::backupPath(), zrt::dirs::backup());

    for (const auto &[value, backup, timed, interval] : std::initializer_list<std::tuple<QVariant, bool, bool, uint>>{
             {0, false, false, 1},
             {1, true, true, 1},
             {-1, true, false, 1},
             {-2, false, false, 1},
             {7, true, true, 7},
             {"soon", true, false, 1},
             {"", true, false, 1},
         }) {
        store("EnableBackup", value);
        store("EnableTimeBackup", value);
        store("TimeBackupInterval", value);
        EXPECT_EQ(helper::enableBackup(), backup) << value.toString();
        EXPECT_EQ(helper::enableTimeBackup(), timed) << value.toString();
        EXPECT_EQ(helper::timeBackupInterval(), interval) << value.toString();
    }

    helper::setEnableBackup(false);
    helper::setEnableTimeBackup(true);
    helper::setTimeBackupInterval(-5);
    EXPECT_EQ(stored("EnableBackup"), 0);
    EXPECT_EQ(stored("EnableTimeBackup"), 1);
    EXPECT_EQ(stored("TimeBackupInterval"), 1);
    helper::setTimeBackupInterval(15);
    EXPECT_EQ(helper::timeBackupInterval(), 15u);

    helper::setBackupPath(scratchPath("mine"));
    helper::setBackupPath("");
    EXPECT_EQ(helper::backupPath(), scratchPath("mine"));
    store("AutoRecoverFilePath", "/srv\\backups");
    EXPECT_EQ(helper::backupPath(), "/srv/backups");
    store("AutoRecoverFilePath", "");
    EXPECT_EQ(helper::backupPath(), zrt::dirs::backup());
}

TEST(KBackupCenterHelper, GivesEachApplicationItsBackupSuffix)
{
    for (const auto &[application, suffix] : std::initializer_list<std::array<QString, 2>>{
             {"qpx", ".qpx"}, {"VCS", ".vcs"}, {"Pzx", ".pptx"}, {"", ".qpx"}, {"writer", ".qpx"}})
        EXPECT_EQ(helper::getAutoBackupSaveSuffix(application), suffix) << application;
}

TEST(KBackupCenterHelper, RecognisesAndDecodesBackupNames)
{
    const QDateTime lastOfJanuary(QDate(2024, 1, 31), QTime(23, 59, 59));
    struct Case
    {
        QString name;
        bool recognised;
        bool decoded;
        QString baseName = {};
        QString suffix = {};
        QDateTime time = {};
    };
    for (const Case &c : std::initializer_list<Case>{
             {backupName("Report.docx"), true, true, "Report", "docx", lastOfJanuary},
             {"/no/such/folder/" + backupName("Report.docx"), true, true, "Report", "docx", lastOfJanuary},
             {backupName("my.report.v2.docx", "20240131235959123"), true, true, "my.report.v2", "docx",
              lastOfJanuary.addMSecs(123)},
             {backupName("Report.docx", "2024013123595"), false, false},
             {backupName("Report.docx", "202401312359591"), false, false},
             {backupName("Report.docx").replace(kId, kId.left(31)), false, false},
             {backupName("Report.docx").replace(kId, kId.left(31) + '-'), false, false},
             {backupName("Report.docx", "20240230120000"), true, false},
             {backupName("Report.docx", "20241301120000"), true, false},
             {backupName("Report.docx", "20240131250000"), true, false},
             // The decoder leaves both extensions to the name test.
             {backupName("Report.toolong"), false, true, "Report", "toolong", lastOfJanuary},
             {backupName("Report.docx") + "\n", false, true, "Report", "docx", lastOfJanuary},
             {backupName("docx"), false, true, "", "docx", lastOfJanuary},
             {"Report.docx", false, false},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(helper::isBackupFileName(c.name), c.recognised);

        helper::BKFileInfo_tag info;
        info.id = "untouched";
        ASSERT_EQ(helper::decodeBackupFileName(c.name, info), c.decoded);
        if (!c.decoded) {
            EXPECT_EQ(info.id, "untouched");
            continue;
        }
        EXPECT_EQ(info.id, kId);
        EXPECT_EQ(info.filePath, c.name);
        EXPECT_EQ(info.baseName, c.baseName);
        EXPECT_EQ(info.suffix, c.suffix);
        EXPECT_EQ(info.backupTime, c.time);
    }
}

TEST(KBackupCenterHelper, TakesAnExistingFileOnlyFromTheBackupOrCacheFolder)
{
    const QString name = backupName("Report.docx");
    helper::setBackupPath(scratchPath("chosen"));
    for (const auto &[folder, recognised] : std::initializer_list<std::pair<QString, bool>>{
             {zrt::dirs::cache(), true},
             {zrt::dirs::cache() + "/deep/er", true},
             {scratchPath("chosen"), true},
             {scratchPath("chosen2"), false},
             {zrt::dirs::cache() + "2", false},
             {scratchPath("chosen/../elsewhere"), false},
             {scratchPath(), false},
         }) {
        const QString path = writeFile(folder + '/' + name, "backup");
        EXPECT_EQ(helper::isBackupFileName(path), recognised) << path;
        QFile::remove(path);
    }
}

class PdfIndex : public testing::Test
{
protected:
    static void writeIndex(const QByteArray &files)
    {
        writeFile(zrt::dirs::backup() + "/rcvr_pdf.ini",
                  "<?xml version='1.0'?><index><files>" + files
                      + "</files><files><file id='late' backupfile='late'/>"
                        "</files></index>");
    }

    static QByteArray file(const QString &document, const QString &backup)
    {
        return QStringLiteral("<file id='%1' backupfile='%2'/>").arg(document, backup).toUtf8();
    }

    /// A backup in the chosen folder, as the index records it.
    [[nodiscard]] QString backup(const QString &document) const { return m_folder + '/' + backupName(document); }

    void SetUp() override { helper::setBackupPath(m_folder); }

    const QString m_folder = scratchPath("chosen");
};

TEST_F(PdfIndex, MapsDocumentsAndTheirBackups)
{
    EXPECT_EQ(helper::getPdfBackupFilePath("/docs/a.pdf", false), "");
    writeIndex(file("/docs/a.pdf", backup("a.pdf")) + "<other>" + file("/docs/b.pdf", "/hidden") + "</other>"
               + file("C:\\docs\\c.pdf", "C:\\backups\\c.pdf"));

    EXPECT_EQ(helper::getPdfBackupFilePath("/docs/a.pdf", false), backup("a.pdf"));
    EXPECT_EQ(helper::getPdfBackupFilePath("/docs/a.pdf", true), backup("a.pdf"));
    EXPECT_EQ(helper::getPdfBackupFilePath("C:/docs/c.pdf", false), "C:/backups/c.pdf");
    EXPECT_EQ(helper::getPdfBackupFilePath("/docs/b.pdf", false), "");
    EXPECT_EQ(helper::getPdfBackupFilePath("late", false), "");
    EXPECT_EQ(helper::getPdfBackupFilePath("/elsewhere/" + backupName("x.pdf"), true), backup("x.pdf"));

    EXPECT_EQ(helper::getPdfOriginalFilePath(backup("a.pdf"), false), "/docs/a.pdf");
    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("a.pdf"), true), "/docs/a.pdf");
    EXPECT_EQ(helper::getPdfOriginalFilePath("/docs/a.pdf", true), "");
    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("unknown.pdf"), true), "");

    for (const QByteArray &broken : {QByteArray("<index><files>"), QByteArray("not xml"), QByteArray()}) {
        writeFile(zrt::dirs::backup() + "/rcvr_pdf.ini", file("/docs/a.pdf", backup("a.pdf")) + broken);
        EXPECT_EQ(helper::getPdfBackupFilePath("/docs/a.pdf", false), "") << broken.constData();
        EXPECT_EQ(helper::getPdfOriginalFilePath(backup("a.pdf"), false), "") << broken.constData();
    }
}

TEST_F(PdfIndex, FollowsBackupsOfBackupsAndStopsWhereTheChainCloses)
{
    // b backs up a backup of c, which backs up the document; d and e back up each other; f backs up itself.
    writeIndex(file(backup("c.pdf"), backup("b.pdf")) + file("/docs/c.pdf", backup("c.pdf"))
               + file(backup("e.pdf"), backup("d.pdf")) + file(backup("d.pdf"), backup("e.pdf"))
               + file(backup("f.pdf"), backup("f.pdf")));

    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("b.pdf"), true), "/docs/c.pdf");
    EXPECT_EQ(helper::getPdfOriginalFilePath(backup("b.pdf"), false), backup("c.pdf"));
    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("d.pdf"), true), backup("e.pdf"));
    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("e.pdf"), true), backup("d.pdf"));
    EXPECT_EQ(helper::getPdfOriginalFilePath(backupName("f.pdf"), true), backup("f.pdf"));
}
