#include <support/Test.h>

#include <tavorin/comm/pdfexport/PdfExportRules_p.h>

#include <QDir>
#include <QFileInfo>

using namespace tavorin::pdfexport;
using namespace tavorin::test;

TEST(PdfExportRules, ChoosesTheApplicationByAnyPartOfAnExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/d/a.DOCX", "qpx"}, {"/d/a.do", "qpx"}, {"/d/a.xlsb", "vcs"}, {"/d/a.b.pptx", "pzx"}, {"/d/a.PDF", "pdf"},
        {"/d/a.epub", "pdf"}, {"/d/a.txt", ""},   {"/d/readme", ""},    {"/d.docx/a", ""},      {"/d/a.", ""},
    };
    for (const auto &[path, appName] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(getAppNameByFileName(QString::fromUtf8(path)), QString::fromUtf8(appName));
    }
    EXPECT_EQ(kindCode("qpx"), "1");
    EXPECT_EQ(kindCode("vcs"), "2");
    EXPECT_EQ(kindCode("pzx"), "3");
    EXPECT_EQ(kindCode(""), "3");
}

TEST(PdfExportRules, ReservesAFreeNameByTheFirstDotOnceTheFullOneIsTaken)
{
    const QString folder = scratchPath("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList names;
    for (int round = 0; round < 3; ++round) {
        const auto target = reserveExportTarget("/home/u/docs/a.b.docx", folder);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->sourceFolder, "/home/u/docs");
        EXPECT_EQ(target->fileName, "a.b.docx");
        EXPECT_EQ(target->outputFolder, folder);
        EXPECT_TRUE(QFileInfo(target->pdfPath()).isFile());
        names.append(target->destName);
    }
    EXPECT_EQ(names, QStringList({"a.b.pdf", "a(1).pdf", "a(2).pdf"}));
    EXPECT_EQ(reserveExportTarget("/d/report", folder)->destName, "report.pdf");

    // Only a taken name leads to the next one.
    EXPECT_FALSE(reserveExportTarget("/d/x.docx", scratchPath("missing")));
}

TEST(PdfExportRules, KeepsPdfFilesWhereOnlyTheUserCanEnter)
{
    const QFileInfo folder(pdfFolder());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(sandboxRoot())) << folder.absoluteFilePath();
}

TEST(PdfExportRules, TellsTheWorkerItsApplicationActionAndPipe)
{
    EXPECT_EQ(workerArguments("vcs", "pipe_{1}"),
              QStringList(
                  {"/vcs", "/w", "/heliodor", "/from_helio", "/action=exportpdf", "/pipename=pipe_{1}", "-embedding"}));
}
