#include "../../liteui/shadow/Desktop.h"
#include "DialogRun.h"

#include <support/BuildPaths.h>
#include <support/Sandbox.h>
#include <support/Test.h>

#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/KFileDlgBorderWnd_p.h>

#include <QBuffer>
#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using namespace tavorin::test;
using tavorin::filedialog::BorderPieces;

namespace {

constexpr QRect kOwner(300, 200, 400, 300);
// Each side of a different width, so that no side can stand in for another.
constexpr QMargins kMargins(6, 4, 8, 10);
constexpr QRgb kOutline = qRgb(0xb4, 0xb4, 0xb4);

/// Black that fades out over `length` pixels, from `inner` alpha next to the window to nearly none.
int alphaAt(int distanceOut, int length)
{
    constexpr int kInner = 0x70;
    return kInner * (length - distanceOut) / length;
}

/// A soft shadow of kMargins, in the eight images that the border reads.
void writeShadowImages()
{
    const auto write = [](const char *name, const QSize &size, const std::function<int(int x, int y)> &alpha) {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgba(0, 0, 0, alpha(x, y)));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        writeFile(
            installationPath(QStringLiteral("mui/default/resource/filedialog/border_%1.png").arg(QLatin1String(name))),
            png);
    };
    const int l = kMargins.left(), t = kMargins.top(), r = kMargins.right(), b = kMargins.bottom();
    write("left", {l, 1}, [=](int x, int) { return alphaAt(l - 1 - x, l); });
    write("top", {1, t}, [=](int, int y) { return alphaAt(t - 1 - y, t); });
    write("right", {r, 1}, [=](int x, int) { return alphaAt(x, r); });
    write("bottom", {1, b}, [=](int, int y) { return alphaAt(y, b); });
    const auto corner = [](int ax, int ay) { return ax * ay / alphaAt(0, 1); };
    write("lefttop", {l, t}, [=](int x, int y) { return corner(alphaAt(l - 1 - x, l), alphaAt(t - 1 - y, t)); });
    write("leftbottom", {l, b}, [=](int x, int y) { return corner(alphaAt(l - 1 - x, l), alphaAt(y, b)); });
    write("righttop", {r, t}, [=](int x, int y) { return corner(alphaAt(x, r), alphaAt(t - 1 - y, t)); });
    write("rightbottom", {r, b}, [=](int x, int y) { return corner(alphaAt(x, r), alphaAt(y, b)); });
}

/// The frameless dialog that the border surrounds, grey.
class Owner : public QDialog
{
public:
    Owner()
        : QDialog(nullptr, Qt::FramelessWindowHint)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::gray); }
};

/// Counts the presses that reach a window.
struct PressCounter : QObject
{
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

struct BorderWindow : testing::TestWithParam<Desktop::Compositing>
{
    BorderWindow() { writeShadowImages(); }

    /// Shows the dialog, then the border as the dialog's placement does.
    void showBoth()
    {
        ASSERT_TRUE(border.create(&owner));
        ASSERT_TRUE(Desktop::showAt(owner, kOwner));
        ASSERT_FALSE(border.window()->isVisible());
        border.show(true);
    }

    [[nodiscard]] bool borderIsRound(const QRect &ownerRect) const
    {
        return border.window()->isVisible() && Desktop::geometryOf(*border.window()) == ownerRect.marginsAdded(margins);
    }

    Desktop desktop{GetParam()};
    Owner owner;
    KFileDlgBorderWnd border;
    const QMargins margins = GetParam() == Desktop::Compositing::On ? kMargins : QMargins(1, 1, 1, 1);
};

} // namespace

TEST(BorderPieces, StretchesTheEdgesBetweenTheCorners)
{
    const auto solid = [](const QSize &size, Qt::GlobalColor color) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    };
    // The top-left corner is higher than the top edge and wider than the left one; the bottom edge is missing.
    const BorderPieces pieces{
        solid({3, 1}, Qt::red),  solid({1, 2}, Qt::green),   solid({4, 1}, Qt::blue),   QImage(),
        solid({5, 6}, Qt::cyan), solid({3, 3}, Qt::magenta), solid({4, 2}, Qt::yellow), solid({4, 3}, Qt::darkRed)};
    EXPECT_EQ(pieces.margins(), QMargins(3, 2, 4, 0));

    QImage canvas(20, 30, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    pieces.paint(painter, canvas.size());
    painter.end();
    const std::pair<QPoint, QColor> expected[] = {
        {{0, 0}, Qt::cyan},          {{4, 5}, Qt::cyan},          {{0, 6}, Qt::red},         {{2, 26}, Qt::red},
        {{0, 27}, Qt::magenta},      {{5, 0}, Qt::green},         {{15, 1}, Qt::green},      {{16, 0}, Qt::yellow},
        {{19, 2}, Qt::blue},         {{16, 26}, Qt::blue},        {{16, 27}, Qt::darkRed},   {{19, 29}, Qt::darkRed},
        {{10, 29}, Qt::transparent}, {{10, 15}, Qt::transparent}, {{3, 6}, Qt::transparent},
    };
    for (const auto &[at, color] : expected)
        EXPECT_EQ(QColor::fromRgba(canvas.pixel(at)), color) << at.x() << "," << at.y();
}

