#pragma once

#include "pages/Page.h"

class PdfExportControl;
class QComboBox;
class QFormLayout;
class QLabel;

/// What a process knows once its application object exists: product facts, folders and languages. And a document
/// to export to PDF.
class OverviewPage : public Page
{
    Q_OBJECT

public:
    OverviewPage();

    void walk(Walkthrough &walkthrough) override;

private:
    void addProduct();
    void addFolders();
    void addLanguages();
    void addDocuments();

    void addSection(const QString &heading);
    void addRow(const QString &name, QWidget *field);
    QLabel *addRow(const QString &name, const QString &value);
    void addFolderRow(const QString &name, const QString &folder);

    QFormLayout *m_section = nullptr;
    QLabel *m_edition = nullptr;
    QLabel *m_installationSize = nullptr;
    QComboBox *m_language = nullptr;
    PdfExportControl *m_pdfExport = nullptr;
};
