#include "BridgeHost.h"

#include <support/Sandbox.h>

#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <QTimer>

namespace tavorin::test {
namespace {

constexpr int kShadowThickness = 10;

KxCommonJsApi *makeHostRoot(KxWebViewContainer *container)
{
    return new HostRoot(container);
}

} // namespace

void InstantCloud::login(AdType, const QString &, const QString &source)
{
    m_account = {.isLogined = true, .userID = "42", .cookie = "from " + source, .qpxKey = "secret"};
    Q_EMIT userInfoChange(1);
}

void InstantCloud::logout()
{
    m_account = {};
    Q_EMIT sigVipInfoChanged({});
}

HostRoot::HostRoot(KxWebViewContainer *container)
    : KxCommonJsApi(container)
{
    connect(this, qOverload<>(&HostRoot::closeWindow), this, [this] { note({"closeWindow"}); });
    connect(this, qOverload<>(&HostRoot::dragWidget), this, [this] { note({"dragWidget"}); });
    connect(this, qOverload<>(&HostRoot::reload), this, [this] { note({"reload"}); });
    connect(this, &HostRoot::openHelioBrowser, this, [this](const QString &url) { note({"openHelioBrowser", url}); });
    connect(this, &HostRoot::userInfoChanged, this, [this] { note({"userInfoChanged"}); });
    connect(this, &HostRoot::windowSizeChange, this, [this](QSize size) { note({size.width(), size.height()}); });
    connect(this, qOverload<const QRect &>(&HostRoot::setDragArea), this, [this](const QRect &area) {
        note({area.x(), area.y(), area.width(), area.height()});
    });
}

KxCommonWebDialog *HostRoot::createNewWidget(QWidget *parent, int width, int height, bool modal, bool hasCloseButton)
{
    return new KxCommonWebDialog(&makeHostRoot, parent, width, height, modal, hasCloseButton, kShadowThickness);
}

void HostRoot::note(const QVariantList &entry)
{
    const QString json = JsonHelper::jsonSerialize(JsonHelper::variantToJsonValue(entry));
    webViewContainer()->executeJavaScript("log.push(" + json + u')');
}

void HostRoot::echo(KxWebViewJSContext &context)
{
    setResult(context, parseContextArgs(context).value("value"));
}

void HostRoot::echoLater(KxWebViewJSContext &context)
{
    QTimer::singleShot(0, this, [this, context]() mutable {
        echo(context);
        publishResult(context);
    });
}

void HostRoot::vanish(KxWebViewJSContext &context)
{
    echo(context);
    delete this;
}

QString HostRoot::getLocalStoragePath() const
{
    return scratchPath("store.db");
}

} // namespace tavorin::test

#include "moc_BridgeHost.cpp"
