// A sample worker for KExportPDFService. Installed beside a host as "qpx", "vcs" or "pzx", it answers the service's
// export requests with a one-page PDF that names the document.

#include "PdfWorker.h"

#include <QGuiApplication>

namespace {

enum ExitCode { Usage = 2, NoService = 3 };

QString pipeNameFrom(const QStringList &arguments)
{
    if (!arguments.contains(QStringLiteral("/action=exportpdf")))
        return {};
    for (const QString &argument : arguments) {
        if (argument.startsWith(u"/pipename="))
            return argument.mid(argument.indexOf(u'=') + 1);
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // It shows nothing, and so needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QString pipeName = pipeNameFrom(application.arguments());
    if (pipeName.isEmpty()) {
        qCritical("Usage: %s /action=exportpdf /pipename=<name>", argv[0]);
        return Usage;
    }
    PdfWorker worker(pipeName);
    QObject::connect(&worker, &PdfWorker::finished, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!worker.connectToService()) {
        qCritical("No export service listens on %s.", qPrintable(pipeName));
        return NoService;
    }
    return application.exec();
}
