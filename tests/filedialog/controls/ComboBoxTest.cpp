/*
 * Drives three drawn combo boxes, for file names, file types and folders, with pointer moves and
 * synthetic keys, then checks their state and the pixels they paint. A test calls createAll first,
 * which builds the boxes in the fixture's window, and then show where it needs exposure or input.
 * Hover and popup changes come through the event loop, so those checks mostly wait for a
 * condition, while a grab paints at once. Plain numbers as coordinates hold at scale 1; the
 * parameterised fixture repeats the drawing test at other scales.
 */
#include "ControlTest.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

constexpr QRgb kArrowColors[] = {qRgb(120, 120, 120), qRgb(60, 60, 200), qRgb(200, 60, 60), qRgb(0, 0, 0)};
constexpr QSize kArrowFrame(8, 5);
const QRgb kNormalBorder = fromColorRef(0xCECECE);
const QRgb kHoverBorder = fromColorRef(0xED9C6B);
const QRgb kDroppedBorder = fromColorRef(0xCD7733);

/// A strip of four down-pointing triangles, one colour for each drop state.
QString writeArrowStrip()
{
    // Four frames of 8 by 5 give a strip of 32 by 5. The fill is needed because a new QImage holds
    // uninitialised memory and the triangles leave pixels uncovered.
    QImage strip(kArrowFrame.width() * 4, kArrowFrame.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(Qt::NoPen);
    for (int frame = 0; frame < 4; ++frame) {
        const int left = frame * kArrowFrame.width();
        painter.setBrush(QColor(kArrowColors[frame]));
        painter.drawPolygon(QPolygon({QPoint(left, 0), QPoint(left + kArrowFrame.width(), 0),
                                      QPoint(left + kArrowFrame.width() / 2, kArrowFrame.height())}));
    }
    painter.end();
    const QString path = scratchPath("resource/filedialog/x1/combo_filepath.png");
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(strip.save(path));
    return path;
}

/// A plain icon of one colour.
QIcon plainIcon(QRgb color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(color));
    return QIcon(pixmap);
}

class ComboBox : public ControlTest
{
protected:
    // Returns void because ASSERT_TRUE leaves the function with a bare return. Sizes go through
    // scaledLength, while the left margin of 20 is the same at every scale.
    void createAll()
    {
        const QString arrow = writeArrowStrip();
        host = new QWidget(&*window);
        host->setGeometry(20, 20, scaledLength(300, scale()), scaledLength(26, scale()));
        name = new KDrawComboBox;
        ASSERT_TRUE(name->attach(host, scaledLength(26, scale())));
        name->setArrowImage(arrow);
        name->addItems({"report.qpx", "letter.qpx"});
        name->setCurrentText("draft.qpx");

        type = new KFileExtendCombo;
        ASSERT_TRUE(
            type->create(QRect(20, scaledLength(60, scale()), scaledLength(300, scale()), scaledLength(24, scale())),
                         &*window, FileTypeCombo));
        type->setArrowImage(arrow);
        type->addItems({"QPX Documents (*.qpx)", "Plain Text (*.txt)", "All Files (*.*)"});

        path = new KFolderSelCombo;
        // The rectangle has height 0; the height comes from the separate argument, 24 at scale 1,
        // which makes a box 26 high.
        ASSERT_TRUE(path->create(QRect(20, scaledLength(100, scale()), scaledLength(300, scale()), 0), &*window,
                                 PathCombo, false, scaledLength(24, scale()), scale()));
        path->setArrowImage(arrow);
        path->addItem(plainIcon(qRgb(230, 180, 40)), "Documents");
        path->addItem(plainIcon(qRgb(40, 160, 90)), "Desktop");
    }

    [[nodiscard]] static QRgb pixel(QWidget *widget, QPoint point) { return grab(widget).pixel(point); }

    QWidget *host = nullptr;
    KDrawComboBox *name = nullptr;
    KFileExtendCombo *type = nullptr;
    KFolderSelCombo *path = nullptr;
};

