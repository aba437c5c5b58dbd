#include "KxJSApiUtilHandler.h"

#include "ModalDialog_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/net/KxBrisaUploader_p.h>
#include <tavorin/comm/services/KClientSvrProxy.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/platform/ExternalOpen.h>
#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxUtilWebWidget.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace tavorin::jsbridge;

namespace {

constexpr int kDefaultWidgetWidth = 736;
constexpr int kDefaultWidgetHeight = 556;
constexpr qint64 kBytesPerKiB = 1024;
constexpr int kShortestHeartbeatInterval = 3000;
/// After the interval, the page has this many further chances, each this long, before its window closes.
constexpr int kHeartbeatsMissedBeforeClose = 3;
constexpr int kMissedHeartbeatInterval = 1000;

template<typename Service>
Service *service(Service *(KCoreApplication::*get)())
{
    KCoreApplication *application = KCoreApplication::instance();
    return application ? (application->*get)() : nullptr;
}

Json::Value fileEntry(const QString &path)
{
    const QFileInfo info(path);
    Json::Value entry(Json::objectValue);
    entry["exists"] = info.exists();
    if (info.exists()) {
        entry["path"] = path.toStdString();
        entry["size"] = QByteArray::number(info.size() / kBytesPerKiB).toStdString();
        entry["name"] = info.fileName().toStdString();
        entry["suffix"] = info.suffix().toStdString();
    }
    return entry;
}

/// `value` as a whole number when it is one above 0, else `fallback`; cut to a widget's largest length, so that scaling
/// it to the screen cannot overflow.
int positiveOr(const QVariant &value, int fallback)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    return isNumber && number > 0 ? std::min(number, QWIDGETSIZE_MAX) : fallback;
}

void answerPath(KxWebViewJSContext &context, const QString &path)
{
    Json::Value result(Json::objectValue);
    result["path"] = path.toStdString();
    context.result["result"] = result;
}

} // namespace

KxJSApiUtilHandler::KxJSApiUtilHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

KxJSApiUtilHandler::~KxJSApiUtilHandler()
{
    for (KDownloadTask *task : std::as_const(m_downloadTasks)) {
        task->cancel();
        delete task;
    }
    delete m_uploader;
}

void KxJSApiUtilHandler::setWebWidgetFactory(KxUtilWebWidgetFactoryBase *factory)
{
    m_webWidgetFactory = factory;
}

QString KxJSApiUtilHandler::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString KxJSApiUtilHandler::handlePath(const QString &path)
{
    return resolveJsPath(path, defaultPath());
}

void KxJSApiUtilHandler::openUrl(KxWebViewJSContext &context)
{
    const QString url = parseContextArgs(context).value(QStringLiteral("url")).toString();
    if (!url.isEmpty())
        (void)tavorin::platform::openExternally(QUrl(url, QUrl::TolerantMode).toString());
}

void KxJSApiUtilHandler::openDravoUrl(KxWebViewJSContext &context)
{
    const QString url = parseContextArgs(context).value(QStringLiteral("url")).toString();
    if (KCloudSvrProxy *cloud = service(&KCoreApplication::cloudService))
        cloud->openAutoLoginUrl(url);
}

void KxJSApiUtilHandler::innerOpenUrl(KxWebViewJSContext &context)
{
    const QString url = parseContextArgs(context).value(QStringLiteral("url")).toString();
    if (KClientSvrProxy *client = service(&KCoreApplication::clientService))
        client->addBrowserPage(webView(), url);
}

void KxJSApiUtilHandler::innerOpenDravoUrl(KxWebViewJSContext &context)
{
    (void)parseContextArgs(context);
}

void KxJSApiUtilHandler::selectFile(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    const bool multiple = args.value(QStringLiteral("multiple"), false).toBool();
    ModalDialog<QFileDialog> dialog(webView(), args.value(QStringLiteral("caption")).toString(),
                                    handlePath(args.value(QStringLiteral("defaultPath")).toString()),
                                    args.value(QStringLiteral("filter")).toStringList().join(QStringLiteral(";;")));
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (const QString selectedFilter = args.value(QStringLiteral("selectedFilter")).toString();
        !selectedFilter.isEmpty())
        dialog->selectNameFilter(selectedFilter);

    const QPointer<KxJSApiUtilHandler> self(this);
    QStringList paths;
    if (dialog.exec())
        paths = dialog->selectedFiles();
    if (!self)
        return;
    // A single choice answers its one path, also when there is none.
    if (!multiple)
        paths = QStringList{paths.value(0)};

    Json::Value files(Json::arrayValue);
    for (const QString &path : std::as_const(paths))
        files.append(fileEntry(path));
    Json::Value result(Json::objectValue);
    result["fileList"] = files;
    context.result["result"] = result;
}

void KxJSApiUtilHandler::selectPath(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    ModalDialog<QFileDialog> dialog(webView(), args.value(QStringLiteral("caption")).toString(),
                                    args.value(QStringLiteral("defaultPath")).toString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);

    const QPointer<KxJSApiUtilHandler> self(this);
    const QString path = dialog.exec() ? dialog->selectedFiles().value(0) : QString();
    if (self)
        answerPath(context, path);
}

void KxJSApiUtilHandler::saveAs(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    ModalDialog<QFileDialog> dialog(webView(), args.value(QStringLiteral("caption")).toString(),
                                    handlePath(args.value(QStringLiteral("defaultPath")).toString()));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);

    const QPointer<KxJSApiUtilHandler> self(this);
    const QString path = dialog.exec() ? dialog->selectedFiles().value(0) : QString();
    if (self)
        answerPath(context, path);
}

