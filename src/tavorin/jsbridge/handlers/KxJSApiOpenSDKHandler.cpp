#include "KxJSApiOpenSDKHandler.h"
#include "KxJSApiOpenSDKHandler_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/PageSlots_p.h>
#include <tavorin/runtime/HostCloudService_p.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

struct KxJSApiOpenSDKHandler::Part
{
    /// A child of the namespace's object.
    KxWebViewJSApiHandler *handler;
    tavorin::jsbridge::PageSlots pageSlots;
};

namespace {

/// Objects and lists become JSON, so that the page gets them as such.
QString textOf(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
    default:
        return value.toString();
    }
}

} // namespace

KxJSApiOpenSDKHandler::KxJSApiOpenSDKHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
    m_parts.insert(QStringLiteral("account"), new Part{new KxJSApiOpenSDKHandler_Account(this, root), {}});
    m_parts.insert(QStringLiteral("pay"), new Part{new KxJSApiOpenSDKHandler_Pay(this, root), {}});
}

KxJSApiOpenSDKHandler::~KxJSApiOpenSDKHandler()
{
    qDeleteAll(m_parts);
}

void KxJSApiOpenSDKHandler::call(KxWebViewJSContext &context)
{
    const QString address = parseContextArgs(context).value(QStringLiteral("url")).toString();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    const QString path = url.path();
    Part *part = m_parts.value(url.host().toLower());
    if (!part || path.size() < 2 || !path.startsWith(u'/'))
        return;
    // The slot may run an event loop in which the page closes. Nothing here is touched after it.
    if (const QString method = path.mid(1); part->pageSlots.has(*part->handler, method))
        part->pageSlots.call(*part->handler, method, context);
}

KxJSApiOpenSDKHandler_Base::KxJSApiOpenSDKHandler_Base(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
    // The host's proxy tells membership changes by this signal, with values of any kind.
    if (const KCloudSvrProxy *cloud = tavorin::hostCloudService())
        connect(cloud, &KCloudSvrProxy::sigVipInfoChanged, this, &KxJSApiOpenSDKHandler_Base::onVipInfoChanged);
}

void KxJSApiOpenSDKHandler_Base::onUpdateVipInfo(const QMap<QString, QString> &) { }

void KxJSApiOpenSDKHandler_Base::onVipInfoChanged(const QVariantMap &info)
{
    QMap<QString, QString> texts;
    for (auto it = info.begin(); it != info.end(); ++it)
        texts.insert(it.key(), textOf(it.value()));
    onUpdateVipInfo(texts);
}

void KxJSApiOpenSDKHandler_Account::login(KxWebViewJSContext &)
{
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService())
        cloud->login(KCloudSvrProxy::Default, {}, {});
}

void KxJSApiOpenSDKHandler_Account::logout(KxWebViewJSContext &)
{
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService())
        cloud->logout();
}

#include "moc_KxJSApiOpenSDKHandler.cpp"
#include "moc_KxJSApiOpenSDKHandler_p.cpp"
