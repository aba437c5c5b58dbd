#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/runtime/storage/KxLocalStorage.h>

#include <QRect>
#include <QSize>

namespace tavorin {

class KxCommonWebDialog;

/// What pages are told about the installation: "guid", "uuid", "hdid", "dist", "channelid", "version" and "name". The
/// first call fixes it for the process.
[[nodiscard]] TAVORIN_EXPORT const QVariantMap &getAppInfo();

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
    virtual KxCommonWebDialog *createNewWidget(QWidget *parent, int width, int height, bool modal,
                                               bool hasCloseButton) = 0;

    /// Publishes this object to the view's pages as getExternalName().
    void jsConnect();

    /// The JSON text of an object with this one member.
    [[nodiscard]] static QString formatResult(const QString &key, const QVariant &value);
    /// The same with the key "result".
    [[nodiscard]] static QString formatResult(const QVariant &value);

Q_SIGNALS:
    // What the page asks of the widget that hosts it. A page can emit any of these directly, with any arguments.
    void closeWindow();
    void dragWidget();
    void setDragArea(const QRect &area);
    void windowSizeChange(const QSize &size);
    void returnNewWidgetResult(const QString &callback, const QString &text);
    /// The cloud account, or what it has paid for, has changed.
    void userInfoChanged();
    void reload();
    void openHelioBrowser(const QString &url);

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
    void logout(KxWebViewJSContext &context);
    /// For security level 0 only.
    void getUserInfoCookie(KxWebViewJSContext &context);

    void dragWidget(KxWebViewJSContext &context);
    /// Takes "left", "top", "width" and "height".
    void setDragArea(KxWebViewJSContext &context);
    /// Takes "width" and "height".
    void setWindowSize(KxWebViewJSContext &context);
    void closeWindow(KxWebViewJSContext &context);
    /// Takes "key" and "value", for a dynamic property of the container.
    void setWebViewProperty(KxWebViewJSContext &context);
    void getWebViewProperty(KxWebViewJSContext &context);
    void reload(KxWebViewJSContext &context);
    void showWebDebugger(KxWebViewJSContext &context);

    void hasLocalStorage(KxWebViewJSContext &context);
    /// Takes "key", "val" and "stamp". An empty value is not stored.
    void localStorageSet(KxWebViewJSContext &context);
    /// Answers "key", "value" and "stamp", or null.
    void localStorageGet(KxWebViewJSContext &context);
    void localStorageRemove(KxWebViewJSContext &context);

    void getAppInfo(KxWebViewJSContext &context);
    void getDevVersion(KxWebViewJSContext &context);
    /// Takes "data", and answers a "callstatus" and "value" of its own inside "result".
    void getC64CodecEncodeData(KxWebViewJSContext &context);

protected:
    virtual QString getExternalName();
    /// What jsAsynCall() does.
    virtual void dispatchJsonMethod(const QString &base64);
    /// The database file of the page's store. Empty here, which means that nothing is stored.
    [[nodiscard]] virtual QString getLocalStoragePath() const;

    [[nodiscard]] QVariantMap getAppInfo() const;
    /// The "params" object or, when that is empty or missing, all of the call but "method". It shows no warning.
    [[nodiscard]] static QVariantMap parseContextArgs(const KxWebViewJSContext &context);
    /// Whether `arguments` has all of `names`.
    [[nodiscard]] static bool checkParams(const QStringList &names, const QVariantMap &arguments);
    /// These set the member "result".
    static void setResult(KxWebViewJSContext &context, const Json::Value &value);
    static void setResult(KxWebViewJSContext &context, const QVariant &value);
    static void setResult(KxWebViewJSContext &context, const QVariantMap &value);
    /// The name that pages know an error code by, such as "NETWORK_TIMEOUT" for 8.
    [[nodiscard]] static QString errorCodeString(int code);

protected Q_SLOTS:
    void onUserInfoChange(int);
    void onVipInfoChange(const QVariantMap &);

private:
    void announceAccountChange();
    void sendLoginState();

    KxLocalStorage m_store;
};

} // namespace tavorin
