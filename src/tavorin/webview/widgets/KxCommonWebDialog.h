#pragma once

#include <tavorin/webview/widgets/KxCommonWebDragableWidget.h>

#include <QMap>
#include <QVariant>

enum class KxWebViewSecurityLevel : int;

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
    /// The same with the default root object.
    KxCommonWebDialog(QWidget *parent, int width, int height, bool modal, bool closeButton, int shadowThickness);

    /// `properties` become dynamic properties of the view's container, where the page reads them.
    void init(const QString &url, const QMap<QString, QVariant> &properties = {});
    /// Shows the dialog; a modal one is first centred over its parent.
    void showWindow();
    /// The least trust that the page's root object gets: it takes this level when it is made, before any page of the
    /// dialog runs, and at once when it exists already. A root that its class made less trusted stays so. Whoever
    /// opens a dialog for a page gives it that page's level, so that a page gains nothing by opening its own address
    /// in a dialog. Level 0 (full trust) unless set.
    void setSecurityLevel(KxWebViewSecurityLevel level);

Q_SIGNALS:
    /// What the page hands back to whoever opened the dialog.
    void returnNewWidgetResult(const QString &callback, const QString &text);

public Q_SLOTS:
    /// The view exists: the dialog publishes its properties and shows the page.
    void onWebBrowserCreated();

protected:
    KxCommonJsApi *initJsObject() override;
    void initWebView() override;
    /// Gives the root object its level first.
    void loadWebView() override;

private:
    void applySecurityLevel();

    QMap<QString, QVariant> m_properties;
    KxWebViewSecurityLevel m_securityLevel{};
    JsObjectFactory m_factory = nullptr;
};

} // namespace tavorin
