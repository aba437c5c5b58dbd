/*
 * Shows a web page of app cards and drives it unattended by running JavaScript that clicks the
 * cards' buttons. What the page has reached comes back as properties of the web view, one for each
 * app id, and the walk waits for these before it goes on. The loading and failure windows are
 * top-level windows, so they are looked up among the application's widgets, while an app's own
 * window is found below this page by its id. The order of the walk matters: the clock is cancelled
 * first and installed afterwards.
 */
#include "AppsPage.h"

#include "Walkthrough.h"

#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KAppObj.h>
#include <tavorin/app/windows/KAppLoadFailedWindow.h>
#include <tavorin/app/windows/KAppLoadingWindow.h>
#include <tavorin/i18n/I18n.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>

namespace {

/// The loading window once it shows progress.
KAppLoadingWindow *shownLoadingWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *loading = qobject_cast<KAppLoadingWindow *>(widget);
        // A window that is visible but still at 0 does not count, so that a screenshot shows some
        // progress.
        if (loading && loading->isVisible() && loading->findChild<QProgressBar *>()->value() > 0)
            return loading;
    }
    return nullptr;
}

} // namespace

AppsPage::AppsPage()
    : WebPage(tr("Apps"))
{
    // Cancel in the loading window ends an installation that the page has started: the card offers it again.
    for (KAppObj *app : KAppMgr::getInstance()->getAppListByScene({})) {
        // The id is copied into the lambda, as the signal may come long after the loop has ended.
        connect(app, &KAppObj::loadCanceled, this, [this, id = app->id()] {
            web()->executeJavaScript(QStringLiteral("installationCanceled('%1')").arg(id));
        });
    }
    // The language reaches the page as the fragment of its address, as in "index.html#" followed
    // by the language's name.
    web()->createBrowser("qrc:/demo/web/index.html#" + zrt::i18n::language(), KxWebViewLinkClickPolicy::Follow,
                         KxWebViewCustomHeaderPolicy::None);
}

void AppsPage::walk(Walkthrough &walkthrough)
{
    // They enter through the two entries of "appentryhost".
    walkApp(walkthrough, "notes");
    walkthrough.screenshot("apps", this);
    // The server holds back the second half of the clock's package the first time.
    walkCancel(walkthrough, "clock");
    // Works only after the cancellation has put the card back to "available", which walkApp()
    // waits for first.
    walkApp(walkthrough, "clock");
    walkFailure(walkthrough, "atlas");
}

void AppsPage::walkApp(Walkthrough &walkthrough, const QString &id)
{
    // For "notes" this is document.querySelector('#notes button').click().
    const QString click = QStringLiteral("document.querySelector('#%1 button').click()").arg(id);

    if (!awaitState(walkthrough, id, "available"))
        return;
    web()->executeJavaScript(click);
    if (!awaitState(walkthrough, id, "installed"))
        return;
    // The same button does both jobs: the first click installs the app, and this one, once the
    // card says "installed", opens it.
    web()->executeJavaScript(click);
    if (!walkthrough.await("the window of " + id + " opens", [&] { return findChild<QWidget *>(id); }))
        return;
    walkthrough.screenshot(id, findChild<QWidget *>(id));
    findChild<QWidget *>(id)->close();
}

void AppsPage::walkCancel(Walkthrough &walkthrough, const QString &id)
{
    KAppLoadingWindow *window = startLoading(walkthrough, id);
    if (!window)
        return;
    walkthrough.screenshot("app-loading", window);
    // Takes the first push button found in the window to be Cancel.
    window->findChild<QPushButton *>()->click();
    walkthrough.await("Cancel closes the window", [&] { return !shownLoadingWindow(); });
}

bool AppsPage::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    // The answer tells only whether the work is known. If the download does not get under way, it
    // is still true, and whileBusy is not called.
    if (work != u"download")
        return false;
    // The server holds back the second half of the clock's package the first time.
    if (startLoading(walkthrough, "clock"))
        whileBusy();
    return true;
}

KAppLoadingWindow *AppsPage::startLoading(Walkthrough &walkthrough, const QString &id)
{
    if (!awaitState(walkthrough, id, "available"))
        return nullptr;
    web()->executeJavaScript(QStringLiteral("document.querySelector('#%1 button').click()").arg(id));
    walkthrough.await("the window shows how far " + id + " has come", [] { return shownLoadingWindow(); });
    // Looked up anew, so the answer is null when the wait has ended without a window.
    return shownLoadingWindow();
}

void AppsPage::walkFailure(Walkthrough &walkthrough, const QString &id)
{
    if (!awaitState(walkthrough, id, "available"))
        return;
    web()->executeJavaScript(QStringLiteral("document.querySelector('#%1 button').click()").arg(id));
    if (!awaitState(walkthrough, id, "failed"))
        return;
    // Serves both as the condition of the wait and, afterwards, to fetch the window for the
    // screenshot.
    const auto window = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *failed = qobject_cast<KAppLoadFailedWindow *>(widget); failed && failed->isVisible())
                return failed;
        }
        return static_cast<KAppLoadFailedWindow *>(nullptr);
    };
    if (walkthrough.await("the window says that " + id + " failed to load", [&] { return window(); }))
        walkthrough.screenshot("app-load-failed", window());
}

// A card that has not reported yet has no such property; that reads as an empty string and matches
// none of the states waited for.
bool AppsPage::awaitState(Walkthrough &walkthrough, const QString &id, const QString &state)
{
    // The page reports each card's state as a property of its view.
    return walkthrough.await(QStringLiteral("the page shows %1 as %2").arg(id, state),
                             [&] { return web()->property(qPrintable(id)).toString() == state; });
}

#include "moc_AppsPage.cpp"
