// The screen-capture module: the library's bridge loads it from the plug-in "capturehost" and calls its exports.

#include "RegionOverlay.h"

#include <tavorin/diag/capture/KscrnGrabHelper.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QScreen>

namespace {

/// What "trigger" answers.
enum Result : int {
    kNothingTaken = 0,
    kPictureOnClipboard = 1,
};

constexpr char kPngMimeType[] = "image/png";

/// The logical geometry of all screens together.
QRect desktopGeometry(const QScreen &screen)
{
    QRect desktop;
    for (const QScreen *sibling : screen.virtualSiblings())
        desktop |= sibling->geometry();
    return desktop;
}

void copyToClipboard(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The clipboard owns the data from here; this process answers other programs' requests for it from now on.
    auto *data = new QMimeData;
    data->setData(kPngMimeType, png);
    QGuiApplication::clipboard()->setMimeData(data);
}

int captureRegionToClipboard()
{
    // One capture at a time: a second call, say from a page call queued while the first runs, takes nothing.
    static bool isCapturing = false;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (isCapturing || !qobject_cast<QApplication *>(QCoreApplication::instance()) || !screen)
        return kNothingTaken;

    const QRect desktop = desktopGeometry(*screen);
    // Window 0 is the root window: every screen, as the X server has it now.
    QPixmap screenshot = screen->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height());
    // A platform that cannot read the screen gives nothing, and an overlay of nothing would only block the desktop.
    if (screenshot.isNull())
        return kNothingTaken;

    isCapturing = true;
    RegionOverlay overlay(std::move(screenshot), desktop);
    const QImage picture = overlay.exec();
    isCapturing = false;
    if (picture.isNull())
        return kNothingTaken;
    copyToClipboard(picture);
    return kPictureOnClipboard;
}

} // namespace

extern "C" Q_DECL_EXPORT int trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args)
{
    switch (args.type) {
    case KscrnGrabHelper::DlgRegionToClipboard:
        return captureRegionToClipboard();
    }
    return kNothingTaken;
}
