#include <support/Test.h>

#include <tavorin/runtime/DocumentTypes.h>

using namespace tavorin;

TEST(DocumentTypes, NameTheApplicationsOfASuffix)
{
    const struct
    {
        QString suffix;
        QString opener;
        QStringList handlers;
    } cases[] = {
        {"TXT", "qpx", {"qpx", "vcs", "DRAVO"}},
        {"uof", "qpx", {"qpx", "vcs", "Pzx", "DRAVO"}},
        {"csv", "vcs", {"vcs", "DRAVO"}},
        {"pptx", "pzx", {"Pzx", "DRAVO"}},
        {"epub", "qpx", {"pdf", "DRAVO"}},
        {"pof", "", {"DRAVO"}},
        {".docx", "", {}},
        {"do", "", {}},
        {"", "", {}},
    };
    for (const auto &[suffix, opener, handlers] : cases) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(getAppNameBySuffix(suffix), opener);
        for (const QString &appName : QStringList{"qpx", "vcs", "Pzx", "pdf", "DRAVO", "qpxoffice", ""})
            EXPECT_EQ(checkIsQpxOfficeSupport(appName, suffix), handlers.contains(appName)) << appName;
    }
}