TEST(BorderPieces, FindsTheImagesOfTheProgramFolder)
{
    const TestApplication application;
    const BorderPieces pieces = BorderPieces::load();
    for (const QImage *piece : {&pieces.left, &pieces.top, &pieces.right, &pieces.bottom, &pieces.topLeft,
                                &pieces.bottomLeft, &pieces.topRight, &pieces.bottomRight}) {
        EXPECT_FALSE(piece->isNull());
        EXPECT_TRUE(piece->hasAlphaChannel());
    }
    // Each corner as wide and as high as the edges it joins, so that the shadow has no step.
    EXPECT_EQ(pieces.topLeft.size(), QSize(pieces.left.width(), pieces.top.height()));
    EXPECT_EQ(pieces.topRight.size(), QSize(pieces.right.width(), pieces.top.height()));
    EXPECT_EQ(pieces.bottomLeft.size(), QSize(pieces.left.width(), pieces.bottom.height()));
    EXPECT_EQ(pieces.bottomRight.size(), QSize(pieces.right.width(), pieces.bottom.height()));
}

TEST_P(BorderWindow, FollowsTheDialogAndHidesWithIt)
{
    showBoth();
    ASSERT_TRUE(waitFor([&] { return borderIsRound(kOwner); }));
    EXPECT_EQ(border.window()->property("winClassName").toString(), QStringLiteral("KDlgBorder"));

    owner.move(350, 250);
    const QRect moved(350, 250, 400, 300);
    EXPECT_TRUE(waitFor([&] { return borderIsRound(moved); }));
    owner.resize(300, 200);
    const QRect resized(350, 250, 300, 200);
    EXPECT_TRUE(waitFor([&] { return borderIsRound(resized); }));

    // Maximised, it still has its border, out at the edges of the screen.
    owner.showMaximized();
    EXPECT_TRUE(waitFor([&] {
        return Desktop::geometryOf(owner) == QGuiApplication::primaryScreen()->availableGeometry()
            && borderIsRound(Desktop::geometryOf(owner));
    }));
    owner.showNormal();
    EXPECT_TRUE(waitFor([&] { return borderIsRound(resized); }));

    // Minimised, it goes, and comes back with the dialog. The dialog is restored only once the window manager has
    // minimised it: a restore that came first would be undone by the minimising, and the dialog would stay minimised.
    owner.showMinimized();
    EXPECT_TRUE(
        waitFor([&] { return owner.isMinimized() && !Desktop::isViewable(owner) && !border.window()->isVisible(); }));
    owner.showNormal();
    EXPECT_TRUE(waitFor([&] { return borderIsRound(resized); }));

    // Hidden, it stays hidden until it is shown again.
    owner.hide();
    EXPECT_FALSE(border.window()->isVisible());
    owner.show();
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(owner) == resized; }));
    EXPECT_FALSE(border.window()->isVisible());
    border.show(true);
    EXPECT_TRUE(waitFor([&] { return borderIsRound(resized); }));

    // Without its images only the outline has anything to show.
    border.release();
    EXPECT_EQ(border.window()->isVisible(), GetParam() == Desktop::Compositing::Off);
    border.show(false);
    EXPECT_FALSE(border.window()->isVisible());
    border.destroy();
    EXPECT_EQ(border.window(), nullptr);
    border.paint();
    border.show(true);
    EXPECT_TRUE(owner.findChildren<QWidget *>().isEmpty());
}

