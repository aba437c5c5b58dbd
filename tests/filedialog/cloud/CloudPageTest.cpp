/*
 * Drives KCloudCtrl, the page that shows a host's content, first as a lone widget and then within
 * a running file dialog. A fake Host hands the page a Content, which records the view messages
 * sent to it, so a test can compare what the page was told with what reached the content. The
 * dialog tests pass a lambda to runDialog(), which calls it with the live frame; there they choose
 * the cloud entry through onNavigate() and look at the active page. They remove the extension
 * module before the run, because with it present the page would not be used. Whatever a test reads
 * after the run has to be declared outside the lambda.
 */
#include "../frame/DialogRun.h"

#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/IFileDialogHostEx.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <vector>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

// Ids for onNavigate(): where there is content, the first makes page 1 the dialog's active page,
// and the second returns to page 0.
constexpr int kCloudEntry = 8017;
constexpr int kDocumentsEntry = 8005;

/// The content's window: it keeps the views that FDM_CLOUDCONTENT asked for, and has a label that reaches its edges.
class Content : public QWidget
{
public:
    explicit Content(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        // With margins, the outer pixels would belong to the content itself, and the cursor tests,
        // which send their moves to the label, would miss the edges.
        layout->setContentsMargins({});
        inner = new QLabel(QStringLiteral("Team spaces"));
        layout->addWidget(inner);
    }

    // Takes the messages that arrive as KDialogMessageEvent and leaves other events to QWidget,
    // which still needs them for layout and painting.
    bool event(QEvent *event) override
    {
        if (event->type() != KDialogMessageEvent::eventType())
            return QWidget::event(event);
        // The cast is valid because the event type was compared above.
        const auto *message = static_cast<KDialogMessageEvent *>(event);
        // The view travels in lParam. Other dialog messages are swallowed without a record.
        if (message->message() == FDM_CLOUDCONTENT)
            views.push_back(message->lParam());
        event->accept();
        return true;
    }

    // Becomes a child of the content when the layout takes it, so it is deleted with the content.
    QLabel *inner = nullptr;
    // In order of arrival. In the tests below a personal route leaves 0 here and a team's route 1.
    std::vector<qintptr> views;
};

/// A host that gives every dialog's cloud page a Content, and answers the page's questions.
class Host final : public IFileDialogHostEx
{
public:
    ~Host() override = default;

    // One widget serves as both widget arguments of attachContent(). Without onPage it starts with
    // no parent, so putting it on the page is left to attachContent().
    void createCloudPage(KCloudCtrl *page) override
    {
        content = new Content(onPage ? page : nullptr);
        page->attachContent(content, content, embedded);
    }
    // 7 differs from the 0 that a page without a host reports, so a test can tell that the answer
    // came from here.
    void queryState(qint32 *state) override { *state = 7; }
    bool contentFlag() override { return true; }
    bool queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) override
    {
        // The team id comes back as the switch's value, which proves that the id reached the host:
        // asked for team 1, the map holds 1.
        switches->insert(QStringLiteral("switch_state"), teamId);
        return true;
    }
    void setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) override
    {
        secureSaves.push_back({teamSecure, teamId, secondId});
    }

    struct SecureSave
    {
        bool teamSecure;
        qint64 teamId;
        qint64 secondId;
        // Lets a test compare the whole vector of recorded calls in one expectation.
        bool operator==(const SecureSave &) const = default;
    };
    bool embedded = true;
    /// Whether the content is made on the page, rather than handed to it.
    bool onPage = false;
    // Turns null when the content is destroyed, whoever deletes it, and refers to the content made
    // last.
    QPointer<Content> content;
    std::vector<SecureSave> secureSaves;
};

