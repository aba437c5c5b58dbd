#pragma once

#include <QWidget>

#include <functional>

class DemoSkin;
class OverviewPage;
class Page;
class PluginsPage;
class SkinsPage;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class Walkthrough;

/// The list of the demo's pages, and the chosen page beside it.
class DemoWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DemoWindow(DemoSkin *skin);

    /// Shows each page in turn and lets it try itself, and then shows each in the dark skin.
    void walk(Walkthrough &walkthrough);
    /// Shows the gallery and lets it try itself, for a look at the kit alone.
    void walkGallery(Walkthrough &walkthrough);
    /// Shows the file dialog's page and lets it try itself.
    void walkFileDialog(Walkthrough &walkthrough);
    /// Shows each page of an installation that is damaged, named `damage` in the screenshots, and checks that it is
    /// readable, that the skin's buttons show the skin in force and that the user is told what is wrong.
    void walkDamaged(Walkthrough &walkthrough, const QString &damage);
    /// Before the restart: logs in to the cloud and changes the language, which asks for the restart, and answers
    /// whether it did. After the restart: checks that the login is kept, and answers false.
    bool walkLanguageChange(Walkthrough &walkthrough, bool afterRestart);
    /// Installs a plug-in on a disk without room for it, and checks that the plug-ins' page says so.
    void walkFullDisk(Walkthrough &walkthrough);
    /// Starts the long work named `work` on the page that has it, and calls `whileBusy` once the work is under way.
    /// Answers whether a page has that work.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addPage(Page *page);
    /// Tells the user, above the pages, and the log and the standard error of what is wrong with the installation.
    void tellOfTrouble(const QString &trouble);

    DemoSkin *const m_skin;
    QVBoxLayout *const m_index;
    QButtonGroup *const m_indexButtons;
    QStackedWidget *const m_pages;
    QLabel *const m_troubles;
    SkinsPage *m_skinsPage = nullptr;
    OverviewPage *m_overviewPage = nullptr;
    PluginsPage *m_pluginsPage = nullptr;
    int m_galleryNumber = 0;
    int m_fileDialogNumber = 0;
};
