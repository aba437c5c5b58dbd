/*
 * Exercises KImagePlayDlg with a generated GIF whose frames are one colour each, laid over a
 * background image of one colour, so a single pixel of a grab tells which frame is on show. The
 * fixture writes both images, shows its window and hands that window over as owner. The tests then
 * play, stop, close by key or click, drag and time out, and check whether the owner is disabled
 * while the dialog plays and enabled again afterwards. A parameterised fixture repeats the display
 * for the values of kScaleDpis and saves screenshots instead of judging pixels.
 */
#include "ControlTest.h"
#include "ResourceImages.h"

#include <tavorin/filedialog/controls/KImagePlayDlg.h>
#include <tavorin/platform/Compositor.h>

#include <support/ChildProcess.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

constexpr QRgb kBackground = qRgb(236, 240, 246);
constexpr QRgb kFirst = qRgb(220, 40, 40);
constexpr QRgb kSecond = qRgb(40, 180, 40);
constexpr QRgb kThird = qRgb(40, 40, 220);
constexpr QSize kBackgroundSize(300, 80);
constexpr QSize kGifSize(24, 24);

TEST(FrameInterval, GivesShortDelaysATenthOfASecond)
{
    // The pairs 4 and 5 mark the threshold: 4 is replaced by 100, while 5 is kept as it is. A
    // negative delay falls under the same rule as 0.
    for (const auto &[delay, interval] : {std::pair{0, 100}, {4, 100}, {5, 5}, {30, 30}, {100, 100}, {-1, 100}})
        EXPECT_EQ(frameInterval(delay), interval) << delay;
}

class ImagePlay : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // GTEST_SKIP returns from SetUp, so neither image is written and the test body does not
        // run.
        if (!QImageReader::supportedImageFormats().contains("gif"))
            GTEST_SKIP() << "this Qt reads no GIF";
        // Delays are given in hundredths of a second, so 3 and 10 are read back as 30 ms and 100
        // ms. The 0 stands for a frame with no delay set.
        gif = writeFile(scratchPath("loading.gif"), animatedGif(kGifSize, {{kFirst, 0}, {kSecond, 3}, {kThird, 10}}));
        background = writeResourceImage("x1/loadingbg.png", kBackground, kBackgroundSize);
        show();
    }

    /// Plays centred over the window, the window as owner.
    int play(KImagePlayDlg &dialog, const QString &text = QStringLiteral("Searching"))
    {
        return dialog.play(gif, background, text, target(), true, &*window, false, true, scale());
    }

    // Worked out afresh at each call from where the window is now. It covers the client area in
    // global coordinates, without the window frame.
    [[nodiscard]] QRect target() const { return {window->mapToGlobal(QPoint()), window->size()}; }
    [[nodiscard]] static QRgb frameColor(KImagePlayDlg &dialog)
    {
        // At x = 22 and half height the pixel lies within the animated frame; a point such as (5,
        // 5) shows the background instead.
        return grab(&dialog).pixel(20 + 2, dialog.height() / 2);
    }

    // Both hold paths, which play() hands on at each call, so a test can put another file in place
    // before it plays.
    QString gif;
    QString background;
};

TEST_F(ImagePlay, ReadsTheFramesAndTheirDelays)
{
    KImagePlayDlg dialog;
    ASSERT_TRUE(dialog.create(gif, background, {}, target(), true, nullptr, false, true, scale()));
    // The reader may give an unset delay as 100 ms already.
    ASSERT_EQ(dialog.frameDelays().size(), 3u);
    // Whether the reader gives 0 or 100 here, frameInterval makes it 100, so the check holds for
    // both.
    EXPECT_EQ(frameInterval(dialog.frameDelays()[0]), 100);
    EXPECT_EQ(dialog.frameDelays()[1], 30);
    EXPECT_EQ(dialog.frameDelays()[2], 100);
    // The size comes from the background image, 300 x 80 times the scale and cut to whole pixels,
    // not from the target rectangle.
    EXPECT_EQ(dialog.size(), QSize(int(300 * scale()), int(80 * scale())));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.create({}, {}, {}, {}, false, nullptr, false, false, 1.0)) << "created once";

    // Each call lacks one of the two files. A failed play must leave the owner enabled, as there
    // is no dialog on show whose closing would enable it again.
    KImagePlayDlg broken;
    EXPECT_EQ(broken.play(scratchPath("none.gif"), background, {}, target(), true, &*window, false, true, scale()),
              KImagePlayDlg::NotCreated);
    EXPECT_EQ(broken.play(gif, scratchPath("none.png"), {}, target(), true, &*window, false, true, scale()),
              KImagePlayDlg::NotCreated);
    EXPECT_FALSE(broken.isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(broken.startAnimation());
}

