#pragma once

#include <QWidget>

#include <functional>

class DemoSkin;
class Page;
class QButtonGroup;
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
    /// Starts the long work named `work` on the page that has it, and calls `whileBusy` once the work is under way.
    /// Answers whether a page has that work.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addPage(Page *page);

    DemoSkin *const m_skin;
    QVBoxLayout *const m_index;
    QButtonGroup *const m_indexButtons;
    QStackedWidget *const m_pages;
    int m_galleryNumber = 0;
    int m_fileDialogNumber = 0;
};
