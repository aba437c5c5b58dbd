#pragma once

#include <tavorin/webview/webkit/KxWebView_p.h>

#include <QPointer>

class QWebInspector;

/// The widget of the QtWebKit back end, with the page inspector.
class KxQWebView final : public KxWebView
{
    Q_OBJECT

public:
    using KxWebView::KxWebView;
    ~KxQWebView() override;

    void toggleInspector();
    void closeInspector();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] bool isInPopup() const;

    QPointer<QWebInspector> m_inspector;
};