TEST(CloudPage, WithoutAHostAnswersNothingAndWithoutContentNeverShows)
{
    const TestApplication application;
    QWidget dialog;
    KCloudCtrl page(&dialog, nullptr);
    // With no host to ask, this must leave the page empty rather than fail.
    page.createContent();
    EXPECT_FALSE(page.hasContent());
    page.queryState();
    EXPECT_EQ(page.contentState(), 0);
    EXPECT_FALSE(page.contentFlag());
    QMap<QString, qint64> switches;
    EXPECT_FALSE(page.queryTeamSwitches(5, &switches));
    EXPECT_TRUE(switches.isEmpty());
    // There is no result to check: the call just has to return without a host.
    page.setSecureSave(true, 5, 6);

    // Activation is refused while there is no content, so neither this call nor the new geometry
    // may bring the page up.
    page.setActive(true);
    page.setPageGeometry(0, 0, 300, 200);
    EXPECT_FALSE(page.isActive());
    EXPECT_TRUE(page.isHidden());
    QSignalSpy closing(&page, &KCloudCtrl::CloseWebView);
    // Closing is announced for content alone. The same call on a page with content emits the
    // signal once, as a later test shows.
    page.closePage();
    EXPECT_EQ(closing.count(), 0);
}

TEST(CloudPage, ForwardsTheDialogsQuestionsToTheHost)
{
    const TestApplication application;
    Host host;
    KCloudCtrl page(nullptr, nullptr);
    // createContent() is not called here: the questions reach the host even while the page is
    // empty.
    page.setHostInterface(&host);
    page.queryState();
    EXPECT_EQ(page.contentState(), 7);
    EXPECT_TRUE(page.contentFlag());
    QMap<QString, qint64> switches;
    EXPECT_TRUE(page.queryTeamSwitches(1, &switches));
    EXPECT_EQ(switches.value(QStringLiteral("switch_state")), 1);
    page.setSecureSave(true, 12, 34);
    EXPECT_EQ(host.secureSaves, (std::vector<Host::SecureSave>{{true, 12, 34}}));
}

TEST(CloudPage, ALoadedDocumentTellsThePageWindowItsViewAndThenAsksForTheFocus)
{
    const TestApplication application;
    // This route stands in when a load brings an empty hash, as the third load below does.
    setFileDialogSetting(QStringLiteral("hash"), QStringLiteral("#group"));
    Host host;
    KCloudCtrl page(nullptr, nullptr);
    page.setHostInterface(&host);
    page.createContent();
    ASSERT_TRUE(host.content);
    // A page that has content refuses more. Had the call replaced the embedded flag with false,
    // the later load of "#cg/3" would choose the personal view, 0, instead of 1. The spare widget
    // is the page's child and is freed with it.
    EXPECT_FALSE(page.attachContent(new QWidget(&page), host.content, false));

    QSignalSpy views(&page, &KCloudCtrl::SetViewIndex);
    page.OnDocumentLoadFinish(true, true, QStringLiteral("#myspace"));
    page.OnDocumentLoadFinish(false, false, QStringLiteral("#cg/3"));
    // The stored route, a team's.
    page.OnDocumentLoadFinish(false, true, QString());
    // No group: no message, but the content is asked for the focus all the same.
    page.OnDocumentLoadFinish(true, true, QStringLiteral("#other"));
    // Four loads give three messages: "#myspace" 0, "#cg/3" 1, the stored "#group" 1, and "#other"
    // none. They are compared before the event loop runs again, so the page must deliver them at
    // once.
    EXPECT_EQ(host.content->views, (std::vector<qintptr>{0, 1, 1}));
    // The request for the focus comes later than the messages: wait() succeeds only for a signal
    // emitted while it waits.
    ASSERT_TRUE(views.wait());
    EXPECT_EQ(views.takeFirst().value(0).toInt(), KCloudCtrl::kTakeFocus);
}

TEST(CloudPage, CountsViewsFromOneAndKeepsTheRemotePageIndex)
{
    const TestApplication application;
    setFileDialogSetting(QStringLiteral("DefaultRemotePageIndex"), QStringLiteral("3"));
    KCloudCtrl page(nullptr, nullptr);
    QSignalSpy views(&page, &KCloudCtrl::SetViewIndex);
    QSignalSpy diskViews(&page, &KCloudCtrl::SetCloudDiskViewIndex);

    page.RoamingHomePageShow();
    EXPECT_TRUE(page.isRoamingHomeShown());
    // Choosing a view ends the roaming home state that the call above set.
    page.setViewIndex(2, false);
    EXPECT_FALSE(page.isRoamingHomeShown());
    page.setViewIndex(4, true);
    page.setViewIndex(KCloudCtrl::kTakeFocus, false);
    // The two calls with false end in one signal and the call with true in the other. Index 2
    // arrives as 3, while kTakeFocus passes unchanged because it is a request and not an index.
    ASSERT_EQ(views.count(), 2);
    EXPECT_EQ(views.at(0).value(0).toInt(), 3);
    EXPECT_EQ(views.at(1).value(0).toInt(), KCloudCtrl::kTakeFocus);
    ASSERT_EQ(diskViews.count(), 1);
    EXPECT_EQ(diskViews.at(0).value(0).toInt(), 4);
}