void KxJSApiUtilHandler::pickColor(KxWebViewJSContext &context)
{
    const QString initial = paramsOf(context).value(QStringLiteral("initColor")).toString();
    ModalDialog<QColorDialog> dialog(webView());
    // Pages give and get the alpha too, so the user sees it and may change it. A colour set before would lose it.
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setCurrentColor(initial.isEmpty() ? QColor(Qt::white) : KDrawHelper::cssRgbaToColor(initial));

    const QPointer<KxJSApiUtilHandler> self(this);
    const QColor color = dialog.exec() ? dialog->selectedColor() : QColor();
    if (!self)
        return;
    Json::Value result(Json::objectValue);
    if (color.isValid())
        result["color"] = KDrawHelper::colorToCssRgba(color).toStdString();
    context.result["result"] = result;
}

void KxJSApiUtilHandler::support(KxWebViewJSContext &context)
{
    const QString api = parseContextArgs(context).value(QStringLiteral("api")).toString();
    KxWebViewAsynJSObject *root = jsObject();
    KxWebViewJSContext probe;
    context.result["result"] = root && root->handleMethod(api, probe, false);
}

void KxJSApiUtilHandler::getFontFamilies(KxWebViewJSContext &context)
{
    if (!m_fontDatabase)
        m_fontDatabase = std::make_unique<QFontDatabase>();
    const QString callback = callbackOf(context);
    KxWebViewAsynJSObject *root = jsObject();
    if (!root || callback.isEmpty())
        return;
    const QJsonObject answer{{QStringLiteral("callstatus"), QStringLiteral("ok")},
                             {QStringLiteral("result"), QJsonArray::fromStringList(m_fontDatabase->families())}};
    // Always Base64, whichever entry the page called: pages decode this answer so.
    root->callbackToJS(callback, JsonHelper::convertQJsonToString(answer), true);
}

void KxJSApiUtilHandler::getBrowserInfo(KxWebViewJSContext &context)
{
    if (const KxWebViewAsynJSObject *root = jsObject())
        root->getBrowserInfo(context);
}

void KxJSApiUtilHandler::createWebWidget(KxWebViewJSContext &context)
{
    if (!m_webWidgetFactory) {
        context.result["callstatus"] = "error";
        context.result["message"] = "can not find widget factory";
        return;
    }
    QWidget *view = webView();
    QWidget *parentWindow = view ? view->window() : nullptr;
    if (!parentWindow)
        return;

    const QVariantMap args = parseContextArgs(context);
    KxUtilWebWidget *widget = m_webWidgetFactory->createWidget(parentWindow);
    if (const KxWebViewAsynJSObject *root = jsObject())
        widget->setSecurityLevel(root->getSecurityLevel());
    widget->setStartupUrl(args.value(QStringLiteral("startupurl")).toString());
    widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    if (args.value(QStringLiteral("isModal"), true).toBool())
        widget->setWindowModality(Qt::WindowModal);
    // A window of no size would be invisible, and a modal one would still block the page's window. The page gives
    // the size at 96 dpi, as the view zooms its pixels.
    const QSize size =
        KLiteStyle::dpiScaledSize(positiveOr(args.value(QStringLiteral("width")), kDefaultWidgetWidth),
                                  positiveOr(args.value(QStringLiteral("height")), kDefaultWidgetHeight));
    const QScreen *screen = parentWindow->screen();
    widget->resize(screen ? size.boundedTo(screen->availableGeometry().size()) : size);
    // A frameless tool window gets no place from the window manager: it opens over the middle of the page's window.
    widget->move(parentWindow->frameGeometry().center() - widget->rect().center());
    widget->setVisible(parentWindow->isVisible());
}

void KxJSApiUtilHandler::regHeartbeatMonitor(KxWebViewJSContext &context)
{
    m_heartbeatInterval =
        std::max(parseContextArgs(context).value(QStringLiteral("interval")).toInt(), kShortestHeartbeatInterval);
    m_heartbeatTimer = std::make_unique<QTimer>();
    connect(m_heartbeatTimer.get(), &QTimer::timeout, this, &KxJSApiUtilHandler::onHeartbeatTimeout);
    m_heartbeatTimer->start(m_heartbeatInterval);
}

void KxJSApiUtilHandler::heartbeat(KxWebViewJSContext &)
{
    m_missedHeartbeats = 0;
    if (m_heartbeatTimer)
        m_heartbeatTimer->start(m_heartbeatInterval);
}

void KxJSApiUtilHandler::onHeartbeatTimeout()
{
    if (m_missedHeartbeats < kHeartbeatsMissedBeforeClose) {
        ++m_missedHeartbeats;
        m_heartbeatTimer->start(kMissedHeartbeatInterval);
        return;
    }
    // The timer goes on, so a window that refused to close is asked again each second until the page beats.
    if (QWidget *view = webView())
        view->window()->close();
}

QWidget *KxJSApiUtilHandler::webView() const
{
    const KxWebViewContainer *web = container();
    return web ? web->getWebView() : nullptr;
}

KxBrisaUploader *KxJSApiUtilHandler::getBrisaUploader()
{
    if (!m_uploader) {
        m_uploader = new KxBrisaUploader(this);
        connect(m_uploader, &KxBrisaUploader::taskStart, this, &KxJSApiUtilHandler::onUploadTaskStart);
        connect(m_uploader, &KxBrisaUploader::taskSuccess, this, &KxJSApiUtilHandler::onUploadTaskSuccess);
        connect(m_uploader, &KxBrisaUploader::taskFailed, this, &KxJSApiUtilHandler::onUploadTaskFailed);
        connect(m_uploader, &KxBrisaUploader::taskProgress, this, &KxJSApiUtilHandler::onUploadTaskProgress);
    }
    return m_uploader;
}

#include "moc_KxJSApiUtilHandler.cpp"
