#pragma once

#include <QVariantMap>

class QWidget;
enum class KxWebViewSecurityLevel : int;

namespace tavorin {
class KxTamloUnifyPayDlg;
}

/// The windows that pages open.
namespace tavorin::jsbridge {

/// A window as a page asks for it: "width", "height", "bModal" and "closeBtn".
struct WindowShape
{
    int width;
    int height;
    bool modal;
    bool closeButton;
};

/// The pay dialog's shape where the page gives none; the common root object shows it without modality or close button.
inline constexpr WindowShape kPayDialogShape{780, 500, true, true};

/// The shape that `arguments` ask for, with `defaults` for what they lack. Sizes are cut to what a widget can have, so
/// that scaling them to the screen cannot overflow.
[[nodiscard]] WindowShape windowShapeIn(const QVariantMap &arguments, const WindowShape &defaults);

/// A template store's pay dialog of that shape, whose page is trusted no further than `level`. Not shown yet; it
/// deletes itself when closed.
[[nodiscard]] KxTamloUnifyPayDlg *newPayDialog(QWidget *parent, const WindowShape &shape, KxWebViewSecurityLevel level);

} // namespace tavorin::jsbridge
