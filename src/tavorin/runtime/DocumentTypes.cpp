#include "DocumentTypes.h"

#include <algorithm>
#include <span>

namespace tavorin {
namespace {

constexpr const char *kWriterSuffixes[] = {"qpx",  "qpt", "doc",   "docx", "dot", "rtf",  "txt", "htm",
                                           "html", "mht", "mhtml", "uof",  "xml", "docm", "qpxs"};
constexpr const char *kPresentationSuffixes[] = {"pvs",  "pvt",  "pptx", "ppt",  "pptm", "ppsx", "pps",
                                                 "ppsm", "potx", "pot",  "potm", "wpd",  "uof",  "pvss"};
constexpr const char *kSpreadsheetSuffixes[] = {
    "vcs",  "vcst", "vcsx",  "xls", "xlsx", "xlsm", "xlsb", "xlam", "xltx",  "xltm", "xlt", "xla", "xlw",
    "xlk",  "odc",  "uxdc",  "txt", "xml",  "htm",  "html", "mht",  "mhtml", "dbf",  "uof", "prn", "csv",
    "vcss", "mdb",  "accdb", "dqy", "dbc",  "udl",  "dsn",  "db",   "dif",   "log",  "slk"};
constexpr const char *kPdfSuffixes[] = {"pdf", "epub", "mobi"};
constexpr const char *kOnlineSuffixes[] = {"pom", "pof", "form"};

constexpr char kCloudApp[] = "dravo";

bool isSame(const QString &text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

struct DocumentFamily
{
    /// The application that handles the family.
    const char *handler;
    /// The application that is started to open one of its files.
    const char *opener;
    std::span<const char *const> suffixes;

    bool holds(const QString &suffix) const
    {
        return std::ranges::any_of(suffixes, [&](const char *known) { return isSame(suffix, known); });
    }
};

// A suffix that several families share is opened by the first.
constexpr DocumentFamily kFamilies[] = {
    {"qpx", "qpx", kWriterSuffixes}, {"pzx", "pzx", kPresentationSuffixes}, {"vcs", "vcs", kSpreadsheetSuffixes},
    {"pdf", "qpx", kPdfSuffixes},    {kCloudApp, "", kOnlineSuffixes},
};

} // namespace

QString getAppNameBySuffix(const QString &suffix)
{
    for (const DocumentFamily &family : kFamilies) {
        if (family.holds(suffix))
            return QLatin1String(family.opener);
    }
    return {};
}

bool checkIsQpxOfficeSupport(const QString &appName, const QString &suffix)
{
    return std::ranges::any_of(kFamilies, [&](const DocumentFamily &family) {
        return (isSame(appName, family.handler) || isSame(appName, kCloudApp)) && family.holds(suffix);
    });
}

} // namespace tavorin
