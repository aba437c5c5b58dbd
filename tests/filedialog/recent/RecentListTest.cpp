/*
 * Tests the list of recent documents in layers: first the free functions for texts, states and
 * kinds, then the record model with its filter by kind, and last the page in a real window, driven
 * by mouse and key events. Records go into the page with loadRecords() and show after
 * reloadLists(); a double click on a cloud document makes the list ask the host's cloud service
 * for it. The tests play that service through application.cloud, which notes the requests and
 * reports progress when tell() is called. Times are minutes after a fixed start, so a higher
 * number means a higher row.
 */
#include "RecentServices.h"

#include <support/OwnDisplay.h>
#include <support/Test.h>

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>
#include <tavorin/filedialog/icons/KFileIconProvider.h>
#include <tavorin/filedialog/recent/KDrawRecentListCtrl_p.h>
#include <tavorin/filedialog/recent/KRecentvisitContainter_p.h>
#include <tavorin/filedialog/recent/RecentListModel_p.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::recent;
using namespace tavorin::test;
using qpx::dravo::FileTransferState;

namespace {

const QDateTime kStart(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);

QDateTime minute(int minutes)
{
    return kStart.addSecs(minutes * 60);
}

RecordInfo document(const QString &name, const QString &kind, int minutes)
{
    // Nothing is written at this path; the tests that use it work on the record alone.
    return localRecord("/documents/" + name, kind, minute(minutes));
}

QStringList namesOf(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, RecentRecordModel::NameColumn).data().toString());
    return names;
}

} // namespace

TEST(RecentRules, SizeTexts)
{
    // Bytes are divided by 1024 and cut off, with 1KB as the least for a file that is not empty:
    // 1048575 is just under 1024KB and gives "1023KB". From 1048576 on the text is in MB with two
    // decimals, and no larger unit follows: 5 << 40 bytes are 5 * 1024 * 1024 = 5242880MB. The
    // cast is needed because an int cannot be shifted that far. A negative size counts as 0.
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {{0, "0KB"},          {1, "1KB"},          {1023, "1KB"},       {1024, "1KB"},
                 {1048575, "1023KB"}, {1048576, "1.00MB"}, {1572864, "1.50MB"}, {qint64(5) << 40, "5242880.00MB"},
                 {-1, "0KB"}};
    for (const auto &row : cases)
        EXPECT_EQ(sizeText(row.bytes), QLatin1String(row.text)) << row.bytes;
}

TEST(RecentRules, StatesOfTheSynchronisation)
{
    // Three numbers, 1, 6 and 8, lead to the same state, and a number without a meaning here, such
    // as 3 or -1, has to end in None.
    const struct
    {
        qint32 syncStatus;
        RowState state;
    } cases[] = {{0, RowState::CloudOnly}, {1, RowState::Newest},   {2, RowState::Downloading}, {6, RowState::Newest},
                 {8, RowState::Newest},    {17, RowState::Differs}, {3, RowState::None},        {-1, RowState::None}};
    for (const auto &row : cases)
        EXPECT_EQ(stateOfSyncStatus(row.syncStatus), row.state) << row.syncStatus;
}

