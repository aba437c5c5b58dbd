#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.payment": a page opens the suite's pay windows. None of its methods is answered but with the default.
///
/// The cloud service's pay window is shown by the host's cloud service, and not at all without one. The template
/// store's pay dialog hands its results back to the page's functions that its page names.
class TAVORIN_EXPORT KxJSApiPaymentHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiPaymentHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// The cloud service's pay window, for a query of all the params as "name=value" joined by "&", in the order of
    /// their names, none encoded. The value of "csource" comes first, without its name.
    virtual void open(KxWebViewJSContext &context);
    /// The cloud service's pay window for the address "url".
    virtual void openWithUrl(KxWebViewJSContext &context);
    /// The template store's pay dialog for "url": "width" (780), "height" (500), "bModal" and "closeBtn" (both
    /// true). Its page is trusted no further than this one.
    virtual void openTamloUnifyPayDlg(KxWebViewJSContext &context);

    /// Both call the page's function `callback` with the Base64 of `data`. The pay page chose the name, so one that
    /// is no plain function name is ignored.
    virtual void onCallBackToJs(const QString &callback, const QString &data);
    /// Calls the page's function `callback` with the Base64 of `data`.
    virtual void onTamloUnifyPayNotifyBoardcast(const QString &callback, const QString &data);

private:
    [[nodiscard]] QWidget *pageWidget() const;
};
