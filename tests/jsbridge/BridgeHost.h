#pragma once

#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/jsbridge/KxWebViewJSObject.h>

/// What a host supplies to the bridge.
namespace tavorin::test {

/// A cloud service that logs in and out at once. Its session key is "secret", and its cookie tells the login's source.
class InstantCloud : public KCloudSvrProxy
{
public:
    void login(AdType, const QString &, const QString &source) override;
    void logout() override;
    bool isLogined() override { return m_account.isLogined; }
    void getUserLoginInfo(KDravoIpcLoginCache *info) override { *info = m_account; }
    void openAutoLoginUrl(const QString &url) override { autoLoginUrls.append(url); }

    QStringList autoLoginUrls;

private:
    KDravoIpcLoginCache m_account;
};

class BridgeApplication : public TestApplication
{
public:
    KCloudSvrProxy *cloudService() override { return hasCloud ? &cloud : nullptr; }

    bool hasCloud = true;
    InstantCloud cloud;
};

/// A root object with a store and some methods of its own. It notes its signals in the page's log. Its pages open
/// web dialogs of the library, whose pages have a HostRoot too.
class HostRoot : public KxCommonJsApi
{
    Q_OBJECT

public:
    explicit HostRoot(KxWebViewContainer *container);

    QWidget *newWidgetParent() override { return nullptr; }
    KxCommonWebDialog *createNewWidget(QWidget *parent, int width, int height, bool modal,
                                       bool hasCloseButton) override;

public Q_SLOTS:
    /// Answers its argument "value" as "result".
    void echo(KxWebViewJSContext &context);
    void echoLater(KxWebViewJSContext &context);
    void acknowledge(KxWebViewJSContext &context) { context.setDefaultPublishResult(true); }
    /// Writes a result and deletes this object, as a window does that is closed during a modal dialog.
    void vanish(KxWebViewJSContext &context);
    void distrust(KxWebViewJSContext &) { setSecurityLevel(KxWebViewSecurityLevel{1}); }

protected:
    QString getLocalStoragePath() const override;

private:
    void note(const QVariantList &entry);
};

class OlderRoot : public KxWebViewJSObject
{
    Q_OBJECT

public:
    using KxWebViewJSObject::KxWebViewJSObject;

public Q_SLOTS:
    void echo(KxWebViewJSContext &context) { context.result["result"] = context.getJsonValue("value").toStdString(); }
    void nothing(KxWebViewJSContext &) { }
};

} // namespace tavorin::test
