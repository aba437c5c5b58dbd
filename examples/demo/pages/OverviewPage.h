#pragma once

#include "pages/Page.h"

class PdfExportControl;
class KCloudSvrProxy;
class QComboBox;
class QFormLayout;
class QLabel;
class ThemedButton;

/// What a process knows once its application object exists: product facts, folders, languages and the cloud
/// account. And a document to export to PDF.
class OverviewPage : public Page
{
    Q_OBJECT

public:
    OverviewPage();

    void walk(Walkthrough &walkthrough) override;
    /// Before the restart: logs in to the cloud and chooses the other language, which asks for the restart, and
    /// answers whether it did. After it: checks that the login is kept, and answers false.
    bool walkLanguageChange(Walkthrough &walkthrough, bool afterRestart);

private:
    void addProduct();
    void addFolders();
    void addLanguages();
    void addDocuments();
    void addAccount();
    void showAccount();
    void walkAccount(Walkthrough &walkthrough);
    void walkBackupCentre(Walkthrough &walkthrough);

    void addSection(const QString &heading);
    void addRow(const QString &name, QWidget *field);
    QLabel *addRow(const QString &name, const QString &value);
    void addFolderRow(const QString &name, const QString &folder);

    QFormLayout *m_section = nullptr;
    QLabel *m_edition = nullptr;
    QLabel *m_installationSize = nullptr;
    QComboBox *m_language = nullptr;
    PdfExportControl *m_pdfExport = nullptr;
    KCloudSvrProxy *m_cloud = nullptr;
    QLabel *m_account = nullptr;
    ThemedButton *m_logIn = nullptr;
    ThemedButton *m_logOut = nullptr;
};
