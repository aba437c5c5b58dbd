/*
 * Builds the demo's window, a column of buttons beside a stack of pages, and drives it for the
 * unattended runs. A page's position in the stack is also the id of its button, so a click on the
 * button, by the user or by a walk, selects the page. The walks click through the pages and let
 * them try themselves, or take screenshots and check what is shown. Troubles from the skin and the
 * configuration meet in tellOfTrouble(), which shows them above the pages and logs them.
 */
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
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

#include <cstdlib>

namespace {

// These sizes and margins are meant for a scale of 1, and pass through KLiteStyle's scaling before
// use.
constexpr QSize kWindowSize(1000, 620);
constexpr int kIndexWidth = 170;
constexpr QMargins kIndexMargins(12, 16, 12, 16);
constexpr QMargins kTroubleMargins(16, 10, 16, 10);
// The notice of a damaged installation has colours of its own: the skin's may be what is damaged.
const QColor kTroubleGround(0xfd, 0xf0, 0xc8);
const QColor kTroubleText(0x3d, 0x2e, 0x00);
// What the demo's own lines about a damaged installation begin with on the standard error.
constexpr char kTroublePrefix[] = "demo:";
// The least difference in lightness between a text and its ground that the unattended run takes as readable.
constexpr int kReadableContrast = 100;

// Lightness runs from 0 to 255. Black on a grey of 128 differs by 128 and passes; a grey of 128 on
// one of 200 differs by 72 and fails.
bool isReadable(const QPalette &palette, QPalette::ColorRole text, QPalette::ColorRole ground)
{
    return std::abs(palette.color(text).lightness() - palette.color(ground).lightness()) >= kReadableContrast;
}

} // namespace

// The index layout, the stack and the notice are made without a parent; the layouts put together
// below take them into the window, which then owns them. The skin is not owned, and has to outlive
// the window's use of it.
DemoWindow::DemoWindow(DemoSkin *skin)
    : m_skin(skin)
    , m_index(new QVBoxLayout)
    , m_indexButtons(new QButtonGroup(this))
    , m_pages(new QStackedWidget)
    , m_troubles(new QLabel)
{
    setWindowTitle(tr("tavorin demo"));
    resize(KLiteStyle::dpiScaledSize(kWindowSize));

    auto *sidebar = new QWidget;
    // The ground comes from the palette, so the column follows the skin. The role shows because
    // the next line turns the filling on.
    sidebar->setBackgroundRole(QPalette::Base);
    sidebar->setAutoFillBackground(true);
    sidebar->setFixedWidth(static_cast<int>(KLiteStyle::dpiScaled(kIndexWidth)));
    sidebar->setLayout(m_index);
    m_index->setContentsMargins(KLiteStyle::dpiScaledMargins(kIndexMargins));

    m_troubles->setWordWrap(true);
    m_troubles->setContentsMargins(KLiteStyle::dpiScaledMargins(kTroubleMargins));
    m_troubles->setAutoFillBackground(true);
    // Changes a copy of the label's palette and sets it back, so these two colours stay when the
    // application's palette changes.
    QPalette troubleColours = m_troubles->palette();
    troubleColours.setColor(QPalette::Window, kTroubleGround);
    troubleColours.setColor(QPalette::WindowText, kTroubleText);
    m_troubles->setPalette(troubleColours);
    m_troubles->hide();
    auto *content = new QVBoxLayout;
    content->setContentsMargins({});
    content->setSpacing(0);
    content->addWidget(m_troubles);
    content->addWidget(m_pages);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(sidebar);
    layout->addLayout(content);

    addPage(new AppsPage);
    m_pluginsPage = new PluginsPage;
    addPage(m_pluginsPage);
    addPage(new WebWidgetsPage);
    addPage(new NamespacesPage);
    m_skinsPage = new SkinsPage(skin);
    addPage(m_skinsPage);
    // The count before the page is added is the number that the page will get: five pages come
    // before the gallery, so it is 5, and the file dialog's page is 6. Keep each of these lines
    // directly above its addPage().
    m_galleryNumber = m_pages->count();
    addPage(new GalleryPage(skin));
    m_fileDialogNumber = m_pages->count();
    addPage(new FileDialogPage);
    m_overviewPage = new OverviewPage;
    addPage(m_overviewPage);
    // Takes up the free height below the buttons. A page added after this would have its button at
    // the bottom of the column.
    m_index->addStretch();

    // Connected before the first click, which checks the first button and selects its page by the
    // same path as a user's click.
    connect(m_indexButtons, &QButtonGroup::idClicked, m_pages, &QStackedWidget::setCurrentIndex);
    m_indexButtons->button(0)->click();

    // The shipped configuration always names the edition.
    if (zrt::product::versionName().isEmpty()) {
        tellOfTrouble(tr("The configuration in %1 cannot be read: the demo does not know its edition, and what the "
                         "configuration sets up is missing.")
                          .arg(QDir::toNativeSeparators(zrt::dirs::officeConfigs())));
    }
    // The skin was built before the window, so its first troubles are read from the list. The
    // connection follows the loop, so none of them is shown twice.
    for (const QString &trouble : skin->troubles())
        tellOfTrouble(trouble);
    connect(skin, &DemoSkin::troubleFound, this, &DemoWindow::tellOfTrouble);
}

