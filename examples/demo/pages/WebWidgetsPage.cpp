/*
 * Opens a web dialog, a web window and the dialog that waits for the Chromium core, each from a
 * button of its own. The web dialog and window load the same local page, whose address carries the
 * look and the language. walk calls the same open functions, polls the loaded address until the
 * expected page is there, and closes what it opened. Since windows may delete themselves on
 * closing, walk holds them in QPointers and tests these again after each wait. The outcome label
 * links waitForCore to walk: it is empty while the core's dialog is open and filled when that
 * ends.
 */
#include "WebWidgetsPage.h"

#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KCefLoadingProgressDlg.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>
#include <tavorin/webview/widgets/KxCommonWebWindow.h>
#include <tavorin/webview/widgets/KxUtilWebWidget.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr QSize kDialogSize(480, 300);
constexpr QSize kWindowSize(640, 420);
constexpr int kShadowThickness = 10;

/// The page of the dialogs and windows, in the user's language and in the look of the skin that `owner` shows.
QString dialogPage(const QWidget *owner)
{
    // A window colour darker than its text means a dark look. With a language of "en_US" the
    // address ends in "dialog.html?dark#en_US" in the dark and in "dialog.html#en_US" otherwise.
    const QPalette &colors = owner->palette();
    const bool isDark = colors.window().color().lightness() < colors.windowText().color().lightness();
    return QStringLiteral("qrc:/demo/web/dialog.html%1#%2")
        .arg(isDark ? QStringLiteral("?dark") : QString(), zrt::i18n::language());
}

// A top-level web window that deletes itself when closed, so a pointer to it must not be used
// after that without a QPointer.
class WebWindow : public tavorin::KxCommonWebWindow
{
public:
    WebWindow()
        : KxCommonWebWindow(nullptr, false, true, kShadowThickness)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        resize(KLiteStyle::dpiScaledSize(kWindowSize));
        setEscKeyClose(true);
    }

protected:
    // The same factory that openDialog hands to the dialog, so the page finds the same kind of
    // object in both.
    tavorin::KxCommonJsApi *initJsObject() override { return DemoRoot::make(webViewContainer()); }
};

// Finds a visible top-level window by its type, or null when there is none. walk needs it for the
// utility window, which a page's script opens, so that no pointer to it is returned.
template<typename Window>
Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Compares only the file name, so the query and the fragment of dialogPage do not matter. A null
// widget or a missing view counts as not showing the page, which lets walk keep polling after a
// window has gone.
bool showsPage(const tavorin::KxCommonWebWidget *widget, const QString &fileName)
{
    return widget && widget->webViewContainer()
        && widget->webViewContainer()->getMainFrameLoadedUrl().fileName() == fileName;
}

} // namespace

WebWidgetsPage::WebWidgetsPage()
    : Page(tr("Web widgets"),
           tr("Frameless web dialogs and windows that their pages drag, size and close, with local pages for a failed "
              "load, and the dialog that waits for the Chromium core."))
    , m_coreButton(new ThemedButton(tr("Load the Chromium core")))
    , m_coreOutcome(new QLabel)
{
    QAbstractButton *dialogButton = new ThemedButton(tr("Open a web dialog"), "AccentButton");
    QAbstractButton *windowButton = new ThemedButton(tr("Open a web window"));
    auto *row = new QHBoxLayout;
    for (QAbstractButton *button : {dialogButton, windowButton, m_coreButton})
        row->addWidget(button);
    row->addStretch();
    column()->addLayout(row);
    m_coreOutcome->setWordWrap(true);
    column()->addWidget(m_coreOutcome);
    column()->addStretch();

    connect(dialogButton, &QAbstractButton::clicked, this, &WebWidgetsPage::openDialog);
    connect(windowButton, &QAbstractButton::clicked, this, &WebWidgetsPage::openWindow);
    connect(m_coreButton, &QAbstractButton::clicked, this, &WebWidgetsPage::waitForCore);
}

// The button's click drops the returned pointer; walk keeps it in a QPointer.
tavorin::KxCommonWebDialog *WebWidgetsPage::openDialog()
{
    auto *dialog = new tavorin::KxCommonWebDialog(&DemoRoot::make, window(), kDialogSize.width(), kDialogSize.height(),
                                                  true, true, kShadowThickness);
    dialog->init(dialogPage(this), {{"opener", "demo"}});
    dialog->showWindow();
    return dialog;
}

