/*
 * Opens KDrawMenu on the screen and tests it from inside its own event loop. popup() blocks until
 * the menu closes, so the fixture's helper runs the given checks from a timer once the menu is
 * exposed, and those checks must end by choosing an item or pressing Escape. Pixels are read
 * relative to an item, which ties colours to rows, marks and borders. The mark and hover images
 * are written before any menu is built. A second fixture saves pictures of both kinds of menu at
 * several scales.
 */
#include "ControlTest.h"
#include "ResourceImages.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/KDrawMenu.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

constexpr QRgb kMark = qRgb(40, 90, 200);
constexpr QRgb kHover = qRgb(250, 200, 210);
constexpr QSize kMarkSize(16, 18);

class DrawMenu : public ControlTest
{
protected:
    // The images are in place before a test builds its menu. The window is shown because popup()
    // takes its screen position from it.
    void SetUp() override
    {
        ControlTest::SetUp();
        writeResourceImage("menusel.png", kMark, kMarkSize);
        writeResourceImage("menuhover.png", kHover, kMarkSize);
        show();
    }

    /// Pops the menu up at the window's top left and runs `whileShown` once it is on the screen; `whileShown` closes
    /// it, by choosing or by Escape.
    quint32 popup(KDrawMenu &menu, const std::function<void()> &whileShown, bool border = false)
    {
        // The call to menu.popup() below does not return while the menu is open, so the checks
        // cannot simply follow it. The timer fires inside the menu's loop and runs them there. If
        // whileShown left the menu open, popup() would not return.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // windowHandle() is null until the native window exists, and before exposure a picture
            // or a mouse move could come too early. In both cases the next tick tries again.
            if (!menu.windowHandle() || !menu.windowHandle()->isExposed())
                return;
            // Stopped before the checks run, because they process events themselves while waiting
            // for the mouse. A timer still running would start them a second time inside the
            // first.
            poll.stop();
            whileShown();
        });
        poll.start(10);
        return menu.popup(window->mapToGlobal(QPoint(10, 10)), &*window, border, false, scale());
    }

    /// The view-mode menu: three modes, the second checked.
    static void fillModes(KDrawMenu &menu)
    {
        menu.setCheckable(true);
        menu.addItem(7, QStringLiteral("&Thumbnails"), false);
        menu.addItem(8, QStringLiteral("&Details"), true);
        menu.addItem(9, QStringLiteral("&List"), false);
    }

    // Takes a point counted from the item's top left corner and adds the item's place in the menu,
    // so a test does not depend on the rows above. The item is an index in the order of adding,
    // not an id.
    static QRgb pixel(KDrawMenu &menu, int item, QPoint inItem)
    {
        return grab(&menu).pixel(menu.actionGeometry(menu.actions().at(item)).topLeft() + inItem);
    }

    template<typename Action>
    static void moveTo(KDrawMenu &menu, int item, Action *&active)
    {
        const QPoint middle = menu.actionGeometry(menu.actions().at(item)).center();
        // Waits until the menu itself reports the item as active, since the hover colours and the
        // choice depend on that and not on the pointer alone.
        EXPECT_TRUE(moveMouseUntil(&menu, middle, [&] { return menu.activeAction() == menu.actions().at(item); }));
        active = menu.activeAction();
    }
};

TEST_F(DrawMenu, ChoosesWithTheMouseAndWithKeysAndMnemonics)
{
    {
        KDrawMenu menu;
        fillModes(menu);
        QSignalSpy commands(&menu, &KDrawMenu::command);
        const quint32 chosen = popup(menu, [&] {
            QAction *active = nullptr;
            moveTo(menu, 2, active);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(active).center());
        });
        // The item at index 2 has the id 9. The return value and the command signal must name the
        // same id.
        EXPECT_EQ(chosen, 9u);
        EXPECT_EQ(commands.count(), 1);
        EXPECT_EQ(commands.value(0), QVariantList{9});
        EXPECT_EQ(menu.owner(), &*window);
    }
    {
        KDrawMenu menu;
        fillModes(menu);
        // D is the letter after the ampersand in the second item, so the key alone chooses id 8
        // without Return.
        EXPECT_EQ(popup(menu, [&] { QTest::keyClick(&menu, Qt::Key_D); }), 8u);
    }
    {
        KDrawMenu menu;
        fillModes(menu);
        EXPECT_EQ(popup(menu,
                        [&] {
                            // No item is active when the menu opens: the first Down reaches id 7,
                            // the second id 8, and Return chooses it.
                            QTest::keyClick(&menu, Qt::Key_Down);
                            QTest::keyClick(&menu, Qt::Key_Down);
                            QTest::keyClick(&menu, Qt::Key_Return);
                        }),
                  8u);
    }
    {
        KDrawMenu menu;
        fillModes(menu);
        QSignalSpy commands(&menu, &KDrawMenu::command);
        // Escape gives 0 and sends no command. An item with the id 0 could not be told from a
        // cancelled menu by the return value.
        EXPECT_EQ(popup(menu, [&] { QTest::keyClick(&menu, Qt::Key_Escape); }), 0u);
        EXPECT_EQ(commands.count(), 0);
    }
}