TEST_F(ImagePlay, PlaysEveryFrameInTurnCentredOverItsDisabledOwner)
{
    KImagePlayDlg dialog;
    ASSERT_EQ(play(dialog), KImagePlayDlg::Playing);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(dialog.isPlaying());
    EXPECT_EQ(dialog.geometry().center(), target().center());

    // The first colour comes again at the end to prove that the animation wraps round. A poll that
    // misses the 30 ms frame can still find it on a later pass.
    for (const QRgb color : {kFirst, kSecond, kThird, kFirst})
        EXPECT_TRUE(waitFor([&] { return frameColor(dialog) == color; })) << qRed(color);
    EXPECT_EQ(grab(&dialog).pixel(5, 5), kBackground);

    dialog.stop();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isPlaying());
    EXPECT_TRUE(window->isEnabled());

    // Playing again goes on from the frame it stopped at, at the new place.
    const int stoppedAt = dialog.currentFrame();
    // Smaller than the dialog on purpose: with centring off, only the top left corner of the
    // rectangle decides the position.
    const QRect corner(target().topLeft(), QSize(10, 10));
    EXPECT_EQ(dialog.play(gif, background, {}, corner, false, &*window, false, true, scale()), KImagePlayDlg::Playing);
    // Has to follow play() directly, since any wait in between would let the animation move on to
    // the next frame.
    EXPECT_EQ(dialog.currentFrame(), stoppedAt);
    EXPECT_EQ(dialog.pos(), corner.topLeft());
    EXPECT_FALSE(window->isEnabled());
}

TEST_F(ImagePlay, EscapeAndTheCancelAreaCloseItAndNotifyOnceWhenAsked)
{
    // The four passes share one owner window, so each must leave it enabled for the next; the
    // dialog is new every time.
    for (const bool byKey : {true, false}) {
        for (const bool notify : {true, false}) {
            SCOPED_TRACE(QStringLiteral("by %1, notify %2")
                             .arg(byKey ? QStringLiteral("key") : QStringLiteral("click"),
                                  notify ? QStringLiteral("yes") : QStringLiteral("no"))
                             .toStdString());
            KImagePlayDlg dialog;
            dialog.setNotifyOwner(notify);
            QSignalSpy closed(&dialog, &KImagePlayDlg::closedByUser);
            ASSERT_EQ(play(dialog), KImagePlayDlg::Playing);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (byKey) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                const QPoint cancel = dialog.cancelRect().center();
                // Waiting for the hand cursor proves that the dialog has seen the pointer inside
                // its cancel area before the click is sent.
                ASSERT_TRUE(
                    moveMouseUntil(&dialog, cancel, [&] { return dialog.cursor().shape() == Qt::PointingHandCursor; }));
                QTest::mouseClick(&dialog, Qt::LeftButton, {}, cancel);
            }
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_TRUE(window->isEnabled());
            // The setting governs the signal alone: the dialog hides and the owner is enabled in
            // either case.
            EXPECT_EQ(closed.count(), notify ? 1 : 0);
        }
    }
}

