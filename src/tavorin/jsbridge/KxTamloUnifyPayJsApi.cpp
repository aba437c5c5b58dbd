#include "KxTamloUnifyPayJsApi.h"

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <limits>

namespace tavorin {
namespace {

constexpr char kStoreFolder[] = "/tamlounifypay";
constexpr char kStoreFile[] = "/localstorage.db";
constexpr int kShadowThickness = 20;

constexpr int kLongestDelay = std::numeric_limits<int>::max();

/// A delay that a timer can take: a negative one would never fire, and leave the dialog hidden for good. A page's
/// number can also be a double beyond any integer, which is clamped as a double.
int delayIn(const QVariant &milliseconds)
{
    const double asked = milliseconds.toDouble();
    if (!(asked > 0))
        return 0;
    return asked < kLongestDelay ? int(asked) : kLongestDelay;
}

} // namespace

KxTamloUnifyPayJsApi::KxTamloUnifyPayJsApi(KxWebViewContainer *container)
    : KxCommonJsApi(container)
{
}

KxTamloUnifyPayJsApi::~KxTamloUnifyPayJsApi() = default;

void KxTamloUnifyPayJsApi::doCallFunction(const QString &name, KxWebViewJSContext &context,
                                          KxWebViewJSApiHandler *handler)
{
    if (!callSlot(name, context, handler))
        return;
    // The dispatch has written "callstatus" before the slot ran, so every call is answered here.
    if (!context.result.empty() || context.isDefaultPublishResult())
        publishResult(context);
}

QWidget *KxTamloUnifyPayJsApi::newWidgetParent()
{
    return m_newWidgetParent;
}

KxCommonWebDialog *KxTamloUnifyPayJsApi::createNewWidget(QWidget *parent, int width, int height, bool modal,
                                                         bool hasCloseButton)
{
    m_newWidgetParent = parent;
    auto *dialog = new KxTamloUnifyPayDlg(parent, width, height, modal, hasCloseButton, kShadowThickness);
    dialog->setSecurityLevel(getSecurityLevel());
    return dialog;
}

int KxTamloUnifyPayJsApi::closeDelay() const
{
    return m_closeDelay;
}

QString KxTamloUnifyPayJsApi::getLocalStoragePath() const
{
    const QString folder = zrt::dirs::officeData(false) + kStoreFolder;
    // Without its folder the store stays empty, which the page survives. What the page keeps is the user's alone,
    // also in a folder that an earlier version left open to all.
    platform::makeOwnFolderPrivate(platform::toPath(folder));
    return folder + kStoreFile;
}

void KxTamloUnifyPayJsApi::boardcastCustomMessage(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    // The name runs as script in another page.
    const QString function = arguments.value("msgProc").toString();
    if (!jsbridge::isCallbackName(function)) {
        jsbridge::setCallError(context, jsbridge::networkErrorCodeName(jsbridge::InvalidParamValue));
        return;
    }
    Q_EMIT boardcastCustomMessage(function, ConvertJsonHelper::convertVariantToString(arguments.value("msgProcArgs")));
}

void KxTamloUnifyPayJsApi::hideCloseBtn(KxWebViewJSContext &)
{
    Q_EMIT hideCloseBtn();
}

void KxTamloUnifyPayJsApi::updatevipinfo(KxWebViewJSContext &)
{
    Q_EMIT updatevipinfo();
}

void KxTamloUnifyPayJsApi::showCloseBtn(KxWebViewJSContext &)
{
    Q_EMIT showCloseBtn();
}

void KxTamloUnifyPayJsApi::closeWindow(KxWebViewJSContext &context)
{
    m_closeDelay = delayIn(parseContextArgs(context).value("msec"));
    Q_EMIT KxCommonJsApi::closeWindow();
}

} // namespace tavorin

#include "moc_KxTamloUnifyPayJsApi.cpp"
