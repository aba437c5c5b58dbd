#pragma once

#include <tavorin/webview/widgets/KxCommonWebDialog.h>

namespace tavorin {

/// "https://" and the template store's pay host, the setting "Tamlo/PayHost" of deployment.ini, or that value as it is
/// when it has a scheme. Empty while the deployment names no host. Read once.
[[nodiscard]] TAVORIN_EXPORT const QString &tamloPayOrigin();

/// The template store's pay page in a frameless web dialog, with the root object KxTamloUnifyPayJsApi. What its page
/// sends to the page that opened it comes out of unifyPayNotifyBoardcast(), and also, for "returnNewWidgetResult",
/// out of returnNewWidgetResult() after that. The dialog deletes itself when closed. For the GUI thread.
///
///     auto *pay = new tavorin::KxTamloUnifyPayDlg(window, 780, 500, true, true, 20);
///     pay->setSecurityLevel(openerRoot->getSecurityLevel());
///     connect(pay, &tavorin::KxTamloUnifyPayDlg::unifyPayNotifyBoardcast, openerRoot, &Root::onNotify);
///     pay->showWindow(url);
///
/// Whoever opens it for a page gives it that page's security level with setSecurityLevel() before showWindow().
class TAVORIN_EXPORT KxTamloUnifyPayDlg : public KxCommonWebDialog
{
    Q_OBJECT

public:
    /// As KxCommonWebDialog's; the suite's callers give a shadow of 20.
    KxTamloUnifyPayDlg(QWidget *parent, int width, int height, bool modal, bool closeButton, int shadowThickness);
    ~KxTamloUnifyPayDlg() override;

    /// Loads `url` and shows the dialog. Unless the address has a fragment, which keeps it as it is, its query gets
    /// "version", "channel" and "component" (the suite's version, channel and application name), each unless an item
    /// of that name in any letter case is there already. Once loaded, a further call loads another address.
    void showWindow(const QString &url);
    /// The unified pay page: tamloPayOrigin() + "/vcl_svr/static/tamlopay/?servicetype=&from=&app=&payconfig=
    /// &position=&csource=" with these values, as they are, and the application name as "app". While the deployment
    /// names no pay host, this and showWindowByQueryString() log a warning, since the page then cannot load.
    void showWindow(const QString &serviceType, const QString &from, const QString &payConfig, const QString &position,
                    const QString &csource);
    /// The same page with `query` as its query, as it is.
    void showWindowByQueryString(const QString &query);

Q_SIGNALS:
    /// The page has closed the dialog, or asked to close it later.
    void onClose();
    /// For the opener's page: call its function `callback` with `text`. `callback` is a dotted name of script
    /// identifiers, each with an optional [digits]: other names are dropped.
    void unifyPayNotifyBoardcast(const QString &callback, const QString &text);

public Q_SLOTS:
    /// The page's messages: for the opener's page, as the dialog's result, and to hide or show the close button.
    ///@{
    void onBoardcastCustomMessage(const QString &callback, const QString &text);
    void onReturnNewWidgetResult(const QString &callback, const QString &text);
    void onHideCloseBtn();
    void onShowCloseBtn();
    ///@}
    /// Tells the cloud service, if there is one, that the user's membership has changed.
    void onUpdatevipinfo();
    /// Closes the dialog now.
    void doCloseWindow();

protected:
    KxCommonJsApi *initJsObject() override;
    /// CEF when its plug-ins are ready, QtWebKit otherwise.
    KxWebViewImplementationType webviewType() override;
    /// Hides the dialog and closes it after the page's close delay, or closes it at once without one.
    void closeWindow(CloseReason reason) override;

    /// Hooks for a subclass: the first hands over to the second, which emits unifyPayNotifyBoardcast().
    ///@{
    virtual void onUnifyPayBoardcast(const QString &callback, const QString &text);
    virtual void onUnifyPayNotify(const QString &callback, const QString &text);
    ///@}
};

} // namespace tavorin