TEST(CloudPage, ContentFillsThePageAndOnlyItsNearWidgetsAreWatched)
{
    const TestApplication application;
    Host host;
    // Made on the page by the host, the content fills it all the same.
    host.onPage = true;
    QWidget dialog;
    KCloudCtrl page(&dialog, nullptr);
    page.setHostInterface(&host);
    page.createContent();
    QSignalSpy resized(&page, &KCloudCtrl::ResizeWebView);
    // The arguments are edges, not a size: from 10 to 310 and from 20 to 220 makes a page of 300
    // by 200.
    page.setPageGeometry(10, 20, 310, 220);
    // The dialog is never shown, so the layout has to be run by hand before the content's geometry
    // can be read.
    page.layout()->activate();
    EXPECT_EQ(page.geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(host.content->geometry(), QRect(0, 0, 300, 200));
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0), (QVariantList{300, 200}));
    EXPECT_EQ(page.webViewWindow(), host.content);

    // Four parents up to the page, and no more: the label's are the content and the page.
    QWidget *deep = host.content->inner;
    // Two more levels below the label bring the widget to the limit: its parents are the level
    // above, the label, the content and the page, which makes four. A child of it would have five
    // and is refused.
    for (int level = 0; level < 2; ++level)
        deep = new QWidget(deep);
    EXPECT_FALSE(page.subclassChild(new QWidget(deep)));
    // A sibling of the page is near enough but does not lie below it.
    EXPECT_FALSE(page.subclassChild(new QWidget(&dialog)));
    EXPECT_TRUE(page.subclassChild(deep));
    // Watching a widget a second time counts as success, so callers need not remember which ones
    // they have passed.
    EXPECT_TRUE(page.subclassChild(deep));
    EXPECT_TRUE(page.subclassChild(host.content->inner));
    // The content itself is turned down, although the page is its parent.
    EXPECT_FALSE(page.subclassChild(host.content));

    QSignalSpy closing(&page, &KCloudCtrl::CloseWebView);
    page.closePage();
    EXPECT_EQ(closing.count(), 1);
    // Closing announces itself but does not hide the page. isVisible() would be false whatever the
    // page did, as the dialog is not shown.
    EXPECT_TRUE(page.isVisibleTo(&dialog));
}

TEST(CloudPage, GoesAwayAlsoWhenTheHostDeletedItsContent)
{
    const TestApplication application;
    Host host;
    QWidget dialog;
    KCloudCtrl page(&dialog, nullptr);
    page.setHostInterface(&host);
    page.createContent();
    page.setActive(true);
    ASSERT_TRUE(page.isActive());
    // The page is not told. It has to notice by itself that the widget it was given is gone.
    delete host.content;
    // Deactivation must work without content, or the page would stay on top of the dialog, empty.
    page.setActive(false);
    EXPECT_FALSE(page.isActive());
    EXPECT_TRUE(page.isHidden());
    // From here on the page behaves like one that never had content.
    page.setActive(true);
    EXPECT_FALSE(page.isActive());
}

class CloudPageInDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cloud page shows the cloud documents only where the program folder has no cloud extension.
        ASSERT_TRUE(QFile::remove(installationPath(QStringLiteral("dravonse.so"))));
        // The dialog holds a plain pointer to the host. A test that wants no host resets it before
        // the run.
        m_dialog.options().host = &m_host;
        m_dialog.options().initialDir = scratchPath(QStringLiteral("docs"));
        QDir().mkpath(m_dialog.options().initialDir);
    }

    /// Moves the pointer over the content's label at `point` of the page (its own coordinates), and tells the cursor
    /// that the label has of its own; none while it shows its parents'.
    static std::optional<Qt::CursorShape> moveOver(KCloudCtrl &page, QLabel *label, QPoint point)
    {
        // The same spot is needed in two systems: the label's for delivery and the screen's for
        // the global position.
        const QPoint screen = page.mapToGlobal(point);
        QMouseEvent move(QEvent::MouseMove, label->mapFromGlobal(screen), screen, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The event goes straight to the label and is handled before the call returns. The real
        // pointer stays where it is.
        QApplication::sendEvent(label, &move);
        // cursor() also returns an inherited shape, so this attribute is what tells a cursor set
        // on the label from its parent's.
        if (!label->testAttribute(Qt::WA_SetCursor))
            return std::nullopt;
        return label->cursor().shape();
    }

    // The order of these members matters: widgets need the application first, and the host must
    // outlive the dialog that points to it.
    CloudApplication m_app;
    Host m_host;
    KFileDialogEx m_dialog;
};

