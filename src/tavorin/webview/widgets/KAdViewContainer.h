#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <qwindowdefs.h>

class QWidget;

/// What the ad view's controller calls on the container that holds its view.
class IAdViewContainer
{
public:
    /// Shows the view, once it has been attached to a window.
    virtual void showAdView() = 0;
    /// Hides the view.
    virtual void hideAdView() = 0;
    /// The window that holds the view; 0 before attach().
    [[nodiscard]] virtual WId hostWindow() = 0;
    /// For the controller to call when its view goes away: the container forgets it.
    virtual void detachAdView() = 0;

protected:
    ~IAdViewContainer() = default;
};

/// The controller that the plug-in "filedialogonlinepublisher" answers from its entry "GetAdViewContorller", a
/// function without arguments. It owns its view: the container never deletes it, and takes it out of the dialog's
/// window (QWidget::setParent(nullptr)) before that window goes.
class IAdViewController
{
public:
    /// Comes before createAdView().
    virtual void setAdViewContainer(IAdViewContainer *container) = 0;
    /// The view, or null when there is none. Its sizeHint() is the size that it takes in the dialog.
    virtual QWidget *createAdView() = 0;
    /// Whether a view is to be made at all.
    [[nodiscard]] virtual bool isAdViewEnabled() = 0;

protected:
    ~IAdViewController() = default;
};

/// Puts the advertisement view of the plug-in "filedialogonlinepublisher" into the file dialog. Without the plug-in,
/// or when its controller declines, there is no view, and nothing is logged. For the GUI thread.
class TAVORIN_EXPORT KAdViewContainer : public QObject, public IAdViewContainer
{
    Q_OBJECT

public:
    /// `owner` is the dialog, and this object's parent.
    explicit KAdViewContainer(QObject *owner);

    /// Places the view in the dialog; `right` and `bottom` lie just outside it.
    void setGeometry(int left, int top, int right, int bottom);
    /// Loads the controller and makes the view a child of the window `dialog`, one of this process's widgets. False
    /// when there is no view. `isOpenDialog` tells an open dialog from a save dialog; the controller has no way to be
    /// told, so it goes unused.
    bool embedAdView(WId dialog, bool isOpenDialog);
    /// Whether a view is in the dialog.
    [[nodiscard]] bool isAttached() const;
    /// Takes the view out of the dialog's window, hidden, and forgets it: it is the controller's.
    void release();
    /// What the view wants; empty while nothing is attached.
    [[nodiscard]] QSize sizeHint() const;

    /// IAdViewContainer's operations for the controller.
    ///@{
    void showAdView() override;
    void hideAdView() override;
    WId hostWindow() override;
    void detachAdView() override;
    ///@}

public Q_SLOTS:
    /// Looks for the plug-in's controller, once it is found keeping it. Always true.
    bool loadController();

private:
    WId m_hostWindow = 0;
    IAdViewController *m_controller = nullptr;
    QPointer<QWidget> m_view;
    bool m_attached = false;
};
