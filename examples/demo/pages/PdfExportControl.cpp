/*
 * Exports a small sample document through the library's PDF service and shows a link to the result
 * or the reason for the failure. A click writes the document, locks the button and starts the
 * service, whose signals later unlock the button. The enabled button is therefore the sign that an
 * export has ended, which the walk relies on.
 */
#include "PdfExportControl.h"

#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/comm/pdfexport/KExportPDFService.h>
#include <tavorin/platform/CommandLine.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/tasks/KProcessLauncher.h>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

using tavorin::KExportPDFService;

namespace {

constexpr char kPdfMagic[] = "%PDF-";

} // namespace

PdfExportControl::PdfExportControl()
    : m_button(new ThemedButton(tr("Export to PDF")))
    , m_result(new QLabel)
{
    m_result->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_button);
    layout->addWidget(m_result, 1);

    connect(m_button, &ThemedButton::clicked, this, &PdfExportControl::exportDocument);
    connect(m_result, &QLabel::linkActivated, this,
            [this] { tavorin::startProcess("xdg-open", tavorin::platform::quoteArgument(m_pdfPath)); });
    KExportPDFService *service = KExportPDFService::instance();
    connect(service, &KExportPDFService::exportedPdfPath, this, [this](int code, const QString &pdfPath) {
        // The path is cleared at the start of each export and set on success only, so after a
        // failure it is empty and the walk's check of the file fails.
        if (code == 0)
            m_pdfPath = pdfPath;
        showEnd(code == 0 ? QStringLiteral("<a href='open'>%1</a>").arg(pdfPath.toHtmlEscaped())
                          : tr("The export has failed with the code %1.").arg(code));
    });
    connect(service, &KExportPDFService::loadFailed, this,
            [this] { showEnd(tr("No worker has taken the document.")); });
}

void PdfExportControl::walk(Walkthrough &walkthrough)
{
    m_button->click();
    walkthrough.await("the sample worker exports a document to PDF", [this] { return m_button->isEnabled(); });
    QFile pdf(m_pdfPath);
    // Reads five bytes, the length of the signature without its terminating null.
    walkthrough.expect("the PDF is at " + m_pdfPath,
                       pdf.open(QIODevice::ReadOnly) && pdf.read(sizeof kPdfMagic - 1) == kPdfMagic);
}

void PdfExportControl::exportDocument()
{
    // The sample worker writes a page that names the document, and does not read it.
    const QString document = zrt::dirs::officeData(false) + QStringLiteral("/Welcome letter.docx");
    // The file lives as long as this statement, so it is closed and its text written out before
    // the service is given its name.
    if (QFile file(document); file.open(QIODevice::WriteOnly))
        file.write("A letter from the demo.\n");

    // The state is reset before the service starts, so that an end reported early is not
    // overwritten.
    m_button->setEnabled(false);
    m_pdfPath.clear();
    m_result->setText(tr("Exporting…"));
    KExportPDFService *service = KExportPDFService::instance();
    service->setExportPdfFileList({document});
    service->startExportPdf();
}

void PdfExportControl::showEnd(const QString &text)
{
    m_result->setText(text);
    m_button->setEnabled(true);
}

#include "moc_PdfExportControl.cpp"
