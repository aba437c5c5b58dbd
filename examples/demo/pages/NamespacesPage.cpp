#include "NamespacesPage.h"

#include "Walkthrough.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QDir>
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
    "common.file/write",
    "common.file/open",
    "common.ini/setValues",
    "common.ini/getValues",
};

/// A point of the page's coloured header.
constexpr QPoint kHeaderPoint(8, 8);

} // namespace

NamespacesPage::NamespacesPage()
    : WebPage(tr("Bridge"))
{
    // "common.file" takes the paths as the page gives them: the page writes into a folder of the demo's own.
    const QString folder = QDir::temp().filePath(QStringLiteral("tavorin-demo"));
    QDir().mkpath(folder);
    QUrl url(QStringLiteral("qrc:/demo/web/namespaces.html"));
    url.setQuery(QUrlQuery{{QStringLiteral("folder"), folder}});
    url.setFragment(zrt::i18n::language());
    web()->createBrowser(url.toString(), KxWebViewLinkClickPolicy::Follow, KxWebViewCustomHeaderPolicy::None);
}

void NamespacesPage::walk(Walkthrough &walkthrough)
{
    if (!walkthrough.await("the page lists the namespaces", [&] { return web()->property("ready").toBool(); }))
        return;
    for (const char *press : kPresses) {
        const QStringList parts = QString::fromLatin1(press).split(u'/');
        web()->executeJavaScript(
            QStringLiteral(R"(Array.from(document.getElementById("%1").querySelectorAll("button")))"
                           R"(.find(button => button.textContent == "%2").click())")
                .arg(parts[0], parts[1]));
    }
    const QString last = QString::fromLatin1(std::end(kPresses)[-1]).replace(u'/', u'.');
    if (!walkthrough.await("every method that answers has answered",
                           [&] { return web()->property("lastAnswer").toString() == last; }))
        return;
    // Chromium draws a view that has just been shown a little later.
    QWidget *view = web()->getWebView();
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
    if (walkthrough.await("the page shows its last namespaces", [&] { return view->grab().toImage() != top; }))
        walkthrough.screenshot("namespaces-end", this);
}

#include "moc_NamespacesPage.cpp"
