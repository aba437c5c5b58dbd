#include "KPayTypeRequest_p.h"
#include "KxJSApiOpenSDKHandler_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/runtime/json/ScriptText.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <jsoncpp/json/reader.h>

#include <memory>
#include <optional>

namespace {

constexpr char kLogTag[] = "tavorin";
constexpr char kTemplateStoreDepartment[] = "tamlo";

constexpr int kPayDialogWidth = 780;
constexpr int kPayDialogHeight = 500;
constexpr int kPayDialogShadow = 20;

/// The JSON value that all of `text` is, also a bare number or string; nothing for anything else.
std::optional<Json::Value> jsonOf(const QString &text)
{
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    const QByteArray utf8 = text.toUtf8();
    Json::Value value;
    try {
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(utf8.constData(), utf8.constData() + utf8.size(), &value, nullptr))
            return value;
    } catch (const std::exception &) {
        // jsoncpp throws on deep nesting.
    }
    return std::nullopt;
}

void openTemplateStorePage(const KxWebViewAsynJSObject &opener, QWidget *parent, const QString &address)
{
    auto *dialog =
        new tavorin::KxTamloUnifyPayDlg(parent, kPayDialogWidth, kPayDialogHeight, true, true, kPayDialogShadow);
    // Its page is trusted no more than the one that opened it.
    dialog->setSecurityLevel(opener.getSecurityLevel());
    dialog->showWindow(address);
}

} // namespace

void KxJSApiOpenSDKHandler_Pay::purchase(KxWebViewJSContext &context)
{
    // Neither the order service nor a pay page has an address then, so the purchase cannot start. The page is not
    // answered before a membership change, so the log is where the host learns why nothing opened.
    if (tavorin::jsbridge::pay::host().isEmpty()) {
        tavorin::logWarning(kLogTag,
                            QStringLiteral("A purchase opens no pay window: the deployment names no pay host"));
        return;
    }
    const QString orderId =
        tavorin::jsbridge::paramsOf(context).value(QStringLiteral("params")).toMap().value("order_id").toString();

    // The query waits in an event loop, in which the page may close and delete this object.
    const QPointer<KxJSApiOpenSDKHandler_Pay> alive(this);
    KPayTypeRequest query;
    // Then the answer has nobody to go to, and the wait ends at once.
    connect(this, &QObject::destroyed, &query, &KPayTypeRequest::finished);
    const QByteArray department = query.request(orderId);
    KxWebViewContainer *view = alive ? container() : nullptr;
    if (!view || !jsObject())
        return;

    if (department == kTemplateStoreDepartment) {
        openTemplateStorePage(*jsObject(), view->getWebView(),
                              tavorin::jsbridge::pay::templateStorePageAddress(orderId));
    } else if (KCloudSvrProxy *cloud = tavorin::hostCloudService()) {
        cloud->showPayWindow({}, tavorin::jsbridge::pay::cloudPageAddress(orderId), false, view->getWebView());
        // The host's window may be modal.
        if (!alive)
            return;
    }
    m_pending.push_back(context);
}

void KxJSApiOpenSDKHandler_Pay::onUpdateVipInfo(const QMap<QString, QString> &info)
{
    if (m_pending.empty())
        return;
    Json::Value event(Json::objectValue);
    event["state"] = "ok";
    for (auto it = info.begin(); it != info.end(); ++it)
        event[it.key().toStdString()] = jsonOf(it.value()).value_or(Json::Value(it.value().toStdString()));

    const KxWebViewJSContext purchase = m_pending.front();
    m_pending.pop_front();
    KxWebViewContainer *view = container();
    if (!view)
        return;
    QString script = QStringLiteral("window.qpxEventHandler.callback(");
    tavorin::appendScriptStringLiteral(script, tavorin::jsbridge::paramsOf(purchase).value("callBackName").toString());
    script += u',';
    tavorin::appendScriptStringLiteral(script, JsonHelper::jsonSerialize(event));
    script += QStringLiteral(");");
    view->executeJavaScript(script);
}