TEST_F(ComboBox, AreCreatedOnceUnderTheirIds)
{
    createAll();
    EXPECT_FALSE(name->attach(host, 26));
    EXPECT_FALSE(type->create(QRect(0, 0, 10, 10), &*window, 1));
    EXPECT_FALSE(path->create(QRect(0, 0, 10, 10), &*window, 1, false, 10, 1));
    EXPECT_EQ(type->objectName(), "FileTypeCombo");
    EXPECT_EQ(path->objectName(), "PathCombo");
    EXPECT_EQ(type->height(), 24 + 2);
    EXPECT_EQ(path->height(), 24 + 2);
    EXPECT_EQ(name->geometry(), QRect(0, 0, 300, 26));
    EXPECT_FALSE(type->setArrowImage(scratchPath("none.png")));

    // Each row is current index, item count, key and expected index. Down and Up stop at the ends,
    // so 2 of 3 stays 2 and 0 stays 0, and Left leaves the index as it is.
    const std::tuple<int, int, int, int> cases[] = {
        {0, 3, Qt::Key_Down, 1}, {2, 3, Qt::Key_Down, 2}, {0, 3, Qt::Key_Up, 0},
        {2, 3, Qt::Key_Up, 1},   {1, 3, Qt::Key_Left, 1},
    };
    for (const auto &[current, count, key, expected] : cases)
        EXPECT_EQ(previewIndex(current, count, key), expected) << current << ' ' << key;
}