TEST_F(ImagePlay, DragsFromOutsideTheCancelAreaAndStopsByItself)
{
    KImagePlayDlg dialog;
    ASSERT_EQ(play(dialog), KImagePlayDlg::Playing);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    const QPoint grip(10, 10);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, grip);
    // The window follows the pointer, so the same place in it is always the next step.
    ASSERT_TRUE(waitFor([&] {
        // Each move lands 5 pixels right of the grip. The window catches up by those 5, which puts
        // the pointer back over the grip, so four steps reach the 20 asked for below.
        QTest::mouseMove(&dialog, grip + QPoint(5, 3));
        return dialog.pos().x() >= start.x() + 20;
    }));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, grip);
    const QPoint dropped = dialog.pos();
    // With the button released, a move must no longer carry the window along; the wait lets
    // pending events arrive before the position is compared.
    QTest::mouseMove(&dialog, grip + QPoint(30, 30));
    QTest::qWait(0);
    EXPECT_EQ(dialog.pos(), dropped);
    EXPECT_TRUE(dialog.isVisible());

    dialog.setAutoStop(20);
    EXPECT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ImagePlay, ShowsNothingBlackWithOrWithoutACompositor)
{
    // A background with a clear corner, over the white owner.
    QImage withCorner(kBackgroundSize, QImage::Format_ARGB32);
    withCorner.fill(kBackground);
    QPainter painter(&withCorner);
    // Source mode overwrites the alpha channel. Under the default mode a transparent fill blends
    // to nothing and the corner would stay opaque.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 12, 12, Qt::transparent);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    withCorner.save(&buffer, "PNG");
    background = writeFile(scratchPath("cornerbg.png"), png);

    // Empty during the first pass. The bare case has to come first, because nothing in the loop
    // ends the compositor once it has started.
    std::unique_ptr<ChildProcess> compositor;
    for (const bool composited : {false, true}) {
        SCOPED_TRACE(composited);
        if (composited) {
            compositor = std::make_unique<ChildProcess>("xcompmgr");
            ASSERT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
        }
        KImagePlayDlg dialog;
        ASSERT_EQ(play(dialog), KImagePlayDlg::Playing);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Reads the real screen rather than rendering the widget, so what lies behind a clear
        // pixel counts as well. (30, 5) is outside the 12 x 12 clear corner and (3, 3) is inside
        // it.
        const auto screen = [&](QPoint inDialog) {
            const QPoint at = dialog.mapToGlobal(inDialog);
            return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
        };
        EXPECT_TRUE(waitFor([&] { return screen(QPoint(30, 5)) == kBackground; }));
        // The compositor owns its selection a moment before it paints: until then the clear corner shows its bare
        // pixels. Once it paints, the owner shows through.
        EXPECT_TRUE(waitFor([&] { return screen(QPoint(3, 3)) == qRgb(255, 255, 255); }));
        const QRect area = dialog.frameGeometry().adjusted(-10, -10, 10, 10);
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/waiting-screen-%1.png")
                                           .arg(composited ? QStringLiteral("composited") : QStringLiteral("bare")));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QGuiApplication::primaryScreen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(path));
    }
}

class ImagePlayScale : public ImagePlay, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // Stands in for the base SetUp instead of calling it, which is why the GIF check is
        // repeated in the test body.
        setUpAt(GetParam());
        // A single frame keeps the screenshot independent of the moment it is taken.
        gif = writeFile(scratchPath("loading.gif"), animatedGif(kGifSize, {{kThird, 10}}));
        background = writeResourceImage("x1/loadingbg.png", kBackground, kBackgroundSize);
        show();
    }
};

TEST_P(ImagePlayScale, LooksRight)
{
    if (!QImageReader::supportedImageFormats().contains("gif"))
        GTEST_SKIP() << "this Qt reads no GIF";
    for (const bool small : {false, true}) {
        KImagePlayDlg dialog;
        ASSERT_EQ(dialog.play(gif, background, QStringLiteral("Searching the documents of <b>this</b> computer"),
                              target(), true, &*window, small, true, scale()),
                  KImagePlayDlg::Playing);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QString path = buildPath(
            QStringLiteral("screenshots/filedialog/waiting-%1-%2.png")
                .arg(small ? QStringLiteral("small") : QStringLiteral("normal"), QString::number(GetParam())));
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(grab(&dialog).save(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ImagePlayScale, testing::ValuesIn(kScaleDpis));

} // namespace
