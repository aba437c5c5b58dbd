#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/runtime/storage/KxLocalStorage.h>

#include <QRect>
#include <QSize>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

/// What pages are told about the installation: "guid", "uuid", "hdid", "dist", "channelid", "version" and "name". The
/// first call fixes it for the process. Global, as userLogined() and getUserId() are, where the suite's modules look.
[[nodiscard]] TAVORIN_EXPORT const QVariantMap &getAppInfo();

namespace tavorin {

class KCheckNetworkHelper;
class KCommonHttpAccess;
class KxCommonWebDialog;

/// The root object that the suite's pages know as "external". To the namespaces it adds methods of its own, whose
/// names have no dot and whose arguments may also stand at the top level of the call. For the GUI thread.
///
///     auto *root = new MyRoot(web);
///     root->init();
///     root->jsConnect();
class TAVORIN_EXPORT KxCommonJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap appInfo READ getAppInfo CONSTANT)

public:
    /// `container` owns this object. A page can delete it sooner, so hold it in a QPointer.
    explicit KxCommonJsApi(KxWebViewContainer *container);
    ~KxCommonJsApi() override;

    /// Opens the page's store at getLocalStoragePath().
    virtual void init();
    /// The parent for the dialogs that the page opens.
    virtual QWidget *newWidgetParent() = 0;
    /// A dialog for a page that the page opens; the host decides what kind.
    virtual KxCommonWebDialog *createNewWidget(QWidget *parent, int width, int height, bool modal,
                                               bool hasCloseButton) = 0;

    /// Publishes this object to the view's pages as getExternalName().
    void jsConnect();

    /// The JSON text of an object with this one member.
    [[nodiscard]] static QString formatResult(const QString &key, const QVariant &value);
    /// The same with the key "result".
    [[nodiscard]] static QString formatResult(const QVariant &value);

Q_SIGNALS:
    /// What the page asks of the widget that hosts it. A page can emit any of these directly, with any arguments.
    ///@{
    void closeWindow();
    void dragWidget();
    void setDragArea(const QRect &area);
    void windowSizeChange(const QSize &size);
    void returnNewWidgetResult(const QString &callback, const QString &text);
    /// The cloud account, or what it has paid for, has changed.
    void userInfoChanged();
    void reload();
    void openHelioBrowser(const QString &url);
    ///@}

public Q_SLOTS:
    /// Unlike the slot that it hides, this one takes and answers Base64.
    void jsAsynCall(const QString &base64);
    /// Called by the CEF host module, to give a new document its stand-in for this object.
    void cefInitialize(const QString &);

    /// Calls the page's "userStateChanged" with the Base64 of {"result": {"logined", "sid"}}, as every change of the
    /// account does. "sid" is empty above security level 0.
    void checkUserLogin(KxWebViewJSContext &context);
    /// Takes "loginSrc", "bizSrc", "bizSrcDetail", "qrcode" and "from".
    void login(KxWebViewJSContext &context);
    /// Logs the cloud account out; nothing without a cloud service.
    void logout(KxWebViewJSContext &context);
    /// For security level 0 only.
    void getUserInfoCookie(KxWebViewJSContext &context);

    /// Emits the signal of the same name.
    void dragWidget(KxWebViewJSContext &context);
    /// Takes "left", "top", "width" and "height".
    void setDragArea(KxWebViewJSContext &context);
    /// Takes "width" and "height".
    void setWindowSize(KxWebViewJSContext &context);
    /// Emits the signal of the same name.
    void closeWindow(KxWebViewJSContext &context);
    /// Takes "key" and "value", for a dynamic property of the container.
    void setWebViewProperty(KxWebViewJSContext &context);
    /// Takes "key", and answers that dynamic property of the container.
    void getWebViewProperty(KxWebViewJSContext &context);
    /// Emits the signal of the same name.
    void reload(KxWebViewJSContext &context);
    /// Opens the view's developer tools.
    void showWebDebugger(KxWebViewJSContext &context);

    /// Answers true.
    void hasLocalStorage(KxWebViewJSContext &context);
    /// Takes "key", "val" and "stamp". An empty value is not stored.
    void localStorageSet(KxWebViewJSContext &context);
    /// Answers "key", "value" and "stamp", or null.
    void localStorageGet(KxWebViewJSContext &context);
    /// Takes "key", and removes it from the store.
    void localStorageRemove(KxWebViewJSContext &context);

    /// Answers getAppInfo().
    void getAppInfo(KxWebViewJSContext &context);
    /// Answers the version of this bridge.
    void getDevVersion(KxWebViewJSContext &context);
    /// Takes "data", and answers a "callstatus" and "value" of its own inside "result".
    void getC64CodecEncodeData(KxWebViewJSContext &context);

protected:
    /// The name under which pages see this object: "external" here.
    virtual QString getExternalName();
    /// What jsAsynCall() does.
    virtual void dispatchJsonMethod(const QString &base64);
    /// The database file of the page's store. Empty here, which means that nothing is stored.
    [[nodiscard]] virtual QString getLocalStoragePath() const;

    /// The facts about the application and the suite that pages may ask for.
    [[nodiscard]] QVariantMap getAppInfo() const;
    /// The "params" object or, when that is empty or missing, all of the call but "method". It shows no warning.
    [[nodiscard]] static QVariantMap parseContextArgs(const KxWebViewJSContext &context);
    /// Whether `arguments` has all of `names`.
    [[nodiscard]] static bool checkParams(const QStringList &names, const QVariantMap &arguments);
    /// These set the member "result".
    ///@{
    static void setResult(KxWebViewJSContext &context, const Json::Value &value);
    static void setResult(KxWebViewJSContext &context, const QVariant &value);
    static void setResult(KxWebViewJSContext &context, const QVariantMap &value);
    ///@}
    /// The name that pages know an error code by, such as "NETWORK_TIMEOUT" for 8.
    [[nodiscard]] static QString errorCodeString(int code);