// The pages try themselves in the skin that is in force, and the second round starts after the
// switch to the dark one. That skin is still chosen when the walk ends.
void DemoWindow::walk(Walkthrough &walkthrough)
{
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        // The cast holds because addPage(), which takes a Page, is what fills the stack.
        static_cast<Page *>(m_pages->currentWidget())->walk(walkthrough);
    }

    m_skin->choose(DemoSkin::kDark);
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        // A web page takes up the new colours in its own time, so the picture waits for them; for
        // other pages the cast gives null. Pictures count from 1: page 0 is "dark-1".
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

void DemoWindow::walkDamaged(Walkthrough &walkthrough, const QString &damage)
{
    for (int number = 0; number < m_pages->count(); ++number) {
        m_indexButtons->button(number)->click();
        walkthrough.screenshot(QStringLiteral("damaged-%1-%2").arg(damage).arg(number + 1), this);
    }
    // A damaged skin shows only once it is chosen.
    m_indexButtons->button(m_pages->indexOf(m_skinsPage))->click();
    m_skinsPage->walkChoice(walkthrough);
    walkthrough.screenshot(QStringLiteral("damaged-%1-skins").arg(damage), this);

    // A widget counts as visible only while its window is shown, so the window has to be on the
    // screen for this walk.
    walkthrough.expect("the user is told what is wrong", m_troubles->isVisible() && !m_troubles->text().isEmpty());
    // The window sets no palette of its own, so these are the application's colours as DemoSkin
    // last set them.
    const QPalette &colours = palette();
    walkthrough.expect("the window's texts stand out from their grounds",
                       isReadable(colours, QPalette::WindowText, QPalette::Window)
                           && isReadable(colours, QPalette::Text, QPalette::Base)
                           && isReadable(colours, QPalette::ButtonText, QPalette::Button));
}

bool DemoWindow::walkLanguageChange(Walkthrough &walkthrough, bool afterRestart)
{
    m_indexButtons->button(m_pages->indexOf(m_overviewPage))->click();
    return m_overviewPage->walkLanguageChange(walkthrough, afterRestart);
}

void DemoWindow::walkFullDisk(Walkthrough &walkthrough)
{
    m_indexButtons->button(m_pages->indexOf(m_pluginsPage))->click();
    m_pluginsPage->walkFullDisk(walkthrough);
}

bool DemoWindow::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    // Asks the pages in their order and stops at the first that takes the work, which stays on
    // view. If none does, the last page is left showing.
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

void DemoWindow::tellOfTrouble(const QString &trouble)
{
    qWarning().noquote() << kTroublePrefix << trouble;
    KxLoggerLite::writeWarning(L"demo", trouble.toStdWString());
    // Troubles gather one to a line; the first has no line break before it. The notice stays up
    // once shown.
    m_troubles->setText(m_troubles->text().isEmpty() ? trouble : m_troubles->text() + u'\n' + trouble);
    m_troubles->show();
}

void DemoWindow::addPage(Page *page)
{
    auto *button = new ThemedButton(page->windowTitle(), "FlatButton");
    button->setCheckable(true);
    m_index->addWidget(button);
    // addWidget() returns the page's position, which becomes the button's id. The connection to
    // setCurrentIndex() relies on the two being equal.
    m_indexButtons->addButton(button, m_pages->addWidget(page));
}

#include "moc_DemoWindow.cpp"
