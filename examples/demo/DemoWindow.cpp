#include "DemoWindow.h"

#include "pages/AppsPage.h"
#include "pages/OverviewPage.h"
#include "pages/PluginsPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr QSize kWindowSize(1040, 680);
constexpr QSize kIndexRowSize(180, 40);

} // namespace

DemoWindow::DemoWindow()
    : m_index(new QListWidget)
    , m_pages(new QStackedWidget)
{
    setWindowTitle(tr("tavorin demo"));
    resize(kWindowSize);

    m_index->setFrameShape(QFrame::NoFrame);
    m_index->setFixedWidth(kIndexRowSize.width());
    m_index->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_index, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_index);
    layout->addWidget(m_pages);

    addPage(new AppsPage);
    addPage(new PluginsPage);
    addPage(new OverviewPage);
    m_index->setCurrentRow(0);
}

void DemoWindow::walk(Walkthrough &walkthrough)
{
    for (int row = 0; row < m_pages->count(); ++row) {
        m_index->setCurrentRow(row);
        static_cast<Page *>(m_pages->currentWidget())->walk(walkthrough);
    }
}

void DemoWindow::addPage(Page *page)
{
    m_pages->addWidget(page);
    auto *entry = new QListWidgetItem(page->windowTitle(), m_index);
    entry->setSizeHint(kIndexRowSize);
}

#include "moc_DemoWindow.cpp"
