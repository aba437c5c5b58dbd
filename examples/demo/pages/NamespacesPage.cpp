/*
 * Drives a web page of bridge methods inside the demo and checks that they answer. The constructor
 * loads the page with its settings in the URL; from then on control goes in as injected JavaScript
 * that clicks the page's buttons, and results come back as properties of the web view, which the
 * walkthrough polls. The run goes from a batch of calls to single requests, then dialogs, then
 * screenshots, and most failed waits end it early.
 */
#include "NamespacesPage.h"

#include "DemoFolders.h"
#include "Walkthrough.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <QApplication>
#include <QImage>
#include <QUrl>
#include <QUrlQuery>

namespace {

/// What the unattended run presses, in this order. Calls are served in turn, so the last one answers last.
constexpr const char *kPresses[] = {
    "common.account/checkLoginState",
    "common.event/addEventListener",
    "common.event/broadcastEvent",
    "common.globalevent/notifyAll",
    "common.plugin/getAppInfo",
    "common.webview/setClipboardData",
    "common.webview/getClipboardData",
    "common.qpxoffice/getAppInfo",
    "common.crypto/genAesKey",
    "common.util/support",
    "common.report/dataWarehouseSend",
    "common.report/dataWarehouseSendCountEvent",
    "common.opensdk/call",
    "external/localStorageSet",
    "external/localStorageGet",
    "external/getAppInfo",
    "common.file/write",
    "common.file/open",
    "common.ini/setValues",
    "common.ini/getValues",
};

/// Then these, whose answers come from the demo's server, one after the other.
constexpr const char *kRequests[] = {
    "external/httpGet",         "external/httpPost",          "external/httpDelete",
    "external/checkNetworkUrl", "common.network/httpRequest",
};

/// Then these, which open a page in a dialog that answers when its button is pressed: (method, screenshot).
constexpr std::pair<const char *, const char *> kDialogs[] = {
    {"external/navigateOnNewWidget", "bridge-new-widget"},
    {"external/openTamloUnifyPayDlg", "bridge-pay-dialog"},
    {"common.payment/openTamloUnifyPayDlg", nullptr},
};

/// What the page reports for an answer to `press`.
QString answerName(const char *press)
{
    // For example, "common.file/open" becomes "common.file.open", the form in which the page
    // reports it in "lastAnswer".
    return QString::fromLatin1(press).replace(u'/', u'.');
}

/// A point of the page's coloured header.
constexpr QPoint kHeaderPoint(8, 8);

} // namespace

NamespacesPage::NamespacesPage()
    : WebPage(tr("Bridge"))
{
    // "common.file" takes the paths as the page gives them: the page writes into a folder of the demo's own.
    const QString folder = demoScratchFolder();
    QUrl url(QStringLiteral("qrc:/demo/web/namespaces.html"));
    // The demo's loopback server, which run.py names as the plug-ins' server.
    url.setQuery(QUrlQuery{{QStringLiteral("folder"), folder},
                           {QStringLiteral("server"), zrt::product::serverUrl(QStringLiteral("PluginMgrServer"))}});
    // The language travels as the fragment, apart from the query. Both must be set before
    // createBrowser(), which gets the finished URL as a string.
    url.setFragment(zrt::i18n::language());
    web()->createBrowser(url.toString(), KxWebViewLinkClickPolicy::Follow, KxWebViewCustomHeaderPolicy::None);
}

// Expects "namespace/method" with exactly one slash: without it, parts[1] would be out of range.
void NamespacesPage::press(const char *press)
{
    // "common.ini/getValues" clicks the button labelled "getValues" inside the element with the id
    // "common.ini". The lookup goes by getElementById because a CSS selector would read the dot in
    // the id as the start of a class.
    const QStringList parts = QString::fromLatin1(press).split(u'/');
    web()->executeJavaScript(QStringLiteral(R"(Array.from(document.getElementById("%1").querySelectorAll("button")))"
                                            R"(.find(button => button.textContent == "%2").click())")
                                 .arg(parts[0], parts[1]));
}

