/*
 * Loads the state images of the dialog's controls, gives the controls their fonts and ids, and
 * paints their frames, text and focus marks. Loading and measuring meet in the image's device
 * pixel ratio: loadControlImage sets it and designSize divides by it, while stripFrame cuts in raw
 * pixels and ignores it. A font's family goes through fontFamily, which first tries to add the
 * dialog's language files. Helpers that change the painter's settings save and restore them;
 * drawControlText relies on the font and pen already set. The only state kept between calls is the
 * flag in installTranslations.
 */
#include "DrawControl.h"
#include "DrawControl_p.h"

#include "ColorRef.h"
#include "ControlId.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/Dirs.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMetaEnum>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tavorin::filedialog {

namespace {

constexpr char kDenseFolder[] = "x2";
constexpr double kDenseRatio = 2;
constexpr QRgb kFocusColor = fromColorRef(0x2A2A2A);
constexpr int kFocusStep = 2;
constexpr int kQuarter = 90;
constexpr char kDialogContext[] = "KFileDialogEx";
constexpr double kLeastTextContrast = 3.0;

/// The relative luminance of a colour: its channels made linear as sRGB defines them, and weighed.
double luminance(QRgb color)
{
    constexpr double kChannelMax = 255.0;
    constexpr double kLinearEnd = 0.03928;
    constexpr double kLinearSlope = 12.92;
    constexpr double kOffset = 0.055;
    constexpr double kGamma = 2.4;
    constexpr double kRedWeight = 0.2126;
    constexpr double kGreenWeight = 0.7152;
    constexpr double kBlueWeight = 0.0722;
    // Channels up to 10 take the straight part, the rest the curve: 128 is 0.502 of the maximum
    // and comes out at about 0.216.
    const auto linear = [](int channel) {
        const double value = channel / kChannelMax;
        return value <= kLinearEnd ? value / kLinearSlope : std::pow((value + kOffset) / (1 + kOffset), kGamma);
    };
    // The weights add up to 1, so black gives 0, white 1 and a grey its channel's linear value.
    // Alpha is not looked at.
    return kRedWeight * linear(qRed(color)) + kGreenWeight * linear(qGreen(color)) + kBlueWeight * linear(qBlue(color));
}

/// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrast(QRgb a, QRgb b)
{
    constexpr double kFlare = 0.05;
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The added
    // 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(first, second) + kFlare) / (std::min(first, second) + kFlare);
}

// The controls' face names are translated in their own class contexts, or else in the dialog's, which holds the one
// translation that the language files ship. They come with the dialog's language files, which are added to the
// application's translators once they are set up.
void installTranslations()
{
    static bool installed = false;
    KCoreApplication *application = KCoreApplication::instance();
    // A call that comes too early leaves the flag unset, so that a later one tries again.
    if (installed || !application || !application->translator()->isInstalled())
        return;
    installed = true;
    for (const QString &root : zrt::dirs::mui())
        application->translator()->installTranslation(root + u'/', {QStringLiteral("filedialog.qm")});
}

} // namespace

QString dialogImagePath(const QString &name)
{
    return zrt::i18n::getFilePath(QStringLiteral("resource/filedialog/") + name);
}

QImage loadControlImage(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Only the folder directly around the file counts, and its case matters: "x2/a.png" is dense,
    // "x2/more/a.png" is not.
    if (QFileInfo(path).dir().dirName() == QLatin1String(kDenseFolder))
        image.setDevicePixelRatio(kDenseRatio);
    return image;
}

QSize designSize(const QImage &image)
{
    // Fractions are cut off: 51 pixels at a ratio of 2 give 25. A null image gives 0 by 0.
    const double ratio = image.devicePixelRatio();
    return {static_cast<int>(image.width() / ratio), static_cast<int>(image.height() / ratio)};
}

QRect stripFrame(const QImage &strip, int frameCount, int index)
{
    // The division drops a remainder: 98 pixels in 4 frames give 24 each, and the last two columns
    // belong to no frame. A count of zero or less makes the whole strip one frame. The index is
    // not checked against the count.
    const int width = frameCount > 0 ? strip.width() / frameCount : strip.width();
    return {width * index, 0, width, strip.height()};
}

void drawStripFrame(QPainter &painter, const QRectF &target, const QImage &strip, int frameCount, int index)
{
    if (strip.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, strip, stripFrame(strip, frameCount, index));
    painter.restore();
}

QString fontFamily(const char *context, const char *faceName)
{
    installTranslations();
    const QString own = QCoreApplication::translate(context, faceName);
    // translate() hands back the source text when it finds nothing, so an unchanged name means
    // that the control's own context has no translation.
    return own != QLatin1String(faceName) ? own : QCoreApplication::translate(kDialogContext, faceName);
}

int displayScaledLength(double designLength)
{
    return scaledLength(designLength, KLiteStyle::dpi());
}

QFont controlFont(const char *context, const char *faceName, FontPoints points, double scale)
{
    QFont font(fontFamily(context, faceName));
    font.setStyleHint(QFont::SansSerif);
    // QFont refuses a pixel size of zero, hence the lower bound. 13 points at a scale of 1.25 give
    // 16.25, cut to 16 pixels.
    font.setPixelSize(std::max(1, scaledLength(static_cast<int>(points), scale)));
    font.setWeight(QFont::Normal);
    return font;
}

QFont controlFont(const char *context, bool small, double scale)
{
    return small ? controlFont(context, "Default Font", FontPoints::Small, scale)
                 : controlFont(context, "Microsoft Yahei", FontPoints::Normal, scale);
}