TEST(RecentRules, TextsKindsAndFilters)
{
    // The team folder is cut off only where the path begins with it. In the second path it stands
    // further in and stays.
    EXPECT_EQ(cloudPathText(QStringLiteral(u"团队文档\\Sales\\plan.qpx")), "Sales\\plan.qpx");
    EXPECT_EQ(cloudPathText(QStringLiteral(u"我的文档\\团队文档\\plan.qpx")),
              QStringLiteral(u"我的文档\\团队文档\\plan.qpx"));
    EXPECT_EQ(timeText(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7))), "2024-05-01 09:05:07");
    // An invalid time gives an empty text, so the column stays blank.
    EXPECT_EQ(timeText({}), "");

    // The filter ignores case, and both "all" and an empty filter let every kind pass.
    EXPECT_TRUE(passesFilter("VCS", "vcs"));
    EXPECT_FALSE(passesFilter("qpx", "vcs"));
    EXPECT_TRUE(passesFilter("qpx", "all"));
    EXPECT_TRUE(passesFilter("po_flow", ""));
    // Each online kind shows its own type.
    EXPECT_EQ(onlineIconName("po_mind"), ".pom");
    EXPECT_EQ(onlineIconName("po_flow"), ".pof");
    EXPECT_EQ(onlineIconName("qpx_form"), ".form");
    EXPECT_TRUE(isOnlineKind("qpx_form"));
    EXPECT_FALSE(isOnlineKind("qpx"));

    // The host opens a flow chart or a mind map by its address, a form by its id alone.
    const struct
    {
        const char *kind;
        // The address holds the file's id and then the group's, joined by "&". It is empty for a
        // kind that has no address, the form included.
        const char *address;
        // What isApplicationKind() answers. It compares the case too, as the row "QPX" shows,
        // unlike passesFilter() above.
        bool application;
    } kinds[] = {
        {"po_flow", "plugin://pageProcesson_Flow?f1&g1", false},
        {"po_mind", "plugin://pageProcesson_Mind?f1&g1", false},
        {"qpx_form", "", false},
        {"qpx", "", true},
        {"pdf", "", true},
        {"all", "", false},
        {"QPX", "", false},
    };
    for (const auto &row : kinds) {
        EXPECT_EQ(onlineDocumentAddress(QLatin1String(row.kind), "f1", "g1"), QLatin1String(row.address)) << row.kind;
        EXPECT_EQ(isApplicationKind(QLatin1String(row.kind)), row.application) << row.kind;
    }
}

TEST(RecentRecords, KeepsTheFortyNewestNewestFirst)
{
    const TestApplication application;
    RecentRecordModel model;
    // Added from oldest to newest, so each record has to go in at the top, and the fortieth ends
    // up in row 0.
    for (int minutes = 1; minutes <= kMaxItems; ++minutes)
        EXPECT_TRUE(model.addRecord(document(QString::number(minutes), "qpx", minutes)));
    ASSERT_EQ(model.rowCount(), kMaxItems);
    EXPECT_EQ(model.item(0).name, "40");

    // Older than all forty: dropped. Newer than the oldest: in, and the oldest out.
    EXPECT_FALSE(model.addRecord(document("older", "qpx", 0)));
    // The list holds the minutes 40 down to 1. This record of minute 2 pushes out "1" and goes in
    // before the "2" that is already there, which leaves "newer" and "2" as the last two rows.
    EXPECT_TRUE(model.addRecord(document("newer", "qpx", 2)));
    EXPECT_EQ(model.rowCount(), kMaxItems);
    EXPECT_EQ(model.item(kMaxItems - 1).name, "2");
    EXPECT_EQ(model.item(kMaxItems - 2).name, "newer") << "before the one of the same time";

    // A cloud document shows its team path less the team folder, and its state.
    model.clear();
    // The 17 is the synchronisation status, which becomes the state Differs.
    model.addRecord(cloudRecord("plan.qpx", "f1", "qpx", minute(1), 17));
    EXPECT_EQ(model.index(0, RecentRecordModel::PathColumn).data().toString(), "Team\\plan.qpx");
    EXPECT_EQ(model.item(0).state, RowState::Differs);
    // Has the same minute as the cloud document and is added later, so it takes row 0. Its size
    // must show as nothing at all, not as "0KB".
    RecordInfo unsized = document("unsized", "pdf", 1);
    unsized.noSize = true;
    model.addRecord(unsized);
    EXPECT_EQ(model.index(0, RecentRecordModel::SizeColumn).data().toString(), "");
}

TEST(RecentRecords, TheKindTabFiltersAndARemovedRecordStaysGone)
{
    const TestApplication application;
    RecentRecordModel records;
    RecentKindFilter shown;
    // The filter sits on top of the records and holds none itself, so removing goes to `records`
    // while reading goes through `shown`.
    shown.setSourceModel(&records);
    records.addRecord(document("a.qpx", "qpx", 1));
    records.addRecord(document("b.vcs", "VCS", 2));
    records.addRecord(document("c.qpx", "qpx", 3));
    records.addRecord(cloudRecord("d.vcs", "f4", "vcs", minute(4), 0));

    shown.setKind("vcs");
    // The record written as "VCS" passes too, and the rows stay newest first.
    EXPECT_EQ(namesOf(shown), QStringList({"d.vcs", "b.vcs"}));
    // Documents of other kinds are hidden, not forgotten: removed meanwhile, they do not come back.
    EXPECT_TRUE(records.removeRecord(document("a.qpx", "qpx", 1)));
    // A cloud document is recognised by its id: the name and the time differ here, and "f4" alone
    // finds "d.vcs".
    EXPECT_TRUE(records.removeRecord(cloudRecord("ignored", "f4", "vcs", {}, 0)));
    EXPECT_FALSE(records.removeRecord(document("never.qpx", "qpx", 1)));
    shown.setKind("all");
    EXPECT_EQ(namesOf(shown), QStringList({"c.qpx", "b.vcs"}));
}

