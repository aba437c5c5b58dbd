#pragma once

#include <tavorin/Export.h>

#include <QObject>

class QPoint;
class QWidget;

/// What web views ask of the host's shell. The host derives from this class and hands its object out from
/// KCoreApplication::clientService(). Here every operation does nothing. For the GUI thread.
class TAVORIN_EXPORT KClientSvrProxy : public QObject
{
    Q_OBJECT

public:
    /// A proxy that does nothing.
    explicit KClientSvrProxy(QObject *parent = nullptr);

    // The suite's modules call these through the virtual table: their order must not change.
    /// The window of `widget` has been closed, minimised, or restored or maximised.
    ///@{
    virtual void mainWindowClosed(QWidget *widget);
    virtual void mainWindowMinimized(QWidget *widget);
    virtual void mainWindowRestoreMaximized(QWidget *widget);
    ///@}
    /// The page in `webView` wants `url` opened in a browser page of the shell.
    virtual void addBrowserPage(QWidget *webView, const QString &url);
    /// The user drags the window that holds `webView`.
    virtual void dragContainerWindow(QWidget *webView, const QPoint &point);
};