TEST_P(BorderWindow, ShowsAShadowWithACompositorAndAnOutlineWithout)
{
    showBoth();
    ASSERT_TRUE(waitFor([&] { return borderIsRound(kOwner); }));
    const int midY = kOwner.center().y();
    QImage screen;
    if (GetParam() == Desktop::Compositing::On) {
        // Darkest next to the dialog, and gone past the border; never black.
        ASSERT_TRUE(waitFor([&] {
            screen = desktop.grab();
            return qRed(screen.pixel(kOwner.left() - 1, midY)) < 0xff;
        }));
        const int inner = qRed(screen.pixel(kOwner.left() - 1, midY));
        EXPECT_GT(inner, 0x60);
        EXPECT_LT(inner, qRed(screen.pixel(kOwner.left() - 4, midY)));
        EXPECT_EQ(screen.pixel(kOwner.left() - kMargins.left() - 1, midY), 0xffffffff);
        EXPECT_LT(qRed(screen.pixel(kOwner.right() + kMargins.right(), midY)), 0xff);
        EXPECT_LT(qRed(screen.pixel(kOwner.center().x(), kOwner.bottom() + kMargins.bottom())), 0xff);
        EXPECT_LT(qRed(screen.pixel(kOwner.right() + 1, kOwner.bottom() + 1)), 0xff);
        EXPECT_EQ(screen.pixel(kOwner.center()), QColor(Qt::gray).rgb());

        // When the compositor goes, the shadow, which would be black, turns into an outline at once, and back into a
        // shadow when one comes.
        desktop.stopCompositor();
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(*border.window()) == kOwner.adjusted(-1, -1, 1, 1); }));
        ASSERT_TRUE(waitFor([&] {
            screen = desktop.grab();
            return screen.pixel(kOwner.left() - 1, midY) == kOutline
                && screen.pixel(kOwner.left() - 4, midY) == 0xffffffff;
        }));
        desktop.startCompositor();
        EXPECT_TRUE(waitFor([&] { return qRed(desktop.grab().pixel(kOwner.left() - 4, midY)) < 0xff; }));
        return;
    }
    ASSERT_TRUE(waitFor([&] {
        screen = desktop.grab();
        return screen.pixel(kOwner.left() - 1, midY) == kOutline;
    }));
    for (const QPoint &at : {QPoint(kOwner.right() + 1, midY), QPoint(kOwner.center().x(), kOwner.top() - 1),
                             QPoint(kOwner.center().x(), kOwner.bottom() + 1), kOwner.topLeft() - QPoint(1, 1)})
        EXPECT_EQ(screen.pixel(at), kOutline) << at.x() << "," << at.y();
    EXPECT_EQ(screen.pixel(kOwner.left() - 2, midY), 0xffffffff);
    EXPECT_EQ(screen.pixel(kOwner.left(), midY), QColor(Qt::gray).rgb());
}

TEST_P(BorderWindow, NeverKeepsTheInput)
{
    showBoth();
    ASSERT_TRUE(waitFor([&] { return borderIsRound(kOwner); }));
    owner.activateWindow();
    ASSERT_TRUE(waitFor([&] { return owner.isActiveWindow(); }));
    PressCounter counter;
    border.window()->installEventFilter(&counter);

    Desktop::xdotool({QStringLiteral("mousemove"), QString::number(kOwner.left() - 1),
                      QString::number(kOwner.center().y()), QStringLiteral("click"), QStringLiteral("1")});
    // Given the focus all the same, it hands it to the dialog.
    Desktop::xdotool({QStringLiteral("windowfocus"), QString::number(border.window()->winId())});
    ASSERT_TRUE(waitFor([&] { return owner.isActiveWindow(); }));
    EXPECT_EQ(counter.presses, 0);
    EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
}

TEST_P(BorderWindow, EdgesTheDialogOverTheLightWindowThatItBelongsTo)
{
    // The dialog's border asked to show as the dialog shows, before the window manager has taken the dialog in: it
    // must still lie above the host's window, which fills the screen behind the dialog.
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: white"));
    ASSERT_TRUE(Desktop::showAt(host, QRect(20, 20, 980, 720)));
    KFileDialogEx dialog;
    dialog.options().filter = QStringLiteral("All|*.*");
    QObject run;
    QMetaObject::invokeMethod(
        &run,
        [&] {
            KFileDialogFrame *frame = dialog.frame();
            ASSERT_TRUE(frame && waitFor([frame] { return frame->isVisible(); }));
            const QWidget *edge = frame->borderWindow() ? frame->borderWindow()->window() : nullptr;
            ASSERT_TRUE(edge);
            QImage screen;
            QPoint outside;
            const bool edged = waitFor([&] {
                const QRect place = Desktop::geometryOf(*frame);
                outside = QPoint(place.left() - 1, place.center().y());
                screen = desktop.grab();
                const QRgb pixel = screen.pixel(outside);
                return edge->isVisible()
                    && (GetParam() == Desktop::Compositing::Off ? pixel == kOutline : qRed(pixel) < 0xf0);
            });
            EXPECT_TRUE(edged) << std::hex << screen.pixel(outside);
            const QString picture =
                buildPath(QStringLiteral("screenshots/filedialog/border-over-host-%1.png")
                              .arg(QLatin1String(GetParam() == Desktop::Compositing::On ? "composited" : "bare")));
            QDir().mkpath(QFileInfo(picture).path());
            EXPECT_TRUE(screen.save(picture));
            frame->reject();
        },
        Qt::QueuedConnection);
    dialog.doModal(&host);
}

INSTANTIATE_TEST_SUITE_P(, BorderWindow, testing::Values(Desktop::Compositing::On, Desktop::Compositing::Off),
                         [](const auto &info) {
                             return info.param == Desktop::Compositing::On ? "Composited" : "Bare";
                         });
