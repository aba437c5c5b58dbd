#include "PdfExportRules_p.h"

#include "IpcMessage_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

#include <QFileInfo>

#include <cerrno>

namespace fs = std::filesystem;

namespace tavorin::pdfexport {
namespace {

struct DocumentType
{
    const char *appName;
    const char *extensions;
};

// Looked through in this order.
constexpr DocumentType kDocumentTypes[] = {
    {"qpx", "qpx; qpt; doc; dot; docx; dotx; docm; dotm"},
    {"vcs", "vcs; vcst; xls; xlt; xlsx; xlsm; xltx; xltm; xlsb"},
    {"pzx", "pvs; pvt; ppt; pps; pot; pptx; ppsx; potx"},
    {"pdf", "pdf; mobi; epub"},
};

constexpr int kMostNumberedNames = 100000;

QString candidateName(const QString &fileName, int number)
{
    if (number == 0) {
        const qsizetype lastDot = fileName.lastIndexOf(u'.');
        return (lastDot < 0 ? fileName : fileName.left(lastDot)) + QStringLiteral(".pdf");
    }
    const qsizetype firstDot = fileName.indexOf(u'.');
    return QStringLiteral("%1(%2).pdf").arg(firstDot < 0 ? fileName : fileName.left(firstDot), QString::number(number));
}

} // namespace

QString getAppNameByFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return {};
    for (const DocumentType &type : kDocumentTypes) {
        if (QLatin1String(type.extensions).contains(suffix))
            return QString::fromLatin1(type.appName);
    }
    return {};
}

QString kindCode(const QString &appName)
{
    if (appName == u"qpx")
        return QStringLiteral("1");
    if (appName == u"vcs")
        return QStringLiteral("2");
    return QStringLiteral("3");
}

QString pdfFolder()
{
    // Below the private temporary folder, so nobody else can put a file or a link in a PDF's place.
    const fs::path folder = platform::folders::privateTemp() / "pdfexport";
    std::error_code ignored;
    fs::create_directory(folder, ignored);
    fs::permissions(folder, fs::perms::owner_all, ignored);
    return platform::fromPath(folder);
}

QJsonObject ExportTarget::params() const
{
    return {
        {param::kFilePath, sourceFolder},
        {param::kFileName, fileName},
        {param::kOutputPath, outputFolder},
        {param::kDestName, destName},
    };
}

std::optional<ExportTarget> reserveExportTarget(const QString &source, const QString &outputFolder)
{
    const QFileInfo info(source);
    ExportTarget target{info.path(), info.fileName(), outputFolder, {}};
    for (int number = 0; number <= kMostNumberedNames; ++number) {
        target.destName = candidateName(target.fileName, number);
        // Made in one step with its test, so that two exports, in this process or another, never share a name.
        if (platform::File::open(platform::toPath(target.pdfPath()), platform::File::Mode::CreateNew,
                                 platform::kPrivateFile))
            return target;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

QStringList workerArguments(const QString &appName, const QString &pipeName)
{
    return {u'/' + appName,
            QStringLiteral("/w"),
            QStringLiteral("/heliodor"),
            QStringLiteral("/from_helio"),
            QStringLiteral("/action=exportpdf"),
            QStringLiteral("/pipename=") + pipeName,
            QStringLiteral("-embedding")};
}

} // namespace tavorin::pdfexport