TEST_F(CloudPageInDialog, TheCloudEntryShowsTheContentAndALocalPlaceLeavesIt)
{
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KCloudCtrl *page = m_dialog.cloudPage();
        // The content is made as the dialog starts, not when the entry is chosen.
        ASSERT_TRUE(page && page->hasContent());
        m_dialog.onNavigate(kCloudEntry, 0);
        EXPECT_EQ(m_dialog.activePage(), 1);
        EXPECT_EQ(sendDialogMessage(&frame, FDM_QUERYCLOUDPAGE), 1);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(frame.folderView()->isVisible());
        const QWidget *pane = frame.control(NavigationPane);
        // The page takes what lies right of the pane and below a band of 32 pixels. With a pane at
        // 0 that is 200 wide, a frame of 800 by 600 gives (200, 32) and 600 by 568.
        EXPECT_EQ(page->geometry(),
                  QRect(pane->x() + pane->width(), 32, frame.width() - pane->width(), frame.height() - 32));
        const QString picture = buildPath(QStringLiteral("screenshots/filedialog/cloud-page.png"));
        // save() does not create missing folders.
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(frame.grab().save(picture));

        // The content moves the dialog.
        const QPoint before = frame.pos();
        // The arguments are a distance, not a position.
        page->OnMoveWindow(15, -7);
        EXPECT_EQ(frame.pos(), before + QPoint(15, -7));

        m_dialog.onNavigate(kDocumentsEntry, 0);
        EXPECT_EQ(m_dialog.activePage(), 0);
        EXPECT_FALSE(page->isVisible());
        EXPECT_TRUE(frame.folderView()->isVisible());
        EXPECT_TRUE(frame.control(ConfirmButton)->isEnabled());
    });
    // kNoRun means that the window could not be built. Unchecked, the test would pass without
    // having run the lambda's expectations.
    ASSERT_NE(result, kNoRun);
}

TEST_F(CloudPageInDialog, WithoutContentTheCloudEntryLeavesTheFolderViewUsable)
{
    m_dialog.options().host = nullptr;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        m_dialog.onNavigate(kCloudEntry, 0);
        // Choosing the entry must not switch to a page that has nothing to show.
        EXPECT_EQ(m_dialog.activePage(), 0);
        EXPECT_TRUE(frame.folderView()->isVisible());
        EXPECT_TRUE(frame.control(ConfirmButton)->isEnabled());
    });
    ASSERT_NE(result, kNoRun);
}

TEST_F(CloudPageInDialog, TheContentsEdgesShowTheSizingCursorsUnlessTheDialogIsMaximised)
{
    // Made inside the lambda but read after the run, since the signal comes while the dialog
    // closes.
    QSignalSpy *closing = nullptr;
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        KCloudCtrl *page = m_dialog.cloudPage();
        m_dialog.onNavigate(kCloudEntry, 0);
        ASSERT_EQ(m_dialog.activePage(), 1);
        QLabel *label = m_host.content->inner;
        const int right = page->width();
        const int bottom = page->height();
        // An empty optional, which moveOver() returns when the label has no cursor of its own.
        constexpr std::optional<Qt::CursorShape> kOwn;
        // The page starts to watch the label as the pointer arrives there.
        EXPECT_EQ(moveOver(*page, label, {200, 100}), kOwn);
        // The edge is five pixels wide: on a page 600 wide, 595 is its first pixel and 594 already
        // belongs to the content.
        EXPECT_EQ(moveOver(*page, label, {right - 5, 100}), Qt::SizeHorCursor);
        EXPECT_EQ(moveOver(*page, label, {right - 6, 100}), kOwn);
        EXPECT_EQ(moveOver(*page, label, {200, bottom - 5}), Qt::SizeVerCursor);
        EXPECT_EQ(moveOver(*page, label, {right - 1, bottom - 1}), Qt::SizeFDiagCursor);
        EXPECT_EQ(moveOver(*page, label, {200, 100}), kOwn);

        // Maximised with the pointer on an edge: that edge's cursor goes.
        EXPECT_EQ(moveOver(*page, label, {right - 5, 100}), Qt::SizeHorCursor);
        frame.toggleMaximize();
        ASSERT_TRUE(frame.isMaximizedFrame());
        // The width is read again because maximising resized the page, which leaves `right` and
        // `bottom` out of date.
        EXPECT_EQ(moveOver(*page, label, {page->width() - 5, 100}), kOwn);
        EXPECT_EQ(moveOver(*page, label, {page->width() - 1, page->height() - 1}), kOwn);
        // Created last, so that nothing emitted earlier is counted.
        closing = new QSignalSpy(page, &KCloudCtrl::CloseWebView);
    });
    ASSERT_NE(result, kNoRun);
    // The content closed as the window went.
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->count(), 1);
    delete closing;
}