void bindControl(QWidget *control, QWidget *parent, int id)
{
    // A change of parent hides the control, so it has to be shown afterwards.
    control->setParent(parent);
    control->setProperty(kControlIdProperty, id);
    // An id without a key in ControlId is named by its digits.
    const char *name = QMetaEnum::fromType<ControlId>().valueToKey(id);
    control->setObjectName(name ? QString::fromLatin1(name) : QString::number(id));
}

int controlId(const QWidget *control)
{
    // The flag tells a missing property from an id of 0, since toInt() returns 0 for both.
    bool ok = false;
    const int id = control->property(kControlIdProperty).toInt(&ok);
    return ok ? id : -1;
}

QRgb readableTextColor(QRgb preferred, QRgb background)
{
    if (contrast(preferred, background) >= kLeastTextContrast)
        return preferred;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(0xff, 0xff, 0xff);
    // Black wins from a background luminance of about 0.18 upward: on a grey of 128 it reaches 5.3
    // against white's 3.9. Near the turning point both reach about 4.6, so the choice made here
    // always passes the least contrast.
    return contrast(black, background) >= contrast(white, background) ? black : white;
}

void addRoundRectPath(const QRect &rect, int radius, QPainterPath &path)
{
    const QRectF area(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    const double diameter = 2.0 * radius;
    // The path runs clockwise from below the top left corner. Qt counts angles anticlockwise from
    // three o'clock, so each arc sweeps by a negative quarter and starts where the line before it
    // ended. The radius is not limited: beyond half the shorter side the arcs overlap. A radius of
    // zero leaves a plain rectangle.
    path.moveTo(area.left(), area.top() + radius);
    path.arcTo(QRectF(area.left(), area.top(), diameter, diameter), 2 * kQuarter, -kQuarter);
    path.lineTo(area.right() - radius, area.top());
    path.arcTo(QRectF(area.right() - diameter, area.top(), diameter, diameter), kQuarter, -kQuarter);
    path.lineTo(area.right(), area.bottom() - radius);
    path.arcTo(QRectF(area.right() - diameter, area.bottom() - diameter, diameter, diameter), 0, -kQuarter);
    path.lineTo(area.left() + radius, area.bottom());
    path.arcTo(QRectF(area.left(), area.bottom() - diameter, diameter, diameter), -kQuarter, -kQuarter);
    path.closeSubpath();
}

void frameRoundRect(QPainter &painter, const QRect &rect, int radius, QRgb color)
{
    QPainterPath path;
    addRoundRectPath(rect, radius, path);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the one-pixel pen covers whole pixels along the straight sides.
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(QColor(color), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void fillRoundRect(QPainter &painter, const QRect &rect, int radius, QRgb color)
{
    QPainterPath path;
    // The extra pixel makes up for the one that addRoundRectPath takes off, so the fill reaches
    // the full width and height of the rectangle. Its edges lie on pixel borders and need no
    // half-pixel shift, unlike the outline.
    addRoundRectPath(QRect(rect.x(), rect.y(), rect.width() + 1, rect.height() + 1), radius, path);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor(color));
    painter.restore();
}

void drawFocusDots(QPainter &painter, const QRect &rect)
{
    // A rectangle 10 pixels wide from 0 leaves columns 1 to 8, with dots at 1, 3, 5 and 7 along
    // the top; column 8 gets its dots from the second loop. Two pixels or fewer either way leave
    // nothing to draw.
    const QRect frame = rect.adjusted(1, 1, -1, -1);
    if (frame.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(kFocusColor));
    for (int x = frame.left(); x <= frame.right(); x += kFocusStep) {
        painter.drawPoint(x, frame.top());
        painter.drawPoint(x, frame.bottom());
    }
    for (int y = frame.top(); y <= frame.bottom(); y += kFocusStep) {
        painter.drawPoint(frame.left(), y);
        painter.drawPoint(frame.right(), y);
    }
    painter.restore();
}

void drawControlText(QPainter &painter, const QRect &rect, const QString &text, TextPlacement placement)
{
    const int lineBreak = text.indexOf(kControlLineBreak);
    // Only the first break splits the text. The placement is not used here, and neither line is
    // shortened.
    if (lineBreak >= 0) {
        // With a top of 0 and a height of 40 the middle is 20: the upper part covers rows 1 to 19,
        // the lower 19 to 39.
        const int middle = rect.top() + rect.height() / 2;
        const QRect upper(QPoint(rect.left(), rect.top() + 1), QPoint(rect.right(), middle - 1));
        const QRect lower(QPoint(rect.left(), middle - 1), rect.bottomRight());
        painter.drawText(upper, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text.left(lineBreak));
        painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         text.mid(lineBreak + kControlLineBreak.size()));
        return;
    }
    Qt::Alignment horizontal = placement == TextPlacement::Centred ? Qt::AlignHCenter : Qt::AlignLeft;
    QString line = text;
    QRect area = rect;
    // The width is measured in the painter's current font, so the caller sets that first. A text
    // exactly as wide as the rectangle is still drawn whole, without margins.
    if (const QFontMetrics metrics = painter.fontMetrics(); metrics.horizontalAdvance(text) > rect.width()) {
        // A host's text too long for its control keeps its start and ends in an ellipsis, a space from each edge;
        // centred, it would lose both of its ends and could not be read.
        const int margin = metrics.horizontalAdvance(QLatin1Char(' '));
        area.adjust(margin, 0, -margin, 0);
        line = metrics.elidedText(text, Qt::ElideRight, area.width());
        horizontal = Qt::AlignLeft;
    }
    painter.drawText(area, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
}

QString plainToolTip(const QString &text)
{
    // The enclosing paragraph makes Qt read the tip as rich text, which turns the escaped
    // characters back into those of the name; its style keeps runs of spaces and prevents
    // wrapping.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace tavorin::filedialog