protected Q_SLOTS:
    /// The account or its membership has changed: the page hears of it as checkUserLogin() describes.
    ///@{
    void onUserInfoChange(int);
    void onVipInfoChange(const QVariantMap &);
    ///@}

public Q_SLOTS:
    /// Other pages: dialogs, the pay dialog and the browser, and results handed back (KxCommonJsApiWidgets.cpp).
    /// "url" is the page's address in each.
    ///@{
    /// Takes "url" and "heliobrowser": true asks the host, by openHelioBrowser(), for the new shell's browser;
    /// otherwise the desktop's handler opens it. The page hears nothing of an address that opens nothing; a warning in
    /// the log, without the address, tells of it.
    void navigateOnNewWindow(KxWebViewJSContext &context);
    /// Calls navigateOnNewWidget() with the arguments.
    void navigateOnNewWidget(KxWebViewJSContext &context);
    /// Takes "callbackHost" and "callbackHostArgs", and emits them by returnNewWidgetResult() to the opener.
    void returnNewWidgetResult(KxWebViewJSContext &context);
    /// Takes "url", which the cloud service opens with the user's login; without a cloud service, as
    /// navigateOnNewWindow().
    void dravoOpenVipAutoLoginUrl(KxWebViewJSContext &context);
    /// Takes "url", "width" (780), "height" (500), "bModal" and "closeBtn" (false), for the template store's pay
    /// dialog, whose page is trusted no further than this one.
    void openTamloUnifyPayDlg(KxWebViewJSContext &context);
    /// Both call the page's function `callback` with the Base64 of `text`. They come from another page, so a
    /// `callback` that is no plain function name is ignored.
    void onCallBackToJs(const QString &callback, const QString &text);
    void onTamloUnifyPayNotifyBoardcast(const QString &callback, const QString &text);
    ///@}

protected:
    /// Opens "url" in a web dialog from createNewWidget() of "width" and "height" (0), modal with "bModal" and with
    /// a close button with "closeBtn" (false), whose page finds "transferData" among its view's properties. The
    /// dialog's page is trusted no further than this one.
    virtual void navigateOnNewWidget(const QVariantMap &arguments);

private:
    friend class KxCommonJsApiHelper;

    void announceAccountChange();
    void sendLoginState();

    KxLocalStorage m_store;

public Q_SLOTS:
    /// HTTP requests and network checks (KxCommonJsApiHttp.cpp). They take "url" (http or https), "timeout" in
    /// milliseconds (none ends a request at once, and lets a check wait as long as the reply takes) and "callback", the
    /// page function that receives the answer in Base64. Redirects are not followed, so the page's headers and cookies
    /// never reach another host.
    ///@{
    /// Also takes "cookie" and "header" (objects of texts; a cookie with an empty value is deleted) and "type": with
    /// "json", the default, the answer is {"result": {"data", "error_code"}}; with any other type it is the body as
    /// text, or {"result": {"error_code"}} on failure.
    void httpGet(KxWebViewJSContext &context);
    /// As httpGet(), and sends "data": form fields, or a text when "bRawData" is true.
    void httpPost(KxWebViewJSContext &context);
    void httpDelete(KxWebViewJSContext &context);
    /// Answers {"result": true} when the deployment's address of "Network/CheckAddress" could be fetched in time.
    void checkNetwork(KxWebViewJSContext &context);
    /// The same for "url".
    void checkNetworkUrl(KxWebViewJSContext &context);
    /// Saves the body of a reply of networkAccessManager() that carries the properties "LocalFile" (the path),
    /// "CallJSResult" and "CallJSProgress" (page functions). The first of these gets {"result": path} once the file
    /// is written, the second {"result": -1} when the reply failed or the file could not be written. Ignores a reply
    /// without "LocalFile".
    void onNetworkAccessFinished(QNetworkReply *reply);
    ///@}

protected:
    /// Made on first use, with a cookie jar of its own.
    [[nodiscard]] QNetworkAccessManager &networkAccessManager();
    /// The request for "url", with the page's "cookie" and "header".
    [[nodiscard]] QNetworkRequest getNetRequest(const QVariantMap &arguments);
    /// "name=value" for each field, joined by "&", nothing encoded.
    [[nodiscard]] static QByteArray organizePostData(const QVariantMap &data);
    /// Follows `reply` until it ends, and then answers the page.
    void httpAction(QNetworkReply *reply, const QVariantMap &arguments);
    /// Answers the page's callback with the outcome of `access`.
    void handleHttpAccess(const KCommonHttpAccess &access);

protected Q_SLOTS:
    /// A request has ended: answers the page and deletes the access.
    void onHttpAccessDone(tavorin::KCommonHttpAccess *access);
    /// A network check has ended: answers the page and deletes the probe.
    void onCheckNetworkUrl(KCheckNetworkHelper *probe, bool ok, const QString &tag);

private:
    enum class Verb { Get, Post, Delete };
    void sendHttpRequest(KxWebViewJSContext &context, Verb verb);
    void checkNetworkUrl(const QUrl &url, int timeoutMs, const QString &callback);

    QNetworkAccessManager *m_network = nullptr;
};

} // namespace tavorin
