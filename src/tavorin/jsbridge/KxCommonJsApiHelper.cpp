#include "KxCommonJsApiHelper.h"

#include "KxCommonJsApi.h"

#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>

namespace tavorin {

KxCommonJsApiHelper::KxCommonJsApiHelper() = default;
KxCommonJsApiHelper::~KxCommonJsApiHelper() = default;
KxCommonJsApiHelper::KxCommonJsApiHelper(const KxCommonJsApiHelper &other) = default;
KxCommonJsApiHelper &KxCommonJsApiHelper::operator=(const KxCommonJsApiHelper &other) = default;

void KxCommonJsApiHelper::addApi(KxCommonJsApi *api)
{
    if (!m_apis.contains(api))
        m_apis.append(api);
}

void KxCommonJsApiHelper::removeApi(KxCommonJsApi *api)
{
    m_apis.removeOne(api);
}

int KxCommonJsApiHelper::count() const
{
    return int(m_apis.size());
}

KxCommonJsApi *KxCommonJsApiHelper::item(int index) const
{
    return m_apis.value(index);
}

void KxCommonJsApiHelper::boardcastCustomMessage(KxCommonJsApi *sender, KxWebViewJSContext &context)
{
    const QVariantMap arguments = KxCommonJsApi::parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    // The name runs as script in the other pages.
    const QString function = arguments.value("msgProc").toString();
    if (!jsbridge::isCallbackName(function))
        return;
    const QString text = ConvertJsonHelper::convertVariantToString(arguments.value("msgProcArgs"));
    // A page can show an alert when it is called, and a window can close in its event loop.
    QList<QPointer<KxCommonJsApi>> receivers;
    for (KxCommonJsApi *api : std::as_const(m_apis)) {
        if (api && api != sender)
            receivers.append(api);
    }
    for (const QPointer<KxCommonJsApi> &receiver : std::as_const(receivers)) {
        if (receiver)
            receiver->callbackToJS(function, text, true);
    }
}

} // namespace tavorin
