#pragma once

#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <QMap>

#include <deque>

/// The parts of "common.opensdk". Only its method "call" reaches them: they are no namespaces of the handler tree.
class KxJSApiOpenSDKHandler_Base : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// Follows the membership changes of a cloud service that the host has by now.
    KxJSApiOpenSDKHandler_Base(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// The facts of the user's new membership, each as text. Does nothing here.
    virtual void onUpdateVipInfo(const QMap<QString, QString> &info);

private Q_SLOTS:
    void onVipInfoChanged(const QVariantMap &info);
};

class KxJSApiOpenSDKHandler_Account : public KxJSApiOpenSDKHandler_Base
{
    Q_OBJECT

public:
    using KxJSApiOpenSDKHandler_Base::KxJSApiOpenSDKHandler_Base;

public Q_SLOTS:
    void login(KxWebViewJSContext &context);
    void logout(KxWebViewJSContext &context);
};

class KxJSApiOpenSDKHandler_Pay : public KxJSApiOpenSDKHandler_Base
{
    Q_OBJECT

public:
    using KxJSApiOpenSDKHandler_Base::KxJSApiOpenSDKHandler_Base;

public Q_SLOTS:
    /// Takes "order_id" from the inner "params", and "callBackName".
    void purchase(KxWebViewJSContext &context);
    /// Answers the oldest purchase that waits.
    void onUpdateVipInfo(const QMap<QString, QString> &info) override;

private:
    /// The purchases that wait for a change of the membership, oldest first.
    std::deque<KxWebViewJSContext> m_pending;
};
