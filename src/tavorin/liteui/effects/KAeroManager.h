#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QtGui/qwindowdefs.h>

class QWidget;

/// The effects of the desktop's compositing manager for the suite's windows: translucency that shows what lies behind
/// ("frame extension"), blur behind a translucent window, the contents of a window as a pixmap, and the accent colour.
/// Each operation answers false, null or a neutral value where the desktop lacks the effect: without an X server,
/// without a compositor, or when the compositor does not offer it. Nothing is logged. GUI thread.
///
/// Translucency is chosen when a window's native window is made. A window that already has one is made again when its
/// translucency changes, and so loses what was set on the old native window.
class TAVORIN_EXPORT KAeroManager : public QObject
{
public:
    /// Whether the compositor blurs behind the windows that ask for it, as it announces on the root window.
    [[nodiscard]] static bool isSupportBlurWindow();
    /// Whether a compositing manager runs, asked each time.
    [[nodiscard]] static bool isCompositionEnabled();

    /// Makes the window translucent where a compositor blends it, and opaque where none does: the widget's
    /// `Qt::WA_TranslucentBackground` and `Qt::WA_NoSystemBackground` follow the result. The margins are accepted for
    /// the interface's sake: the translucency covers the whole window, and the widget paints what it shows. False for a
    /// null widget.
    static bool extendFrameIntoClientArea(QWidget *widget, int left, int right, int top, int bottom);
    /// Has no equivalent here: always false.
    static bool extendFrameIntoClientArea(QWidget *widget, QMargins margins);
    /// For a window that is not ours: whether a compositor blends its pixels, which needs a visual with an alpha
    /// channel. Changes nothing.
    static bool extendFrameIntoClientArea(WId window, int left, int right, int top, int bottom);

    /// The window colour of the application's palette, opaque: the desktop has no colour of its own to offer.
    [[nodiscard]] QColor colorizatinColor() const;

    /// Asks the compositor to blur behind the whole widget, or withdraws it. On success the widget's translucency
    /// attributes follow `enable`; on failure nothing has changed. False for a null widget, without a compositor that
    /// offers blur, or when the server refuses.
    static bool enableBlurBehindWindow(QWidget *widget, bool enable);

    /// Always invalid: the window manager draws the caption buttons and does not tell where.
    [[nodiscard]] static QRect getWindowSystemButtonRect(QWidget *widget);

    /// A new pixmap id (cast to a pointer) that names the window's contents while a compositor redirects it; null
    /// otherwise. The caller frees it with xcb_free_pixmap().
    [[nodiscard]] static void *getSharedSurfaceHandle(WId window);

    /// Always false: the compositor takes no part in a window's messages here, so none is handled for the caller.
    static bool DwmDefWindowProc(WId window, unsigned int message, quintptr wParam, qintptr lParam, qintptr *result);

private:
    KAeroManager() = default;

    /// Whether the application runs on an X server; found once.
    [[nodiscard]] static bool resolveLibs();
    [[nodiscard]] static bool setBlurCompositionAttribute(QWidget *widget, bool enable);
};
