#pragma once

#include <QWidget>

class Page;
class QListWidget;
class QStackedWidget;
class Walkthrough;

/// The list of the demo's pages, and the chosen page beside it.
class DemoWindow : public QWidget
{
    Q_OBJECT

public:
    DemoWindow();

    /// Shows each page in turn and lets it try itself.
    void walk(Walkthrough &walkthrough);

private:
    void addPage(Page *page);

    QListWidget *const m_index;
    QStackedWidget *const m_pages;
};
