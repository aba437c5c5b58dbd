#pragma once

#include <tavorin/jsbridge/KxCommonJsApi.h>

#include <QPointer>

namespace tavorin {

/// The root object "external" of the template store's pay page, which KxTamloUnifyPayDlg shows. It has every method
/// and namespace of KxCommonJsApi, and these for the pay page:
///
/// | Method | Params | Effect |
/// |---|---|---|
/// | "boardcastCustomMessage" | "msgProc", "msgProcArgs" | boardcastCustomMessage(msgProc, the text of msgProcArgs) |
/// | "hideCloseBtn", "showCloseBtn" | | hideCloseBtn(), showCloseBtn() |
/// | "updatevipinfo" | | updatevipinfo(): the user's membership has changed |
/// | "closeWindow" | "msec" | closes the dialog after so many milliseconds; 0 when missing or negative |
///
/// Unlike the common root object, this one answers every call as soon as its slot returns, also with only
/// {"callstatus": "ok"}, and a slot that answers again later by itself does so too: the pay page relies on both.
/// The page's store is "tamlounifypay/localstorage.db" in the user's data folder. For the GUI thread.
class TAVORIN_EXPORT KxTamloUnifyPayJsApi : public KxCommonJsApi
{
    Q_OBJECT

public:
    /// `container` owns this object.
    explicit KxTamloUnifyPayJsApi(KxWebViewContainer *container);
    ~KxTamloUnifyPayJsApi() override;

    void doCallFunction(const QString &name, KxWebViewJSContext &context, KxWebViewJSApiHandler *handler) override;
    /// The parent that createNewWidget() was last given; null at first, so a page's new widgets are top-level.
    QWidget *newWidgetParent() override;
    /// A further KxTamloUnifyPayDlg, with this object's security level.
    KxCommonWebDialog *createNewWidget(QWidget *parent, int width, int height, bool modal,
                                       bool hasCloseButton) override;

    /// What the page's last "closeWindow" asked for, in milliseconds; 0 closes at once.
    [[nodiscard]] int closeDelay() const;

Q_SIGNALS:
    /// For the opener's page: call its function `function` with `text`. `function` is a dotted name of script
    /// identifiers, each with an optional [digits], and nothing else.
    void boardcastCustomMessage(const QString &function, const QString &text);
    /// The page asks to hide or to show the dialog's close button.
    ///@{
    void hideCloseBtn();
    /// The user's membership has changed.
    void updatevipinfo();
    void showCloseBtn();
    ///@}

public Q_SLOTS:
    /// Objects and arrays of "msgProcArgs" go on as their compact JSON text, other values as their text. A "msgProc"
    /// that is no such name is refused with "INVALID_PARAM_VALUE", and nothing is sent.
    void boardcastCustomMessage(KxWebViewJSContext &context);
    /// The page's calls of the same names.
    ///@{
    void hideCloseBtn(KxWebViewJSContext &context);
    void updatevipinfo(KxWebViewJSContext &context);
    void showCloseBtn(KxWebViewJSContext &context);
    ///@}
    /// Sets closeDelay() from "msec", then emits closeWindow().
    void closeWindow(KxWebViewJSContext &context);

protected:
    /// Makes its folder when that is missing.
    [[nodiscard]] QString getLocalStoragePath() const override;

private:
    QPointer<QWidget> m_newWidgetParent;
    int m_closeDelay = 0;
};

} // namespace tavorin