TEST(RecentRecords, EachKindHasItsOwnIcon)
{
    const TestApplication application;
    RecentRecordModel model;
    // A form named like a document of the word processor takes the form's icon, and the document keeps its own.
    model.addRecord(cloudRecord("mind", "m", "po_mind", minute(4), 0));
    model.addRecord(cloudRecord("flow", "f", "po_flow", minute(3), 0));
    model.addRecord(cloudRecord("survey.qpx", "s", "qpx_form", minute(2), 0));
    model.addRecord(document("letter.qpx", "qpx", 1));
    // The records were added with falling minutes, so the rows 0 to 3 keep the order of the calls
    // above. Copies of one icon share a cache key, which lets the model's icon be matched with the
    // provider's.
    const auto iconKey = [&](int row) {
        return model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    const auto typeKey = [](const char *name) {
        return KFileIconProvider::instance()->icon(QFileInfo(QString::fromLatin1(name)), true, false).cacheKey();
    };
    EXPECT_EQ(iconKey(0), typeKey(".pom"));
    EXPECT_EQ(iconKey(1), typeKey(".pof"));
    EXPECT_EQ(iconKey(2), typeKey(".form"));
    EXPECT_EQ(iconKey(3), typeKey("letter.qpx"));
    EXPECT_NE(typeKey(".pom"), typeKey(".pof"));
}

namespace {

/// The page on a window of its own, with the host's services.
class RecentList : public testing::Test
{
protected:
    // The product value is set before create(), and the list is taken from the page after it. Keys
    // reach the list only in the active window, so the set-up stops if the window does not become
    // active.
    void SetUp() override
    {
        // Cloud documents show their state, and their downloads a button that cancels.
        setProductValue("Support/EnableCloudDocs", true);
        window.resize(760, 320);
        ASSERT_TRUE(page.create(window.rect(), &window, 80034, 1.0, false));
        page.show();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        list = page.list();
    }

    // Adds to what the page already holds; a test that wants to start afresh calls clearItems()
    // first. The records show once reloadLists() has run.
    void load(const RecordInfoList &records)
    {
        for (const RecordInfo &record : records)
            page.loadRecords(record);
        page.reloadLists();
    }

    // Scrolls the row into sight first, so that the point lies inside the viewport. A point taken
    // earlier may be out of date after this call.
    [[nodiscard]] QPoint rowCentre(int row) const
    {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }

    // Answers "" when nothing is chosen, so that a test can compare names without checking for a
    // choice first.
    [[nodiscard]] QString chosenName() const
    {
        const auto chosen = list->selectedItem();
        return chosen ? chosen->name : QString();
    }

    // The keys need the window to stay the active one, which a window of another test may take.
    OwnDisplay display;
    RecentApplication application;
    QWidget window;
    // Declared after `window`, which is its parent, so it is destroyed first and leaves the
    // parent's list of children. In the other order the window would delete a member that was not
    // made with new.
    KRecentvisitContainter page;
    // Borrowed from the page and set at the end of SetUp().
    KDrawRecentListCtrl *list = nullptr;
};

} // namespace

TEST_F(RecentList, TheChoiceStaysWithItsDocumentAndFollowsTheKeys)
{
    load({document("a.qpx", "qpx", 1), document("b.vcs", "vcs", 2), document("c.qpx", "qpx", 3)});
    ASSERT_EQ(list->itemCount(), 3);
    // The window gave the list the focus while it was empty.
    list->clearFocus();
    // The rows are "c.qpx", "b.vcs" and "a.qpx", newest first. The focus has to arrive anew, now
    // that there is a row for it to mark.
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chosenName(), "c.qpx") << "the row that the focus marks";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chosenName(), "b.vcs");

    // Newer documents above it and the tab's filter move its row; the choice goes with the document.
    load({document("d.pzx", "pzx", 4)});
    // The new document takes row 0 and moves "b.vcs" from row 1 to row 2. A choice kept as a row
    // number would now name "c.qpx".
    EXPECT_EQ(chosenName(), "b.vcs");
    // Listed anew, as the service does whenever its list changes, the document stays chosen.
    page.clearItems();
    load({document("d.pzx", "pzx", 4), document("c.qpx", "qpx", 3), document("b.vcs", "vcs", 2),
          document("a.qpx", "qpx", 1)});
    EXPECT_EQ(chosenName(), "b.vcs");
    // Tab 2 stands for "vcs" and tab 1, used below, for "qpx". reloadLists() makes the rows follow
    // the tab before they are counted.
    page.kindSwitch()->setSelectedIndex(2);
    page.reloadLists();
    EXPECT_EQ(list->itemCount(), 1);
    EXPECT_EQ(chosenName(), "b.vcs");
    // Filtered out, nothing is chosen, so that nothing else opens in its place.
    page.kindSwitch()->setSelectedIndex(1);
    page.reloadLists();
    EXPECT_EQ(chosenName(), "");
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(chosenName(), "c.qpx");
    page.removeRecords(document("c.qpx", "qpx", 3));
    // The choice ends with its document and does not pass to the row that moves up.
    EXPECT_EQ(chosenName(), "");
}