TEST_F(ComboBox, FileNameBoxTypesPastesAndTakesInputMethods)
{
    createAll();
    show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    QLineEdit *edit = name->lineEdit();
    name->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "notes");
    EXPECT_EQ(name->currentText(), "notes");

    // The preedit text is shown while composing but is no part of the edit's text. The commit
    // replaces it, so nothing of "wen" is left after "notes".
    QInputMethodEvent composing(QStringLiteral("wen"), {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("文档"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(name->currentText(), "notes文档");

    // Markup and the ampersand have to arrive as literal characters, neither stripped nor
    // interpreted. Copying the first 3 characters then gives the opening tag alone.
    QApplication::clipboard()->setText(QStringLiteral("<b>a&b</b>.qpx"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->currentText(), "<b>a&b</b>.qpx");
    edit->setSelection(0, 3);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "<b>");

    // Down picks the next name, as in any editable combo box.
    name->setCurrentIndex(0);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(name->currentText(), "letter.qpx");
}

TEST_F(ComboBox, FileNameBoxHoversOverItsEditAndHidesWhenItsHostIsDisabled)
{
    createAll();
    show();
    const QPoint edge(name->width() / 2, 0);
    EXPECT_EQ(pixel(name, edge), kNormalBorder);
    const QPoint arrow = QRect(name->width() - 20, 0, 20, name->height()).center();
    ASSERT_TRUE(moveMouseUntil(name, arrow, [&] { return name->dropState() == DropHover; }));
    EXPECT_EQ(name->frameState(), FrameHover);
    EXPECT_EQ(pixel(name, edge), kHoverBorder);
    // Over the text the pointer is on the child line edit, not on the box itself, yet the frame
    // has to stay hovered while the arrow returns to normal.
    ASSERT_TRUE(moveMouseUntil(name, QPoint(40, name->height() / 2), [&] { return name->dropState() == DropNormal; }));
    EXPECT_EQ(name->frameState(), FrameHover);
    // This point is below the boxes: at scale 1 the lowest one ends at y 126.
    QTest::mouseMove(&*window, QPoint(5, 180));
    EXPECT_TRUE(waitFor([&] { return name->frameState() == FrameNormal; }));

    // Disabling the host hides the box, and the host then paints a flat field in its place. A
    // corner pixel in the border colour shows that the frame is not rounded.
    host->setEnabled(false);
    EXPECT_TRUE(name->isHidden());
    const QImage picture = grab(host);
    EXPECT_EQ(picture.pixel(40, host->height() / 2), fromColorRef(0xF9F9F9));
    EXPECT_EQ(picture.pixel(0, host->height() / 2), kNormalBorder) << "a square frame";
    EXPECT_EQ(picture.pixel(0, 0), kNormalBorder);
    host->setEnabled(true);
    EXPECT_TRUE(name->isVisible());
    name->move(QRect(20, 20, 200, 26));
    EXPECT_EQ(name->width(), 200);
}

TEST_F(ComboBox, FileNameBoxKeepsItsOwnColoursUnderADarkPalette)
{
    // Set before the boxes exist, so the first round covers a dark palette at creation and the
    // second a change afterwards.
    QApplication::setPalette(QPalette(Qt::darkGray, Qt::black));
    createAll();
    show();
    // Then as a skin switch changes it.
    for (const Qt::GlobalColor background : {Qt::black, Qt::darkBlue}) {
        QApplication::setPalette(QPalette(Qt::darkGray, background));
        const QPoint insideTheEdit = name->lineEdit()->geometry().bottomRight() - QPoint(2, 2);
        EXPECT_EQ(grab(name).pixel(insideTheEdit), fromColorRef(0xFFFFFF));
        EXPECT_EQ(name->lineEdit()->palette().color(QPalette::Text), Qt::black);
    }
}

TEST_F(ComboBox, AnEmptyBoxShowsNoListAndLeavesItsArrowAtRest)
{
    createAll();
    name->clear();
    show();
    // QComboBox opens no popup without items, so no closing would follow to reset a dropped state
    // that was set too early.
    name->showPopup();
    EXPECT_FALSE(name->view()->isVisible());
    EXPECT_NE(name->dropState(), DropDown);
    EXPECT_NE(name->frameState(), FrameDropped);
}

TEST_F(ComboBox, TypeBoxOpensItsListByDownOrClickAndChangesOnlyThroughIt)
{
    createAll();
    show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    type->setFocus();
    EXPECT_EQ(type->displayText(), "QPX Documents (*.qpx)");
    EXPECT_EQ(pixel(type, QPoint(type->width() / 2, 0)), kHoverBorder) << "focused";

    // In a plain QComboBox, End would select the last item. Here the closed box has to ignore it,
    // so index 0 stays.
    QTest::keyClick(type, Qt::Key_Up);
    QTest::keyClick(type, Qt::Key_End);
    EXPECT_EQ(type->currentIndex(), 0);

    QTest::keyClick(type, Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return type->view()->isVisible(); }));
    EXPECT_EQ(type->dropState(), DropDown);
    EXPECT_EQ(type->frameState(), FrameDropped);
    // Moves the shown text from item 0 to item 1, but currentIndex stays 0 until a choice is
    // confirmed in the list.
    type->previewKey(Qt::Key_Down);
    EXPECT_EQ(type->displayText(), "Plain Text (*.txt)");
    EXPECT_EQ(type->currentIndex(), 0);
    // The list's own row is still 0, so Down reaches 1. Had the preview moved the list as well,
    // the choice would end at 2.
    QTest::keyClick(type->view(), Qt::Key_Down);
    QTest::keyClick(type->view(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !type->view()->isVisible(); }));
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_NE(type->dropState(), DropDown);
    EXPECT_NE(type->frameState(), FrameDropped);

    QTest::mouseClick(type, Qt::LeftButton, {}, QPoint(20, type->height() / 2));
    ASSERT_TRUE(waitFor([&] { return type->view()->isVisible(); }));
    EXPECT_EQ(pixel(type, QPoint(type->width() / 2, 0)), kDroppedBorder);
    QTest::keyClick(type->view(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !type->view()->isVisible(); }));
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(type->displayText(), "Plain Text (*.txt)");
}

