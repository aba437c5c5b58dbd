#include "NewWindows_p.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <QWidget>

#include <algorithm>

namespace tavorin::jsbridge {
namespace {

constexpr int kPayShadowThickness = 20;

int extent(const QVariant &value)
{
    return std::max(0, pagePixels(value));
}

} // namespace

WindowShape windowShapeIn(const QVariantMap &arguments, const WindowShape &defaults)
{
    return {extent(arguments.value("width", defaults.width)), extent(arguments.value("height", defaults.height)),
            arguments.value("bModal", defaults.modal).toBool(),
            arguments.value("closeBtn", defaults.closeButton).toBool()};
}

KxTamloUnifyPayDlg *newPayDialog(QWidget *parent, const WindowShape &shape, KxWebViewSecurityLevel level)
{
    auto *dialog =
        new KxTamloUnifyPayDlg(parent, shape.width, shape.height, shape.modal, shape.closeButton, kPayShadowThickness);
    dialog->setSecurityLevel(level);
    return dialog;
}

} // namespace tavorin::jsbridge