TEST_F(RecentList, ThePressChoosesTheRowAndSpaceBesideTheRowsKeepsTheChoiceThatOpenTakes)
{
    load({document("a.qpx", "qpx", 1), document("b.vcs", "vcs", 2), document("c.qpx", "qpx", 3)});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    ASSERT_EQ(chosenName(), "b.vcs");
    // Set up after the first click, so it counts only what the clicks and drags below cause.
    QSignalSpy chosen(list, &KDrawRecentListCtrl::itemChosen);
    // The list's choice, the document that Open would take from the page and the view's current
    // row are checked together, because each could change without the others.
    const auto expectKept = [&](const char *how) {
        EXPECT_EQ(chosenName(), "b.vcs") << how;
        EXPECT_EQ(page.selectedItem() ? page.selectedItem()->name : QString(), "b.vcs") << how << ": what Open takes";
        EXPECT_EQ(list->currentIndex().row(), 1) << how;
    };
    // Press, move and release go to the viewport one by one. The move is built by hand so that it
    // carries the left button as held, which makes it a drag.
    const auto dragThrough = [&](QPoint from, QPoint through, QPoint to) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, through, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &move);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    };

    // Below the last row, and right of the columns: no row is hit.
    const QRect last = list->visualRect(list->model()->index(2, 0));
    // One row's height under the last row. The other point lies ten pixels past the end of the
    // last column, at the height of row 0.
    const QPoint below(last.center().x(), last.bottom() + last.height());
    const QPoint beside(list->header()->length() + 10, rowCentre(0).y());
    for (const QPoint &empty : {below, beside}) {
        // Makes sure that the point really misses the rows; otherwise the checks below would prove
        // nothing.
        ASSERT_FALSE(list->indexAt(empty).isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty);
        expectKept("a click");
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, empty);
        expectKept("a right click");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, empty);
        expectKept("a click with Ctrl");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, empty);
        expectKept("a double click");
        // Pressed beside the rows, the way to the release crosses one.
        dragThrough(empty, rowCentre(0), empty);
        expectKept("a drag from beside the rows");
    }
    EXPECT_TRUE(chosen.isEmpty()) << "the file-name box is told of no change";
    // The row pressed is the one chosen, wherever the button is let go.
    dragThrough(rowCentre(1), rowCentre(2), rowCentre(2));
    expectKept("a drag from the row");
    // The keys go on from the row kept.
    QTest::keyClick(list, Qt::Key_Down);
    // Row 1 was kept, so Down leads to row 2, "a.qpx".
    EXPECT_EQ(chosenName(), "a.qpx");
}

