#include "KxTamloUnifyPayDlg.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/jsbridge/KxTamloUnifyPayJsApi.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QCoreApplication>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace tavorin {
namespace {

constexpr char kPayHostSetting[] = "Tamlo/PayHost";
constexpr char kPayPagePath[] = "/vcl_svr/static/tamlopay/?";
constexpr char kUnifiedPayQuery[] = "servicetype=%1&from=%2&app=%3&payconfig=%4&position=%5&csource=%6";
constexpr char kVipInfoChanged[] = "notifyUpdateVipInfos";
constexpr char kLogTag[] = "tavorin";

const QString &payPageAddress()
{
    static const QString address = tamloPayOrigin() + kPayPagePath;
    return address;
}

/// Without the pay host the pay page's address has no host, and the dialog shows only that it failed to load.
void warnWithoutPayHost()
{
    if (tamloPayOrigin().isEmpty())
        logWarning(kLogTag, QStringLiteral("The pay page cannot load: the deployment names no pay host"));
}

const QString &unifiedPayTemplate()
{
    static const QString address = payPageAddress() + kUnifiedPayQuery;
    return address;
}

/// `url` with what the pay page learns about the client, where its query does not say it already.
QString withClientFacts(QUrl url)
{
    QSet<QString> present;
    for (const auto &[name, value] : QUrlQuery(url).queryItems())
        present.insert(name.toLower());

    const std::pair<QString, QString> facts[] = {
        {QStringLiteral("version"), zrt::info::version()},
        {QStringLiteral("channel"), KDcInfoCDetail::getMC()},
        {QStringLiteral("component"), QCoreApplication::applicationName()},
    };
    QUrlQuery added;
    for (const auto &[name, value] : facts) {
        if (!present.contains(name))
            added.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    // Appended to the page's own query as it stands, which may be encoded in its own way.
    if (!added.isEmpty()) {
        const QString own = url.query(QUrl::FullyEncoded);
        const QString more = added.toString(QUrl::FullyEncoded);
        url.setQuery(own.isEmpty() ? more : own + u'&' + more, QUrl::StrictMode);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

const QString &tamloPayOrigin()
{
    static const QString origin = [] {
        const QString host = QString::fromStdString(deployment::value(kPayHostSetting));
        return host.isEmpty() || host.contains(QLatin1String("://")) ? host : QStringLiteral("https://") + host;
    }();
    return origin;
}

KxTamloUnifyPayDlg::KxTamloUnifyPayDlg(QWidget *parent, int width, int height, bool modal, bool closeButton,
                                       int shadowThickness)
    : KxCommonWebDialog(parent, width, height, modal, closeButton, shadowThickness)
{
    // Older than any connection of the opener, so that the opener hears of a result here first.
    connect(this, &KxCommonWebDialog::returnNewWidgetResult, this, &KxTamloUnifyPayDlg::onReturnNewWidgetResult);
}

KxTamloUnifyPayDlg::~KxTamloUnifyPayDlg() = default;

void KxTamloUnifyPayDlg::showWindow(const QString &url)
{
    const QUrl address(url);
    const QString shown = address.hasFragment() ? url : withClientFacts(address);
    if (webViewContainer())
        reload(shown);
    else
        init(shown);
    KxCommonWebDialog::showWindow();
}

void KxTamloUnifyPayDlg::showWindow(const QString &serviceType, const QString &from, const QString &payConfig,
                                    const QString &position, const QString &csource)
{
    warnWithoutPayHost();
    showWindow(
        unifiedPayTemplate().arg(serviceType, from, QCoreApplication::applicationName(), payConfig, position, csource));
}

void KxTamloUnifyPayDlg::showWindowByQueryString(const QString &query)
{
    warnWithoutPayHost();
    showWindow(payPageAddress() + query);
}

KxCommonJsApi *KxTamloUnifyPayDlg::initJsObject()
{
    auto *root = new KxTamloUnifyPayJsApi(webViewContainer());
    connect(root, qOverload<const QString &, const QString &>(&KxTamloUnifyPayJsApi::boardcastCustomMessage), this,
            &KxTamloUnifyPayDlg::onBoardcastCustomMessage);
    connect(root, qOverload<>(&KxCommonJsApi::closeWindow), this, &KxTamloUnifyPayDlg::onClose);
    connect(root, qOverload<>(&KxTamloUnifyPayJsApi::showCloseBtn), this, &KxTamloUnifyPayDlg::onShowCloseBtn);
    connect(root, qOverload<>(&KxTamloUnifyPayJsApi::hideCloseBtn), this, &KxTamloUnifyPayDlg::onHideCloseBtn);
    connect(root, qOverload<>(&KxTamloUnifyPayJsApi::updatevipinfo), this, &KxTamloUnifyPayDlg::onUpdatevipinfo);
    return root;
}

KxWebViewImplementationType KxTamloUnifyPayDlg::webviewType()
{
    return KxWebViewImplementationType::Automatic;
}

void KxTamloUnifyPayDlg::closeWindow(CloseReason)
{
    const auto *root = qobject_cast<const KxTamloUnifyPayJsApi *>(jsObject());
    if (const int delay = root ? root->closeDelay() : 0; delay != 0) {
        hide();
        QTimer::singleShot(delay, this, &KxTamloUnifyPayDlg::doCloseWindow);
        return;
    }
    close();
}

void KxTamloUnifyPayDlg::doCloseWindow()
{
    close();
}

void KxTamloUnifyPayDlg::onBoardcastCustomMessage(const QString &callback, const QString &text)
{
    onUnifyPayBoardcast(callback, text);
}

void KxTamloUnifyPayDlg::onReturnNewWidgetResult(const QString &callback, const QString &text)
{
    onUnifyPayNotify(callback, text);
}

void KxTamloUnifyPayDlg::onUnifyPayBoardcast(const QString &callback, const QString &text)
{
    onUnifyPayNotify(callback, text);
}

void KxTamloUnifyPayDlg::onUnifyPayNotify(const QString &callback, const QString &text)
{
    // The opener runs the name as script in its own page.
    if (jsbridge::isCallbackName(callback))
        Q_EMIT unifyPayNotifyBoardcast(callback, text);
}

void KxTamloUnifyPayDlg::onHideCloseBtn()
{
    setCloseBtnVisable(false);
}

void KxTamloUnifyPayDlg::onShowCloseBtn()
{
    setCloseBtnVisable(true);
}

void KxTamloUnifyPayDlg::onUpdatevipinfo()
{
    if (KCloudSvrProxy *cloud = hostCloudService())
        cloud->asyncCall(kVipInfoChanged, {}, nullptr, {});
}

} // namespace tavorin

#include "moc_KxTamloUnifyPayDlg.cpp"