TEST(CloudPageWindow, TheContentsDoubleClickMaximisesWhereTheDialogsOwnWould)
{
    // The pointer moves: on a display of the test's own.
    const OwnDisplay display;
    // Comes after the display because a Qt application connects to its display when it is
    // constructed. The fixture above would build its application before the test body starts.
    CloudApplication application;
    ASSERT_TRUE(QFile::remove(installationPath(QStringLiteral("dravonse.so"))));
    Host host;
    KFileDialogEx dialog;
    dialog.options().host = &host;
    const int result = runDialog(dialog, [&](KFileDialogFrame &frame) {
        dialog.onNavigate(kCloudEntry, 0);
        ASSERT_EQ(dialog.activePage(), 1);
        KCloudCtrl *page = dialog.cloudPage();
        // The content asks for the double click with the pointer at `point` of the dialog.
        const auto doubleClickAt = [&](QPoint point) {
            // Mapped on every call, so the point follows the frame when maximising moves it.
            const QPoint screen = frame.mapToGlobal(point);
            QCursor::setPos(screen);
            // The window system may move the pointer with a delay, and the page's request depends
            // on where the pointer is.
            ASSERT_TRUE(waitFor([screen] { return QCursor::pos() == screen; }));
            page->OnLButtonDbClicked();
            // The double click is posted to the frame. Delivering it here lets the caller check
            // the frame's state right after the call.
            QCoreApplication::sendPostedEvents(&frame, QEvent::MouseButtonDblClick);
        };
        // Below the caption band, within the content: nothing.
        doubleClickAt({500, 300});
        EXPECT_FALSE(frame.isMaximizedFrame());
        // At the content's top, which lies in the caption band: as the dialog's own double click there.
        doubleClickAt({500, 50});
        EXPECT_TRUE(frame.isMaximizedFrame());
        // The same point restores the frame. It lies 18 pixels below the content's top, which is
        // at 32.
        doubleClickAt({500, 50});
        EXPECT_FALSE(frame.isMaximizedFrame());
    });
    ASSERT_NE(result, kNoRun);
}

TEST_F(CloudPageInDialog, EncryptingADocumentTheHostHoldsEndsTheDialogWithItsPath)
{
    m_dialog.options().open = false;
    m_dialog.options().showEncryptButton = true;
    m_dialog.options().initialName = QStringLiteral("report.docx");
    const int result = runDialog(m_dialog, [&](KFileDialogFrame &frame) {
        QTest::mouseClick(frame.control(EncryptButton), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&frame] { return !frame.isVisible(); }));
    });
    ASSERT_NE(result, kNoRun);
    // The run counts as cancelled although a path is set, so a caller has to look at the result as
    // well as the code.
    EXPECT_EQ(result, KFileDialogEx::kCancelled);
    EXPECT_EQ(m_dialog.result().paths, QStringList{m_dialog.options().initialDir + QStringLiteral("/report.docx")});
    EXPECT_TRUE(m_dialog.result().needCacheState);
    EXPECT_EQ(fileDialogSetting(QStringLiteral("DefaultMainPageIndex")), QStringLiteral("0"));
}

} // namespace
