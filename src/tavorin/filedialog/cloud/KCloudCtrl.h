#pragma once

#include <tavorin/Export.h>

#include <QCursor>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

class IFileDialogHostEx;
class KFileDialogEx;
class KFileDialogFrame;

/// The file dialog's cloud page: a frameless widget over the folder view's place that hosts content which the host
/// makes, and keeps the host's IFileDialogHostEx, to which it forwards the dialog's questions.
///
/// The library makes no content. While its window is built the dialog asks the host's
/// IFileDialogHostEx::createCloudPage() for it, and a host that shows its cloud documents there calls attachContent().
/// Without content the page is never shown, isActive() stays false, and the cloud places leave the folder view as
/// it is. With content, the page and its content talk through signals and slots:
/// - the page tells the content which view to show (SetViewIndex(), SetCloudDiskViewIndex(); SetViewIndex(kTakeFocus)
///   asks it to take the focus), to resize (ResizeWebView()), to close (CloseWebView(), as the dialog's window goes)
///   and where to show a help tip (ShowHelpTip());
/// - the content moves the dialog (OnMoveWindow()), maximises or restores it (OnLButtonDbClicked(), as a double click
///   at the cursor does), reports that its document has loaded (OnDocumentLoadFinish()), which sends the page window
///   the message FDM_CLOUDCONTENT (lParam 1 for a team's view, 0 for the user's own), and asks for the roaming home
///   page (RoamingHomePageShow()).
///
/// The frameless dialog sizes by its edges; where the content's own widgets reach the page's right and bottom edges,
/// the page watches up to two of them (subclassChild()) so that a press within 5 pixels of those edges still sizes
/// the dialog. For the GUI thread.
class TAVORIN_EXPORT KCloudCtrl : public QWidget
{
    Q_OBJECT

public:
    /// What SetViewIndex() carries to ask the content to take the focus.
    static constexpr int kTakeFocus = -2;

    /// The page of the dialog `owner`, without content.
    KCloudCtrl(QWidget *parent, KFileDialogEx *owner);
    ~KCloudCtrl() override;

    // The content.
    /// Asks the host for the page's content (IFileDialogHostEx::createCloudPage()); nothing without a host.
    void createContent();
    /// Attaches the content: `webView`, the widget that shows it, becomes a child of the page and is laid over all of
    /// it, unless the host placed it deeper inside the page; `pageWindow` (often `webView` itself, not owned) receives
    /// FDM_CLOUDCONTENT and is repainted for the roaming home page; `embedded` is the content's flag that
    /// OnDocumentLoadFinish() reads. Once only: later calls and a null `pageWindow` are refused.
    bool attachContent(QWidget *webView, QWidget *pageWindow, bool embedded);
    /// Whether content is attached, so that the page can be shown.
    [[nodiscard]] bool hasContent() const { return m_pageWindow != nullptr; }
    /// The content's widget, or null.
    [[nodiscard]] QWidget *webViewWindow() const { return m_webView; }
    /// Whether the roaming home page was asked for and no view index has been set since.
    [[nodiscard]] bool isRoamingHomeShown() const { return m_roamingHome; }

    // What the dialog does with the page.
    /// Places the page (with content only): `right` and `bottom` lie just outside it.
    void setPageGeometry(int left, int top, int right, int bottom);
    /// Shows the page (with content only) or hides it.
    void setActive(bool active);
    /// Whether the page is shown.
    [[nodiscard]] bool isActive() const { return m_active; }
    /// Tells the content which view to show: `index` from 0, or a disk view's, or kTakeFocus.
    void setViewIndex(int index, bool disk);
    /// Asks the content to show or hide its help tip, of the given size at the page's top-left corner.
    void showHelpTip(bool show, int left, int top, int right, int bottom);
    /// The dialog's window goes: the content closes.
    void closePage();
    /// Watches one of the content's widgets for the edges; see the class. False for a third widget, and for one that
    /// does not lie within four parent levels of the page.
    bool subclassChild(QWidget *child);

    // The host's answers; 0 or false, and nothing done, without a host.
    /// The host that supplies the content and answers; may be null.
    void setHostInterface(IFileDialogHostEx *host);
    /// Asks the host for the content's state, which contentState() then holds.
    void queryState();
    /// The state of the last queryState(); 0 before.
    [[nodiscard]] qint32 contentState() const { return m_contentState; }
    /// The host's answers of the same names, passed on.
    ///@{
    [[nodiscard]] bool contentFlag() const;
    [[nodiscard]] bool queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) const;
    void setSecureSaveSettings(const QMap<QString, qint64> &switches) const;
    void clearSecureSaveSettings() const;
    void setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) const;
    ///@}

Q_SIGNALS:
    /// For the content: which view to show, which disk view, to close, the page's new size, and the help tip.
    ///@{
    void SetViewIndex(int index);
    void SetCloudDiskViewIndex(int index);
    void CloseWebView();
    void ResizeWebView(int width, int height);
    void ShowHelpTip(bool show, const QRect &rect);
    ///@}

public Q_SLOTS:
    /// Does nothing: the page closes with the dialog's window.
    void WebViewClose(int code);
    /// The content moves the dialog by so many pixels.
    void OnMoveWindow(int dx, int dy);
    /// The content's double click: the dialog maximises or restores itself as its own double click would.
    void OnLButtonDbClicked();
    /// The content shows the roaming home page.
    void RoamingHomePageShow();
    /// The content's document has loaded: `hash` is its route, empty for the stored one ("hash", else "#roaming").
    void OnDocumentLoadFinish(bool first, bool second, const QString &hash);
    /// A moment after the page opened: the content takes the focus.
    void OnInitDlgTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// A widget of the content that the page watches, with the cursor that it had of its own.
    struct Watched
    {
        QPointer<QWidget> widget;
        bool hadCursor = false;
        QCursor cursor;
    };

    /// The owner's window, which the content moves, maximises and sizes; null without one.
    [[nodiscard]] KFileDialogFrame *dialogWindow() const;
    [[nodiscard]] bool isMaximized() const;
    void showZoneCursor(Watched &watched, int zone);
    /// Sizes the dialog by the edges of an edge zone, for the press at `pressedAt` on the screen.
    void sizeFromEdge(int zone, QPoint pressedAt);

    std::vector<Watched> m_watched;
    QPointer<QWidget> m_webView;
    IFileDialogHostEx *m_host = nullptr;
    QPointer<QWidget> m_pageWindow;
    bool m_active = false;
    bool m_embedded = false;
    KFileDialogEx *m_owner;
    int m_remotePageIndex = 0;
    bool m_roamingHome = false;
    bool m_pressed = false;
    qint32 m_contentState = 0;
    int m_edgeZone;
    QTimer m_initTimer;
};