TEST_F(ComboBox, PathBoxShowsTheFolderOrTheProgramsIconAndText)
{
    QApplication::setWindowIcon(plainIcon(qRgb(200, 30, 30)));
    createAll();
    show();
    const QPoint icon(6 + 8, path->height() / 2);
    EXPECT_EQ(pixel(path, icon), qRgb(230, 180, 40));
    EXPECT_EQ(path->displayText(), "Documents");
    path->setCurrentIndex(1);
    EXPECT_EQ(pixel(path, icon), qRgb(40, 160, 90));
    EXPECT_EQ(path->displayText(), "Desktop");

    // The display state swaps the folder's icon for the application's window icon, while the
    // current index stays 1, as the check after the later preview confirms.
    path->setDisplayText("Search Title");
    path->setDisplayState(true);
    EXPECT_EQ(pixel(path, icon), qRgb(200, 30, 30));
    path->setDisplayState(false);

    // No frame: a line along the bottom.
    EXPECT_EQ(pixel(path, QPoint(path->width() / 2, path->height() - 1)), kNormalBorder);
    EXPECT_EQ(pixel(path, QPoint(path->width() / 2, 0)), qRgb(255, 255, 255));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    path->setFocus();
    EXPECT_EQ(pixel(path, QPoint(path->width() / 2, path->height() - 1)), kHoverBorder);
    QTest::keyClick(path, Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return path->view()->isVisible(); }));
    path->previewKey(Qt::Key_Up);
    EXPECT_EQ(path->displayText(), "Documents");
    EXPECT_EQ(path->currentIndex(), 1);
    QTest::keyClick(path->view(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !path->view()->isVisible(); }));
}

TEST_F(ComboBox, TypeAndPathBoxesMarkTheFocusAlsoWhereTheBorderKeepsItsColour)
{
    // A theme's shadow colour may stand for the border at rest and with the focus alike.
    createAll();
    show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
    const QRgb focusMark = fromColorRef(0x2A2A2A);
    for (DrawCombo *box : std::initializer_list<DrawCombo *>{type, path}) {
        // The first two colours are equal, so the border cannot tell focus from rest and only the
        // dotted mark can.
        box->setBorderColors(kNormalBorder, kNormalBorder, kDroppedBorder);
        name->lineEdit()->setFocus();
        // Counts columns, not pixels: a column with the mark in row 1, row 2 or both adds one.
        const auto marks = [focusMark](const QImage &picture) {
            int count = 0;
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, 1) == focusMark || picture.pixel(x, 2) == focusMark;
            return count;
        };
        EXPECT_EQ(marks(grab(box)), 0) << box->objectName().toStdString();
        // In a box 300 pixels wide, dots on every second pixel give about 150 columns, well above
        // the limit of 75.
        box->setFocus();
        // Dots on every second pixel along the top.
        EXPECT_GT(marks(grab(box)), box->width() / 4) << box->objectName().toStdString();
    }
}

// Runs the same fixture at the DPI given as the parameter, in place of the design DPI of 96.
class ComboBoxScale : public ComboBox, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(ComboBoxScale, DrawsItsArrowInWholeSteps)
{
    createAll();
    // setUpAt makes the window 420 by 200 whatever the DPI. At 192 the boxes are 600 wide, so it
    // has to grow to 720 by 300 to show them whole.
    window->resize(scaledLength(360, scale()), scaledLength(150, scale()));
    show();
    ASSERT_TRUE(moveMouseUntil(type, QPoint(type->width() - 8, type->height() / 2),
                               [&] { return type->dropState() == DropHover; }));
    // The 32 by 5 strip has frames of 8 by 5. In 17 by 20 the largest whole factor is 2, as 3
    // would need 24 across. The 16 by 10 result is centred, at x 0 after rounding down and y 5.
    const QRect area(0, 0, 17, 20);
    EXPECT_EQ(arrowRect(area, QSize(32, 5)), QRect(0, 5, 16, 10));
    // An area 7 wide is narrower than one frame of 8, so no whole step fits and the rectangle is
    // empty.
    EXPECT_TRUE(arrowRect(QRect(0, 0, 7, 20), QSize(32, 5)).isEmpty());
    EXPECT_EQ(name->font().pixelSize(), scaledLength(13, scale()));
    saveScreenshot(QStringLiteral("combos-%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, ComboBoxScale, testing::ValuesIn(kScaleDpis));

} // namespace
