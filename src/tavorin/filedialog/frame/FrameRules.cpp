#include "FrameRules_p.h"

#include "FrameInput_p.h"

#include <algorithm>
#include <cmath>

namespace tavorin::filedialog {
namespace {

constexpr double kScaleTolerance = 1e-8;
constexpr int kGeometryParts = 4;

// The band's rows below kBandTop, in design pixels: the gaps between rows and the margin below.
constexpr double kTwoButtonsBelow = 30;
constexpr double kThreeButtonsBelow = 18 + 20;
constexpr double kCheckRowsBelow = 9 + 30;
constexpr int kTwoRows = 2;
constexpr int kThreeRows = 3;
constexpr int kFourRows = 4;

int bandOf(int rows, int buttonHeight, double below, double scale)
{
    return static_cast<int>(rows * buttonHeight + kBandTop * scale + below * scale);
}

/// The rectangle widened to the minimum size, cut to the work area where it is larger, and moved into it.
QRect fitIntoWorkArea(const QRect &rect, const QSize &minimum, const QRect &workArea)
{
    int left = rect.x();
    int top = rect.y();
    int width = std::max(rect.width(), minimum.width());
    int height = std::max(rect.height(), minimum.height());
    if (width > workArea.width()) {
        left = workArea.x();
        width = workArea.width();
    }
    if (height > workArea.height()) {
        top = workArea.y();
        height = workArea.height();
    }
    left = std::clamp(left, workArea.x(), workArea.x() + workArea.width() - width);
    top = std::clamp(top, workArea.y(), workArea.y() + workArea.height() - height);
    return {left, top, width, height};
}

} // namespace

QString scaledImageFolder(double scale)
{
    return std::abs(scale - 1.0) > kScaleTolerance ? QStringLiteral("x2/") : QStringLiteral("x1/");
}

bool isSaveTitle(const QString &title)
{
    return title.contains(QStringLiteral("保存"), Qt::CaseInsensitive)
        || title.contains(QStringLiteral("另存为"), Qt::CaseInsensitive);
}

int bottomBandHeight(const BandContents &contents, double scale)
{
    // Each element asks for the rows it needs; the band takes the most that any asks for, so that the last
    // button or check box is never cut off.
    const int h = contents.buttonHeight;
    int band = bandOf(kTwoRows, h, kTwoButtonsBelow, scale);
    if (contents.cloudSync || contents.encryptButton)
        band = std::max(band, bandOf(kThreeRows, h, kThreeButtonsBelow, scale));
    if (contents.openSavedCheck || contents.encryptedDocCheck)
        band = std::max(band, bandOf(kTwoRows, h, kCheckRowsBelow, scale));
    if (contents.thirdCheck)
        band = std::max(band, bandOf(contents.openSavedCheck ? kFourRows : kThreeRows, h, kCheckRowsBelow, scale));
    return band;
}

QString customControlsInfo(const QList<CustomControlInfo> &controls)
{
    QStringList entries;
    for (const CustomControlInfo &control : controls)
        entries += QStringLiteral("\"%1\"=\"%2\"").arg(control.text, control.name);
    return entries.join(QLatin1Char('?'));
}

QString formatGeometry(const QRect &rect)
{
    return QStringLiteral("%1:%2:%3:%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

std::optional<QRect> parseGeometry(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != kGeometryParts)
        return std::nullopt;
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

QRect placementRect(const QString &stored, const QRect &screen, const QRect &workArea, double scale)
{
    const QSize minimum = frameinput::minimumFrameSize(scale, screen.size());
    // The first placement is centred on the screen, and like any other kept clear of its panels: a screen barely
    // larger than the dialog would otherwise put the dialog's foot, its buttons, under a panel.
    const QRect centred(screen.x() + (screen.width() - minimum.width()) / 2,
                        screen.y() + (screen.height() - minimum.height()) / 2, minimum.width(), minimum.height());
    const std::optional<QRect> parsed = stored.isNull() ? centred : parseGeometry(stored);
    return fitIntoWorkArea(parsed.value_or(QRect(0, 0, 0, 0)), minimum, workArea);
}

QRect restoredNormalRect(const QString &stored, const QRect &screen, const QRect &workArea, double scale)
{
    const std::optional<QRect> parsed = stored.isNull() ? std::nullopt : parseGeometry(stored);
    // Left maximised on another screen, or edited by hand: it must still come back where it can be grabbed.
    return parsed ? fitIntoWorkArea(*parsed, frameinput::minimumFrameSize(scale, screen.size()), workArea) : workArea;
}

} // namespace tavorin::filedialog
