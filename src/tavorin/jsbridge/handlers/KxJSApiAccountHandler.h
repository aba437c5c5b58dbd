#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.account": a page logs in to the cloud service and out, and asks who is logged in.
///
/// Changes are told by the events "event.account.login" and "event.account.logout". Only pages of security level 0 get
/// the session key, "qpxsid", and "extrainfo". Without KCoreApplication::cloudService() nothing is done or answered.
class TAVORIN_EXPORT KxJSApiAccountHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// Events come only from a cloud service that the host has by now.
    KxJSApiAccountHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// Takes "adType", "source" and the object "extraParams", all optional.
    virtual void login(KxWebViewJSContext &context);
    /// Logs the cloud account out; nothing without a cloud service.
    virtual void logout(KxWebViewJSContext &context);
    /// Answers "isLogined", and if so "userId", "userName" and "qpxsid".
    virtual void checkLoginState(KxWebViewJSContext &context);
    /// Answers "userId", "userName", "avatar" (a PNG in Base64), "isCompanyAccount", "qpxsid", and in "extrainfo" the
    /// whole login record as texts.
    virtual void getUserInfo(KxWebViewJSContext &context);

private Q_SLOTS:
    void onLoginStatusChanged();
    void onLoginDisconnected();

private:
    [[nodiscard]] bool isTrusted() const;
};