TEST_F(RecentList, ACloudDocumentDownloadsWithProgressAndOpensOnceItIsHere)
{
    // The later minute puts the cloud document in row 0 and the local one in row 1. Its status 0
    // means that the file is in the cloud only.
    load({cloudRecord("cloud.qpx", "f1", "qpx", minute(2), 0), document("here.qpx", "qpx", 1)});
    QSignalSpy open(&page, &KRecentvisitContainter::confirmRequested);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_TRUE(open.isEmpty()) << "not before it is here";
    // The double click has asked the service for the file, which counts as one request and does
    // not open anything yet.
    ASSERT_EQ(application.cloud.downloads.size(), 1u);
    const qpx::dravo::DownloadCloudFileArg &asked = application.cloud.downloads.front();
    EXPECT_EQ(asked.fileid, "f1");
    // The group's and the roaming id come from the file's id "f1" through cloudRecord().
    EXPECT_EQ(asked.groupid, "group-f1");
    EXPECT_EQ(asked.roamingid, "roaming-f1");
    EXPECT_EQ(asked.displayName, "cloud.qpx");
    EXPECT_EQ(asked.pid, std::to_string(QCoreApplication::applicationPid()));
    // The button appears some time after the request, so the test waits for its rectangle to
    // become non-empty.
    ASSERT_TRUE(waitFor([&] { return !list->cancelButtonRect(0).isEmpty(); }));

    // Another row is chosen meanwhile; the download, once here, opens its own.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    application.cloud.tell("f1", FileTransferState::Downloading, 40);
    // The last argument is the folder of the download. The list joins it with the document's name,
    // which gives "/downloads/cloud.qpx" as the local path.
    application.cloud.tell("f1", FileTransferState::DownloadOK, 100, "/downloads");
    ASSERT_EQ(open.size(), 1);
    // The row clicked in between was "here.qpx"; the finished download has moved the choice back
    // to its own document before the page asks to open.
    const auto chosen = list->selectedItem();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->localPath, "/downloads/cloud.qpx");
    EXPECT_EQ(chosen->state, RowState::Newest);

    // A document that is here opens at once; news of a download that nobody here asked for opens nothing.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(open.size(), 2);
    application.cloud.tell("f1", FileTransferState::DownloadOK, 100, "/downloads");
    // The request for "f1" was used up by the first DownloadOK, so the same news again leaves the
    // count at 2.
    EXPECT_EQ(open.size(), 2);

    // An online document has no file: it opens at once, by its id, with nothing downloaded.
    load({cloudRecord("plan", "m1", "po_mind", minute(0), 0)});
    // The record of minute 0 is older than the two already there and therefore sits in row 2.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(open.size(), 3);
    EXPECT_EQ(application.cloud.downloads.size(), 1u);
}

TEST_F(RecentList, TheCancelButtonIsWherePaintedAlsoAfterScrolling)
{
    RecordInfoList records;
    for (int minutes = 1; minutes <= 20; ++minutes)
        records.append(document(QString("doc %1.qpx").arg(minutes), "qpx", minutes));
    // Minute 0 makes it the oldest, so it comes after the 20 local documents, in row 20, which the
    // window is too low to show without scrolling.
    records.append(cloudRecord("far.qpx", "far", "qpx", minute(0), 0));
    load(records);
    const int last = list->itemCount() - 1;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(last));
    // The rectangle is asked for again after the wait, since it is empty until the button is
    // there.
    ASSERT_TRUE(waitFor([&] { return !list->cancelButtonRect(last).isEmpty(); }));
    application.cloud.tell("far", FileTransferState::Downloading, 50);
    ASSERT_GT(list->verticalScrollBar()->value(), 0) << "the row is scrolled into sight";

    // The button's picture lies within the rectangle that a press tests.
    const QRect button = list->cancelButtonRect(last);
    // The picture can be compared in full only if no part of the button is cut off by the
    // viewport's edge.
    ASSERT_TRUE(list->viewport()->rect().contains(button));
    const QImage shot = list->viewport()->grab().toImage();
    const QImage picture = loadControlImage(dialogImagePath("btn_cancel_download.png"));
    // The pixels are compared one to one below, so the picture must not have been scaled.
    ASSERT_EQ(picture.size(), button.size());
    // Takes the format of the screenshot, because two images of different formats do not compare
    // as equal.
    QImage expected(button.size(), shot.format());
    {
        // Over the row's own fill, the chosen row's colour.
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), QColor(list->look().selected));
        painter.drawImage(0, 0, picture);
    }
    EXPECT_EQ(shot.copy(button), expected);

    // Two pixels outside the corner: a press here may choose the row but must not cancel.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.topLeft() - QPoint(2, 2));
    EXPECT_TRUE(application.cloud.calls.isEmpty()) << "beside the button";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    // One call and no more, naming the task that belongs to the file "far".
    EXPECT_EQ(application.cloud.calls, QList<QStringList>({{"cancelTask", "task-far"}}));
    EXPECT_TRUE(list->cancelButtonRect(last).isEmpty());
    // After the cancelling the document is back in the state it had before the download, so it can
    // be asked for again.
    EXPECT_EQ(list->selectedItem()->state, RowState::CloudOnly);
    // A cancelled download opens nothing when its end is told after all.
    QSignalSpy open(&page, &KRecentvisitContainter::confirmRequested);
    application.cloud.tell("far", FileTransferState::DownloadOK, 100, "/downloads");
    EXPECT_TRUE(open.isEmpty());
}