bool NamespacesPage::hasAnswered(const char *press) const
{
    // The property holds a single name, so this is true only until another method answers. Calls
    // pressed together can therefore be awaited only through the last of them.
    return web()->property("lastAnswer").toString() == answerName(press);
}

void NamespacesPage::walk(Walkthrough &walkthrough)
{
    if (!walkthrough.await("the page lists the namespaces", [&] { return web()->property("ready").toBool(); }))
        return;
    for (const char *each : kPresses)
        press(each);
    if (!walkthrough.await("every method that answers has answered",
                           [&] { return hasAnswered(std::end(kPresses)[-1]); }))
        return;
    // Read only after the last answer, when the whole batch has been served. The text is also
    // appended to the message, so a failure shows what the page recorded.
    const QString unworking = web()->property("unworking").toString();
    walkthrough.expect("no method that the page offers answers that it does not work " + unworking,
                       unworking.isEmpty());
    for (const char *request : kRequests) {
        // One request is in flight at a time, so each wait matches its own answer and a failure
        // names the request that caused it.
        press(request);
        if (!walkthrough.await(answerName(request) + " hears from the demo's server",
                               [&] { return hasAnswered(request); }))
            return;
    }
    for (const auto &[method, screenshot] : kDialogs) {
        if (!walkDialog(walkthrough, method, screenshot))
            return;
    }

    // Chromium draws a view that has just been shown a little later.
    QWidget *view = web()->getWebView();
    // Outlives the lambda on purpose: once the wait succeeds, it holds the accepted frame, which
    // later serves as the unscrolled reference.
    QImage picture;
    const auto isDrawn = [&] {
        picture = view->grab().toImage();
        return !picture.isNull() && picture.pixelColor(kHeaderPoint) != QColor(Qt::white);
    };
    if (!walkthrough.await("the page is drawn", isDrawn))
        return;
    walkthrough.screenshot("namespaces", this);

    web()->executeJavaScript(QStringLiteral("scrollTo(0, document.body.scrollHeight)"));
    const QImage top = picture;
    // Scrolling takes effect asynchronously, so a frame that differs from the unscrolled one is
    // the sign that it has happened.
    if (walkthrough.await("the page shows its last namespaces", [&] { return view->grab().toImage() != top; }))
        walkthrough.screenshot("namespaces-end", this);
}

// Returns false as soon as a wait fails, which ends the walk. A null `screenshot` skips only the
// picture; the dialog is still answered and awaited.
bool NamespacesPage::walkDialog(Walkthrough &walkthrough, const char *method, const char *screenshot)
{
    press(method);
    const QString name = answerName(method);
    // The dialog may be deleted once it is answered; QPointer then turns null, which the last wait
    // counts as closed.
    QPointer<tavorin::KxCommonWebDialog> dialog;
    const bool isShown = walkthrough.await(name + " opens the reply page", [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *candidate = qobject_cast<tavorin::KxCommonWebDialog *>(widget);
            KxWebViewContainer *view = candidate ? candidate->webViewContainer() : nullptr;
            // A visible window is not enough: its page must be the reply page and report itself
            // ready, or the click below could come before the button exists.
            if (view && candidate->isVisible() && view->getMainFrameLoadedUrl().fileName() == u"reply.html"
                && view->property("ready").toBool())
                dialog = candidate;
        }
        return dialog != nullptr;
    });
    if (!isShown)
        return false;
    if (screenshot)
        walkthrough.screenshotOnScreen(QString::fromLatin1(screenshot), dialog);
    dialog->webViewContainer()->executeJavaScript(QStringLiteral("document.getElementById('answer').click()"));
    return walkthrough.await(name + " hears the reply page's answer", [&] { return hasAnswered(method); })
        && walkthrough.await("the reply page closes its window", [&] { return !dialog || !dialog->isVisible(); });
}

#include "moc_NamespacesPage.cpp"
