#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

class QWidget;

/// What the library and the screen-capture module "capturehost" agree on. The module exports, as `extern "C"`:
///
///     int trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args);  // 1: a picture is on the clipboard; 0: none
///     bool queryAbility(int ability);                               // optional
namespace KscrnGrabHelper {

/// The capture dialog to open. The values are the module's; the library passes them through.
enum DlgType : int {
    /// The user drags a region of the screen, which goes to the clipboard as "image/png".
    DlgRegionToClipboard = 0,
};

/// Handed to the module's "trigger" by const reference, so its layout is part of the module interface.
struct ScrnGrabArgs_tag
{
    /// The dialog to open.
    DlgType type;
    /// The widget that owns the capture dialog; may be null.
    QWidget *parent;
    /// Options for the module, such as "qpxWId" (the caller's native window), "from" and "flags".
    QMap<QString, QVariant> params;
};

} // namespace KscrnGrabHelper
