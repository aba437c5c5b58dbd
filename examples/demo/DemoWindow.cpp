#include "DemoWindow.h"

#include "DemoSkin.h"
#include "ThemedButton.h"
#include "Walkthrough.h"
#include "pages/AppsPage.h"
#include "pages/FileDialogPage.h"
#include "pages/GalleryPage.h"
#include "pages/NamespacesPage.h"
#include "pages/OverviewPage.h"
#include "pages/PluginsPage.h"
#include "pages/SkinsPage.h"
#include "pages/WebPage.h"
#include "pages/WebWidgetsPage.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/pluginpkg/script/KxRubyEnv.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QStackedWidget>

namespace {

constexpr QSize kWindowSize(1000, 620);
constexpr int kIndexWidth = 170;
constexpr QMargins kIndexMargins(12, 16, 12, 16);

} // namespace

DemoWindow::DemoWindow(DemoSkin *skin)
    : m_skin(skin)
    , m_index(new QVBoxLayout)
    , m_indexButtons(new QButtonGroup(this))
    , m_pages(new QStackedWidget)
{
    setWindowTitle(tr("tavorin demo"));
    resize(KLiteStyle::dpiScaledSize(kWindowSize));

    auto *sidebar = new QWidget;
    sidebar->setBackgroundRole(QPalette::Base);
    sidebar->setAutoFillBackground(true);
    sidebar->setFixedWidth(static_cast<int>(KLiteStyle::dpiScaled(kIndexWidth)));
    sidebar->setLayout(m_index);
    m_index->setContentsMargins(KLiteStyle::dpiScaledMargins(kIndexMargins));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(sidebar);
    layout->addWidget(m_pages);

    addPage(new AppsPage);
    addPage(new PluginsPage);
    addPage(new WebWidgetsPage);
    addPage(new NamespacesPage);
    addPage(new SkinsPage(skin));
    m_galleryNumber = m_pages->count();
    addPage(new GalleryPage(skin));
    m_fileDialogNumber = m_pages->count();
    addPage(new FileDialogPage);
    addPage(new OverviewPage);
    m_index->addStretch();

    connect(m_indexButtons, &QButtonGroup::idClicked, m_pages, &QStackedWidget::setCurrentIndex);
    m_indexButtons->button(0)->click();
}

void DemoWindow::walk(Walkthrough &walkthrough)
{
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        static_cast<Page *>(m_pages->currentWidget())->walk(walkthrough);
    }

    m_skin->choose(DemoSkin::kDark);
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        if (const auto *web = qobject_cast<WebPage *>(m_pages->currentWidget()))
            walkthrough.await(web->windowTitle() + " turns dark", [web] { return web->showsItsPalette(); });
        walkthrough.screenshot(QStringLiteral("dark-%1").arg(number + 1), this);
    }
}

void DemoWindow::walkGallery(Walkthrough &walkthrough)
{
    m_indexButtons->button(m_galleryNumber)->click();
    static_cast<Page *>(m_pages->currentWidget())->walk(walkthrough);
}

void DemoWindow::walkFileDialog(Walkthrough &walkthrough)
{
    m_indexButtons->button(m_fileDialogNumber)->click();
    static_cast<Page *>(m_pages->currentWidget())->walk(walkthrough);
}

bool DemoWindow::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        if (static_cast<Page *>(m_pages->currentWidget())->startWork(walkthrough, work, whileBusy))
            return true;
    }
    return false;
}

void DemoWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window quits the demo, which a script that runs meanwhile would hold until it ended.
    KxRubyEnv::requestInterruption();
    QWidget::closeEvent(event);
}

void DemoWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KDrawHelper::drawBackGround(&painter, rect(), "Window", nullptr);
}

void DemoWindow::addPage(Page *page)
{
    auto *button = new ThemedButton(page->windowTitle(), "FlatButton");
    button->setCheckable(true);
    m_index->addWidget(button);
    m_indexButtons->addButton(button, m_pages->addWidget(page));
}

#include "moc_DemoWindow.cpp"
