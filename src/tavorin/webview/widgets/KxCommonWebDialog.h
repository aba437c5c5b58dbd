#pragma once

#include <tavorin/webview/widgets/KxCommonWebDragableWidget.h>

#include <QMap>
#include <QVariant>

namespace tavorin {

/// A frameless web dialog that closes on Escape and deletes itself when closed. Its page's root object comes from a
/// factory; without one the page has none, and cannot drag, size, close or reload the dialog. For the GUI thread.
///
///     auto *dialog = new tavorin::KxCommonWebDialog(&makeRoot, window, 480, 320, true, true, 10);
///     dialog->init(url, {{"from", "menu"}});
///     dialog->showWindow();
class TAVORIN_EXPORT KxCommonWebDialog : public KxCommonWebDragableWidget
{
    Q_OBJECT

public:
    /// Makes the root object for a container, which owns it.
    using JsObjectFactory = KxCommonJsApi *(*)(KxWebViewContainer *container);

    /// `width` and `height` are for 96 dpi, and so is `shadowThickness`.
    KxCommonWebDialog(JsObjectFactory factory, QWidget *parent, int width, int height, bool modal, bool closeButton,
                      int shadowThickness);
    KxCommonWebDialog(QWidget *parent, int width, int height, bool modal, bool closeButton, int shadowThickness);

    /// `properties` become dynamic properties of the view's container, where the page reads them.
    void init(const QString &url, const QMap<QString, QVariant> &properties = {});
    /// Shows the dialog; a modal one is first centred over its parent.
    void showWindow();

Q_SIGNALS:
    /// What the page hands back to whoever opened the dialog.
    void returnNewWidgetResult(const QString &callback, const QString &text);

public Q_SLOTS:
    void onWebBrowserCreated();

protected:
    KxCommonJsApi *initJsObject() override;
    void initWebView() override;

private:
    QMap<QString, QVariant> m_properties;
    JsObjectFactory m_factory = nullptr;
};

} // namespace tavorin