tavorin::KxCommonWebWindow *WebWidgetsPage::openWindow()
{
    auto *webWindow = new WebWindow;
    // The suffix lands in the fragment, as in "#en_US/window", so the same file is loaded and its
    // script can tell the two uses apart.
    webWindow->init(dialogPage(this) + QStringLiteral("/window"));
    webWindow->show();
    return webWindow;
}

void WebWidgetsPage::waitForCore()
{
    // The dialog closes by itself once the core is ready, which may be at once: the page says how it ended.
    auto *dialog = new KCefLoadingProgressDlg(window());
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        m_coreOutcome->setText(result == QDialog::Accepted
                                   ? tr("The Chromium core is ready: the web pages of the demo run in it.")
                                   : tr("The Chromium core is not ready: its dialog was closed before it had loaded."));
        m_coreButton->setEnabled(true);
        // Deleted later because this handler still runs inside the dialog's own signal.
        dialog->deleteLater();
    });
    // The label and the button are set before open(), because the dialog may finish at once: done
    // afterwards, this would wipe the outcome and leave the button disabled.
    m_coreOutcome->clear();
    m_coreButton->setEnabled(false);
    dialog->open();
}

void WebWidgetsPage::walk(Walkthrough &walkthrough)
{
    const QPointer<tavorin::KxCommonWebDialog> dialog = openDialog();
    if (walkthrough.await("the web dialog shows its page", [&] { return showsPage(dialog, "dialog.html"); }))
        walkthrough.screenshotOnScreen("web-dialog", dialog);
    if (dialog) {
        dialog->webViewContainer()->executeJavaScript("document.getElementById('utility').click()");
        KxUtilWebWidget *utility = nullptr;
        if (walkthrough.await("the dialog's page opens a utility window", [&] {
                // Looked up again at each poll, as the window appears some time after the script's
                // click.
                utility = shownWindow<KxUtilWebWidget>();
                return utility && showsPage(utility->findChild<tavorin::KxCommonWebWidget *>(), "dialog.html");
            }))
            walkthrough.screenshotOnScreen("web-utility", utility);
        // The window may be open even though its page never came, so it is closed whether or not
        // the wait succeeded.
        if (utility)
            utility->close();
    }
    if (dialog) {
        dialog->reload("qrc:/demo/web/missing.html");
        if (walkthrough.await("a missing page ends on the error page",
                              [&] { return showsPage(dialog, "error-net.html"); }))
            walkthrough.screenshotOnScreen("web-error", dialog);
    }
    if (dialog)
        dialog->close();
    // Deleted and merely hidden both count as closed.
    walkthrough.await("the dialog closes", [&] { return !dialog || !dialog->isVisible(); });

    const QPointer<tavorin::KxCommonWebWindow> webWindow = openWindow();
    if (walkthrough.await("the web window shows its page", [&] { return showsPage(webWindow, "dialog.html"); }))
        walkthrough.screenshotOnScreen("web-window", webWindow);
    if (webWindow)
        webWindow->close();
    walkthrough.await("the web window closes", [&] { return !webWindow || !webWindow->isVisible(); });

    // The dialog moves on its own until the plug-ins report, or turns to its error when the list has none of them.
    auto *core = new KCefLoadingProgressDlg(window());
    core->setAttribute(Qt::WA_DeleteOnClose);
    core->show();
    const QPointer<KCefLoadingProgressDlg> alive(core);
    // The title is kept from the start because a change of it is how the error is recognised: a
    // bar at 0 under the same title means keep waiting.
    const QString loading = core->windowTitle();
    if (walkthrough.await("the core's dialog shows progress or its error", [&] {
            const auto *bar = alive ? alive->findChild<QProgressBar *>() : nullptr;
            return bar && (bar->value() > 0 || alive->windowTitle() != loading);
        }))
        walkthrough.screenshotOnScreen("cef-loading", core);
    // The dialog deletes itself on closing, so it is reached through the QPointer and not through
    // core.
    if (alive)
        alive->close();

    m_coreButton->click();
    if (walkthrough.await("the page tells whether the Chromium core is ready",
                          [this] { return !m_coreOutcome->text().isEmpty(); }))
        walkthrough.screenshot("web-widgets", this);
    // If no outcome came, the dialog from the click is still open; closing it runs the handler in
    // waitForCore, which enables the button again.
    for (auto *left : window()->findChildren<KCefLoadingProgressDlg *>())
        left->close();
}
