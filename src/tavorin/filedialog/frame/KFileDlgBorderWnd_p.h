#pragma once

#include <tavorin/filedialog/frame/BorderPieces_p.h>

#include <QPointer>

class QWidget;

/// The soft shadow round a frameless window of the file dialog (the dialog itself, the folder browser): a window of
/// its own, owned by that window, which covers the owner's frame rectangle and, past it, the border images. Only the
/// ring round the owner belongs to it; it never takes the pointer, the keys or the activation, and should it be
/// activated all the same, it hands the activation to the owner.
///
/// Without a compositor its translucent pixels would show black, so it is then a one-pixel grey outline round the
/// owner. Whether one runs is asked at each placement, since one may start or stop while the dialog is open.
///
/// Once shown it follows the owner on its own: it moves and resizes with it, hides while the owner is minimised and
/// comes back with it. When the owner is hidden it hides too, and stays hidden until it is shown again, as the owner's
/// placement does.
class TAVORIN_AUTOTEST_EXPORT KFileDlgBorderWnd
{
public:
    KFileDlgBorderWnd();
    KFileDlgBorderWnd(const KFileDlgBorderWnd &) = delete;
    KFileDlgBorderWnd &operator=(const KFileDlgBorderWnd &) = delete;
    /// Destroys the window, unless the owner has already taken it with it.
    ~KFileDlgBorderWnd();

    /// Makes the hidden window for `owner`, a child of it that ends with it, and loads the images. False for a null
    /// owner. A window made before is destroyed first.
    bool create(QWidget *owner);
    /// Places the window round the owner and redraws it. Nothing while no window exists.
    void paint();
    /// Shows the window round the owner, if the owner is shown and not minimised, or hides it.
    void show(bool visible);
    void destroy();
    /// Drops the images: a shown window then has no shadow left to show.
    void release();

    /// The window, for its owner to find; null while none exists.
    [[nodiscard]] QWidget *window() const;

private:
    tavorin::filedialog::BorderPieces m_pieces;
    QPointer<QWidget> m_window;
};