TEST_F(RecentList, ColumnsFitTheirRowsAndKeepTheirLeastWidth)
{
    QHeaderView *header = list->header();
    QSignalSpy resized(header, &QHeaderView::sectionResized);
    // Without rows a double click on a divider changes nothing.
    const int divider = header->sectionViewportPosition(1) - 1;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(divider, header->height() / 2));
    EXPECT_TRUE(resized.isEmpty());

    load({document("a rather long name for a document of the word processor.qpx", "qpx", 1)});
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(divider, header->height() / 2));
    const int fitted = header->sectionSize(0);
    const int text = QFontMetrics(list->look().font)
                         .horizontalAdvance("a rather long name for a document of the word processor.qpx");
    // The width follows from the column, the width of its widest text in the list's own font, and
    // the scale.
    EXPECT_EQ(fitted, fittingColumnWidth(0, text, 1.0));
    // The name shares its column with other parts of the row, so the space left for the text is
    // checked, not just the column's width.
    const RowGeometry parts = rowGeometry(list->visualRect(list->model()->index(0, 0)), *header, 1.0);
    EXPECT_GE(parts.name.width(), text) << "the whole name shows";

    // A divider dragged far to the left stops at the least width.
    const int right = header->sectionViewportPosition(1) - 1;
    // The position is worked out again because the fitting above has moved the divider.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(right, header->height() / 2));
    QMouseEvent move(QEvent::MouseMove, QPoint(5, header->height() / 2), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    EXPECT_EQ(header->sectionSize(0), kMinColumnWidth);
}

// Makes its own window and page, because the fixture creates the page at the scale 1.
TEST(RecentListAtScale, PaintsEveryStateAtTwiceTheDesignSize)
{
    setProductValue("Support/EnableCloudDocs", true);
    RecentApplication application;
    QWidget window;
    window.resize(1520, 560);
    KRecentvisitContainter page;
    constexpr double kScale = 2.0;
    ASSERT_TRUE(page.create(window.rect(), &window, 80034, kScale, false));
    page.show();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RecordInfo unavailable = document("moved away.pdf", "pdf", 1);
    unavailable.available = false;
    // The minutes fall from 6 to 1, so the rows follow this order: current, in the cloud only,
    // changed, about to download in row 3, online, and not available.
    for (const RecordInfo &record :
         {cloudRecord("newest.qpx", "n", "qpx", minute(6), 1),
          cloudRecord("in the cloud.vcs", "c", "vcs", minute(5), 0),
          cloudRecord("changed.pzx", "d", "pzx", minute(4), 17), cloudRecord("coming.qpx", "g", "qpx", minute(3), 0),
          cloudRecord("mind map", "m", "po_mind", minute(2), 0), unavailable})
        page.loadRecords(record);
    page.reloadLists();
    KDrawRecentListCtrl *list = page.list();
    // Starts the download directly, without the double click, so that the row shows its progress
    // and its button in the picture.
    list->downloadFileFromCloud(list->model()->index(3, 0));
    ASSERT_TRUE(waitFor([&] { return !list->cancelButtonRect(3).isEmpty(); }));
    application.cloud.tell("g", FileTransferState::Downloading, 70);

    // At the scale 2 these sizes stand for 16 by 16, 30, 24 and 280 in the design.
    EXPECT_EQ(list->cancelButtonRect(3).size(), QSize(32, 32));
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 60);
    EXPECT_EQ(list->header()->height(), 48);
    EXPECT_EQ(list->header()->sectionSize(0), 560);
    const QString picture = buildPath("screenshots/filedialog/recent-list-x2.png");
    // QImageWriter makes no folders, so the one for the picture has to be there before it is
    // saved.
    QDir().mkpath(QFileInfo(picture).path());
    EXPECT_TRUE(window.grab().save(picture));
}