TEST_F(DrawMenu, CheckableItemsShowTheirColumnMarkAndHover)
{
    KDrawMenu menu;
    fillModes(menu);
    popup(menu, [&] {
        // At scale 1 an item is 132 wide and 18 + 4 = 22 high. The 4 is added after scaling, so it
        // stays 4 at larger scales.
        EXPECT_EQ(menu.actionGeometry(menu.actions().at(0)).size(),
                  QSize(int(132 * scale()), int(kMarkSize.height() * scale()) + 4));
        // At scale 1 this is 16 + 16 = 32. The samples are then x 92 in the row's ground, near the
        // top and clear of the text, and x 28 just left of the text, where another colour is
        // expected.
        const int textColumn = int(kMarkSize.width() * scale()) + 16;
        EXPECT_EQ(pixel(menu, 0, {textColumn + 60, 1}), fromColorRef(0xF9F9F9));
        EXPECT_EQ(pixel(menu, 0, {textColumn - 4, 3}), fromColorRef(0xEEE6E3));
        EXPECT_EQ(pixel(menu, 1, {4, 4}), kMark) << "the checked item";
        EXPECT_EQ(pixel(menu, 0, {4, 4}), fromColorRef(0xF9F9F9));

        QAction *active = nullptr;
        moveTo(menu, 2, active);
        // The hover image is as small as the mark, 16 × 18, yet its colour is found 60 pixels into
        // the text, so it is stretched. The pixel at x 1 keeps the ground colour, so a margin
        // stays free at the left.
        EXPECT_EQ(pixel(menu, 2, {textColumn + 60, 4}), kHover) << "the hover image spans the item";
        EXPECT_EQ(pixel(menu, 2, {1, 4}), fromColorRef(0xF9F9F9));
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
}

TEST_F(DrawMenu, PlainItemsAreGreyRowsAndTheBorderFramesThemAll)
{
    KDrawMenu menu;
    // The ids run against the order of adding. The frame goes by the id: the item with id 1 gets
    // the top edge and the one with id 3 the bottom edge.
    menu.addItem(3, QStringLiteral("Second"), false);
    menu.addItem(1, QStringLiteral("First"), false);
    popup(
        menu,
        [&] {
            // A COLORREF holds blue in its high byte, so 0xEFA578 means red 0x78, green 0xA5 and
            // blue 0xEF.
            const QRgb border = fromColorRef(0xEFA578);
            // The item added first has the larger id: its top edge is the separator, its bottom the frame.
            EXPECT_EQ(pixel(menu, 0, {10, 0}), fromColorRef(0xE4E4E4));
            EXPECT_EQ(pixel(menu, 0, {10, 5}), fromColorRef(0xE4E4E4));
            EXPECT_EQ(pixel(menu, 1, {10, 0}), border);
            const QRect second = menu.actionGeometry(menu.actions().at(0));
            EXPECT_EQ(pixel(menu, 0, {10, second.height() - 1}), border);
            EXPECT_EQ(pixel(menu, 1, {0, 5}), border);
            EXPECT_EQ(pixel(menu, 0, {second.width() - 1, 5}), border);

            QAction *active = nullptr;
            moveTo(menu, 1, active);
            // Plain items answer the pointer with a lighter grey, 0xF3 instead of 0xE4, and not
            // with the hover image of checkable menus.
            EXPECT_EQ(pixel(menu, 1, {10, 5}), fromColorRef(0xF3F3F3));
            QTest::keyClick(&menu, Qt::Key_Escape);
        },
        true);

    KDrawMenu plain;
    plain.addItem(1, QStringLiteral("First"), false);
    plain.addItem(2, QStringLiteral("Second"), false);
    popup(plain, [&] {
        EXPECT_EQ(pixel(plain, 0, {10, 0}), fromColorRef(0xE4E4E4)) << "no separator above the top item";
        // Without the border the separator is the first pixel row of the lower item; the item
        // above has none.
        EXPECT_EQ(pixel(plain, 1, {10, 0}), fromColorRef(0xC1C1C1));
        QTest::keyClick(&plain, Qt::Key_Escape);
    });
}

TEST_F(DrawMenu, AOneItemMenuWithTheBorderIsFramedOnAllSides)
{
    KDrawMenu menu;
    menu.addItem(5, QStringLiteral("Only"), false);
    // A single item is the top and the bottom one at once, so it must get both of those edges as
    // well as the two sides. The four points lie one on each edge.
    popup(
        menu,
        [&] {
            const QRect item = menu.actionGeometry(menu.actions().at(0));
            for (const QPoint edge :
                 {QPoint(10, 0), QPoint(10, item.height() - 1), QPoint(0, 5), QPoint(item.width() - 1, 5)})
                EXPECT_EQ(pixel(menu, 0, edge), fromColorRef(0xEFA578)) << edge.x() << ',' << edge.y();
            QTest::keyClick(&menu, Qt::Key_Escape);
        },
        true);
}

TEST_F(DrawMenu, DrawsMnemonicsWithoutTheirAmpersand)
{
    QImage withAmpersand;
    QImage without;
    for (const auto &[text, image] :
         {std::pair{QStringLiteral("Sh&ow"), &withAmpersand}, std::pair{QStringLiteral("Show"), &without}}) {
        KDrawMenu menu;
        menu.addItem(1, text, false);
        // A lambda could not capture a structured binding before C++20, so the pointer is copied
        // into a capture of its own. It still points to the picture declared outside, which
        // outlives the menu.
        popup(menu, [&, image = image] {
            *image = grab(&menu);
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
    }
    // The pictures are equal only if the ampersand takes no room and leaves no underline below the
    // letter.
    EXPECT_EQ(withAmpersand, without);
}

TEST_F(DrawMenu, KeepsItsTextDarkOnItsLightRowsUnderADarkHostPalette)
{
    // The palette belongs to the whole application and is put back at the end, so that later tests
    // keep theirs. The checks in between use EXPECT, which does not return early and skip that.
    const QPalette hostPalette = QApplication::palette();
    QPalette dark = hostPalette;
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    QApplication::setPalette(dark);
    for (const bool checkable : {true, false}) {
        KDrawMenu menu;
        if (checkable)
            fillModes(menu);
        else
            menu.addItem(1, QStringLiteral("Upload"), false);
        popup(menu, [&] {
            const QImage shown = grab(&menu);
            const QRect item = menu.actionGeometry(menu.actions().at(0));
            // The rows are light, so a low value can come from the text alone. Had the text taken
            // the host's white, no pixel would fall below 64.
            int darkest = 255;
            for (int y = item.top(); y <= item.bottom(); ++y) {
                for (int x = item.left(); x <= item.right(); ++x)
                    darkest = std::min(darkest, qGray(shown.pixel(x, y)));
            }
            EXPECT_LT(darkest, 64) << (checkable ? "checkable" : "plain");
            const QString path = buildPath(QStringLiteral("screenshots/filedialog/menu-%1-dark-host.png")
                                               .arg(checkable ? QStringLiteral("modes") : QStringLiteral("plain")));
            // QImage::save() does not create folders, so the path is made first.
            QDir().mkpath(QFileInfo(path).path());
            EXPECT_TRUE(shown.save(path));
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
    }
    QApplication::setPalette(hostPalette);
}

class DrawMenuScale : public DrawMenu, public testing::WithParamInterface<int>
{
protected:
    // Repeats the steps of DrawMenu::SetUp() instead of calling it, since that one begins with
    // ControlTest::SetUp() and not with the scale of the parameter.
    void SetUp() override
    {
        setUpAt(GetParam());
        writeResourceImage("menusel.png", kMark, kMarkSize);
        writeResourceImage("menuhover.png", kHover, kMarkSize);
        show();
    }
};

TEST_P(DrawMenuScale, LooksRight)
{
    for (const bool checkable : {true, false}) {
        KDrawMenu menu;
        if (checkable) {
            fillModes(menu);
        } else {
            menu.addItem(1, QStringLiteral("Upload"), false);
            menu.addItem(2, QStringLiteral("Share"), false);
        }
        popup(
            menu,
            [&] {
                QAction *active = nullptr;
                // The last item is hovered in both menus: index 2 of the three modes, index 1 of
                // the two plain items. In the modes menu this leaves the checked item, index 1,
                // visible beside the hovered one.
                moveTo(menu, checkable ? 2 : 1, active);
                const QString path = buildPath(QStringLiteral("screenshots/filedialog/menu-%1-%2.png")
                                                   .arg(checkable ? QStringLiteral("modes") : QStringLiteral("plain"),
                                                        QString::number(GetParam())));
                QDir().mkpath(QFileInfo(path).path());
                EXPECT_TRUE(grab(&menu).save(path));
                QTest::keyClick(&menu, Qt::Key_Escape);
            },
            !checkable);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawMenuScale, testing::ValuesIn(kScaleDpis));

} // namespace
