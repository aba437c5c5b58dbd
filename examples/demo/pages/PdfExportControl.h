#pragma once

#include <QWidget>

class QLabel;
class ThemedButton;
class Walkthrough;

/// A button that exports a sample document to PDF through the sample worker, and the place where the PDF went.
class PdfExportControl : public QWidget
{
    Q_OBJECT

public:
    PdfExportControl();

    /// Exports, and checks that a PDF has come out.
    void walk(Walkthrough &walkthrough);

private:
    void exportDocument();
    void showEnd(const QString &text);

    ThemedButton *m_button;
    QLabel *m_result;
    QString m_pdfPath;
};
