#pragma once

#include <tavorin/Export.h>

#include <QJsonObject>
#include <QStringList>

#include <optional>

/// The rules of a PDF export that need no worker: which application opens a document, what the PDF is called and
/// what the worker is told.
namespace tavorin::pdfexport {

/// "qpx", "vcs", "pzx" or "pdf" by the file's extension, in any letter case; empty for one that none of them opens.
/// An extension matches where it is part of an entry of the application's list, so "do" is a "qpx" document too.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString getAppNameByFileName(const QString &path);

/// How reports name the kind of a document: "1" for "qpx", "2" for "vcs" and "3" for the others.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString kindCode(const QString &appName);

/// The folder that exported PDF files wait in for the host: only the user can enter it.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString pdfFolder();

/// What the worker is told about a document, and where its PDF goes.
struct TAVORIN_AUTOTEST_EXPORT ExportTarget
{
    QString sourceFolder;
    QString fileName;
    QString outputFolder;
    QString destName;

    [[nodiscard]] QString pdfPath() const { return outputFolder + u'/' + destName; }
    /// The parameters of the export request.
    [[nodiscard]] QJsonObject params() const;
};

/// Makes an empty file for the PDF of `source` in `outputFolder`, so that no other export takes its name:
/// "a.b.pdf" for "a.b.docx", and when that is taken "a(1).pdf", "a(2).pdf" and so on. Empty when none can be made.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<ExportTarget> reserveExportTarget(const QString &source,
                                                                                      const QString &outputFolder);

/// The worker's arguments: its application, the export action and the pipe that it is to connect to.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList workerArguments(const QString &appName, const QString &pipeName);

} // namespace tavorin::pdfexport
