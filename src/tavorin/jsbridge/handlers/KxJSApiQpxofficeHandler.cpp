#include "KxJSApiQpxofficeHandler.h"

#include <tavorin/diag/capture/ZEdoraroravMgr.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr char kJsApiVersion[] = "1.0.0";
constexpr char kCaptureSource[] = "tavorin_webjs";
// Passed through to the capture module, which gives the bits their meaning.
constexpr qint64 kCaptureFlags = 0x0E0007FF;
constexpr int kPictureTaken = 1;
// The capture tool leaves its picture on the clipboard under this type.
constexpr char kPictureMimeType[] = "image/png";

QString screenshotFolder()
{
    static const QString folder =
        QDir::cleanPath(tavorin::platform::fromPath(tavorin::platform::folders::privateTemp())) + QDir::separator()
        + QStringLiteral("kqpxscreengrab");
    return folder;
}

QString releaseDate()
{
    static const QString date = [] {
        QString built = QStringLiteral(__DATE__);
        built.replace(QStringLiteral("  "), QStringLiteral(" "));
        return QLocale(QLocale::English).toDate(built, QStringLiteral("MMM d yyyy")).toString(Qt::ISODate);
    }();
    return date;
}

void answerPicture(KxWebViewJSContext &context, const QString &path)
{
    const QFileInfo file(path);
    const bool saved = !path.isEmpty() && file.isFile();
    context.result["name"] = saved ? file.fileName().toStdString() : std::string();
    context.result["size"] = saved ? QString::number(file.size()).toStdString() : std::string();
    context.result["path"] = saved ? path.toStdString() : std::string();
}

} // namespace

QSemaphore KxJSApiQpxofficeHandler::m_semaphoreShowDialog(1);

KxJSApiQpxofficeHandler::KxJSApiQpxofficeHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiQpxofficeHandler::screenShot(KxWebViewJSContext &context)
{
    if (QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        return;
    if (!m_semaphoreShowDialog.tryAcquire())
        return;

    const QString folder = tavorin::jsbridge::resolveJsPath(
        tavorin::jsbridge::paramsOf(context).value("path").toString(), screenshotFolder());
    QString saved;
    if (QDir().mkpath(folder)) {
        qint64 windowId = 0;
        if (const KxWebViewContainer *web = container()) {
            // The window that shows the view: asking the view for one of its own would make one, and give every
            // widget beside it one too, which X shows black where it lets a Chromium page through.
            if (const QWidget *view = web->getWebView())
                windowId = qint64(view->effectiveWinId());
        }
        // The capture tool runs an event loop, in which the page's window may close and delete this handler.
        const QPointer<KxJSApiQpxofficeHandler> self(this);
        const int taken = ZEdoraroravMgr::instance()->trigger(
            KscrnGrabHelper::DlgType(0), nullptr,
            {{"qpxWId", windowId}, {"from", QString::fromLatin1(kCaptureSource)}, {"flags", kCaptureFlags}});
        if (!self) {
            m_semaphoreShowDialog.release();
            return;
        }
        if (taken == kPictureTaken)
            saved = savePicture(folder);
    }
    m_semaphoreShowDialog.release();
    answerPicture(context, saved);
}

void KxJSApiQpxofficeHandler::getAppInfo(KxWebViewJSContext &context)
{
    const KxWebViewAsynJSObject *root = jsObject();
    if (!root || !root->requireSecurityLevel(context, KxWebViewSecurityLevel::Full))
        return;
    const auto set = [&context](const char *field, const QString &value) {
        context.result[field] = value.toStdString();
    };
    set("jsApiVersion", QString::fromLatin1(kJsApiVersion));
    set("appname", QCoreApplication::applicationName());
    set("channel", KDcInfoCDetail::getMC());
    set("version", KDcInfoCDetail::getVersion());
    set("guid", KDcInfoCDetail::getGuid());
    set("hdid", KDcInfoCDetail::getHdid());
    set("uuid", KDcInfoCDetail::getUuid());
    set("computerName", getComputerName());
    set("systemUserName", getSystemUserName());
    set("testingLevel", zrt::configs::getString(QStringLiteral("Product/VersionDescription"), zrt::configs::AllFiles));
    set("releaseDate", releaseDate());
}

void KxJSApiQpxofficeHandler::openApp(KxWebViewJSContext &context)
{
    const KxWebViewAsynJSObject *root = jsObject();
    if (root && root->requireSecurityLevel(context, KxWebViewSecurityLevel::Full))
        context.result["callstatus"] = "not implement";
}

void KxJSApiQpxofficeHandler::search(KxWebViewJSContext &context)
{
    openApp(context);
}

QString KxJSApiQpxofficeHandler::savePicture(const QString &folder)
{
    const QMimeData *clipboard = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Without a picture the file is still made, empty: the capture tool said that it took one, and the page is given
    // the file that it asked for.
    const QByteArray bytes = clipboard ? clipboard->data(QString::fromLatin1(kPictureMimeType)) : QByteArray();
    const QString name = QStringLiteral("QPX") + tr("Screenshot")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".PNG");
    if (!QDir().mkpath(folder))
        return {};
    // Saved whole or not at all.
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return QFileInfo(file.fileName()).absoluteFilePath();
}

QString KxJSApiQpxofficeHandler::getSystemUserName()
{
    static QString name;
    if (name.isEmpty()) {
        std::vector<char> buffer(qMax(long(sysconf(_SC_GETPW_R_SIZE_MAX)), 16384L));
        passwd entry{};
        passwd *found = nullptr;
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            name = QString::fromLocal8Bit(found->pw_name);
    }
    return name;
}

QString KxJSApiQpxofficeHandler::getComputerName()
{
    static QString name;
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    return name;
}

#include "moc_KxJSApiQpxofficeHandler.cpp"
