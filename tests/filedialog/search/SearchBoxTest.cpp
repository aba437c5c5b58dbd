/*
 * Drives a KSearchCtrl with simulated keys and clicks and checks the commands it emits, its
 * layout, its frame colour and its refusal to be created without an image. The fixture's create()
 * has to run before `box` is used, since it makes the control, scales it and shows it in the
 * fixture's window. The last test builds a control of its own and leaves `box` null.
 */
#include "../controls/ControlTest.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kNormal = fromColorRef(0xCECECE);
constexpr QRgb kFocused = fromColorRef(0xCD7733);

class SearchBox : public ControlTest
{
protected:
    void create()
    {
        box = new KSearchCtrl;
        box->setScale(scale());
        ASSERT_TRUE(box->create(QRect(20, 20, 273, 28), &*window, SearchPage,
                                dialogImagePath(QStringLiteral("x1/searchicon.png")),
                                dialogImagePath(QStringLiteral("x1/searchcancelicon.png")), kWhite));
        show();
        // A failed ASSERT leaves create() but not the test that called it. The wait is needed
        // because the edit does not show at once.
        ASSERT_TRUE(waitFor([this] { return box->edit()->isVisible(); })) << "the edit shows a second later";
    }

    // Keeps the order of emission, so a test can compare the whole history of commands with one
    // list.
    QList<int> commands(const QSignalSpy &spy) const
    {
        QList<int> ids;
        for (const QList<QVariant> &arguments : spy)
            ids.append(arguments.at(0).toInt());
        return ids;
    }

    KSearchCtrl *box = nullptr;
};

} // namespace

TEST_F(SearchBox, AsksForASearchOnlyWithTextAndClearsItself)
{
    create();
    QLineEdit *edit = box->edit();
    EXPECT_EQ(edit->objectName(), QStringLiteral("SearchBox"));
    EXPECT_EQ(edit->maxLength(), 100);
    QSignalSpy spy(box, &KSearchCtrl::command);

    QTest::keyClick(edit, Qt::Key_Return);
    QTest::mouseClick(box->searchButton(), Qt::LeftButton);
    EXPECT_TRUE(spy.isEmpty()) << "nothing to search for";
    EXPECT_FALSE(box->isClearButtonShown());

    QTest::keyClicks(edit, QStringLiteral("report"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The spy is not cleared between steps, so the expected lists grow: this Return gives the
    // first entry, the clear button the second, Space the third.
    EXPECT_EQ(commands(spy), QList<int>{SearchButton});
    EXPECT_TRUE(box->isClearButtonShown());
    // The clear button stands left of the search button, and the edit ends where it begins.
    EXPECT_EQ(box->clearButton()->geometry().right() + 1, box->searchButton()->x());
    // QRect::right() is x + width - 1, hence the + 1: an edit at x 10 and 20 wide has right() 29,
    // and its neighbour begins at 30.
    EXPECT_EQ(edit->geometry().right() + 1, box->clearButton()->x());

    QTest::mouseClick(box->clearButton(), Qt::LeftButton);
    EXPECT_EQ(commands(spy), QList<int>({SearchButton, ClearSearchButton}));
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(box->isClearButtonShown());

    // Space on the box itself asks even so; the page finds nothing to search for.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(commands(spy), QList<int>({SearchButton, ClearSearchButton, SearchButton}));
}

TEST_F(SearchBox, ItsFrameShowsWhereTheFocusIs)
{
    create();
    // Grabs the box anew at every call and reads the middle of its top row, so it tests what is
    // painted, while frameColor() tells what the control believes.
    const auto frameAt = [this] { return grab(box).pixel(box->width() / 2, 0); };
    EXPECT_EQ(box->frameColor(), kNormal);
    EXPECT_EQ(frameAt(), kNormal);
    // Qt gives keyboard focus to a widget in the active window, so without this the edit would not
    // report hasFocus().
    window->activateWindow();
    box->setFocus();
    ASSERT_TRUE(waitFor([this] { return box->edit()->hasFocus(); })) << "the box hands the focus to its edit";
    EXPECT_EQ(box->frameColor(), kFocused);
    EXPECT_EQ(frameAt(), kFocused);
    saveScreenshot(QStringLiteral("search-box"));
}

TEST_F(SearchBox, IsNotCreatedWithoutItsImages)
{
    KSearchCtrl missing;
    // The first image is a path that this test does not write; the second is the one that create()
    // uses above, so the missing file is what the refusal rests on.
    EXPECT_FALSE(missing.create(QRect(0, 0, 273, 28), &*window, SearchPage, scratchPath("none.png"),
                                dialogImagePath(QStringLiteral("x1/searchcancelicon.png")), kWhite));
    EXPECT_FALSE(missing.isCreated());
    // The edit exists only after a successful create(), so callers must expect null before that.
    EXPECT_EQ(missing.edit(), nullptr);
}
