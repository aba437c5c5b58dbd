#include "CloudDocuments.h"

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/cloud/NseExtension_p.h>
#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

const QString kUser = QStringLiteral("u1");

/// The window of a file dialog as the view sees it: it takes the messages and answers FDM_CHOOSEPATH.
class DialogWindow : public QWidget
{
public:
    // One message as it arrived; the text is filled for FDM_CHOOSEPATH and empty for the other
    // messages.
    struct Message
    {
        quint32 number;
        qintptr lParam;
        QString text;
    };

    bool event(QEvent *event) override
    {
        if (event->type() != KDialogMessageEvent::eventType())
            return QWidget::event(event);
        auto *message = static_cast<KDialogMessageEvent *>(event);
        // For this message alone wParam is read as a pointer to text; for the others it may be a
        // plain number. The text is copied into a QString on the next line, so the record does not
        // depend on the sender's buffer.
        const char16_t *path = message->message() == FDM_CHOOSEPATH ? wideTextFrom(message->wParam()) : nullptr;
        messages.append({message->message(), message->lParam(), path ? QString::fromUtf16(path) : QString()});
        // The sender gets this result back from the delivery, so a test has to set
        // choosePathAnswer before it confirms a file.
        if (message->message() == FDM_CHOOSEPATH)
            message->setResult(choosePathAnswer);
        message->accept();
        return true;
    }

    [[nodiscard]] QList<Message> received(quint32 number) const
    {
        QList<Message> found;
        for (const Message &message : messages) {
            if (message.number == number)
                found.append(message);
        }
        return found;
    }

    // Grows over the whole test and is not cleared, so the counts taken from received() are totals
    // since the window was made.
    QList<Message> messages;
    // With 2 the view takes the path as accepted and ends the dialog; a test sets 1 to play a
    // dialog that does not take it.
    qintptr choosePathAnswer = 2;
};

class NseView : public testing::Test
{
protected:
    void SetUp() override
    {
        // The module has to be loaded before createView() is called below.
        ASSERT_TRUE(nseextension::load()) << "the module is staged in the program folder";
        makeEntries(root,
                    {QString::fromUtf16(nse::kSharedWithMe) + "/x/", QString::fromUtf16(nse::kTeamDocuments) + "/Acme/",
                     "a/plan.docx", "a/Plan notes.txt", "a/other.txt", "Reports/"});
        // The user and their folder are stored before the view exists, so that it finds them from
        // the start.
        setCloudUser(kUser, root);
        view = nseextension::createView(&window);
        ASSERT_TRUE(view);
        view->setDialogWindow(&window);
        window.resize(600, 400);
        view->resize(window.size());
    }

    /// The rows that the view lists in the folder shown, once it has listed them.
    [[nodiscard]] QStringList rows() const
    {
        auto *list = view->findChild<QTreeView *>();
        QStringList names;
        // Rows are counted below the folder shown, not below the top of the model. Before the
        // listing has arrived the result is short or empty, so callers poll it with waitFor().
        const QModelIndex shown = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(shown); ++row)
            names.append(list->model()->index(row, 0, shown).data().toString());
        return names;
    }

    // Empty when no row is current, since an invalid index has no data.
    [[nodiscard]] QString current() const { return view->findChild<QTreeView *>()->currentIndex().data().toString(); }

    /// The row of `name` in the folder shown, once it is listed.
    [[nodiscard]] QModelIndex row(const QString &name) const
    {
        auto *list = view->findChild<QTreeView *>();
        QModelIndex found;
        (void)waitFor([&] {
            const QModelIndex shown = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(shown); ++row) {
                if (list->model()->index(row, 0, shown).data().toString() == name)
                    found = list->model()->index(row, 0, shown);
            }
            // The outcome of the wait is dropped because the index carries it: after a timeout it
            // is still invalid, which callers check before they use it.
            return found.isValid();
        });
        return found;
    }

    // Declared before the window so that the application exists before the first widget and
    // outlives it.
    TestApplication application;
    const QString root = scratchPath("cloud/u1");
    DialogWindow window;
    KNseView *view = nullptr;
};

TEST_F(NseView, ShowsWhatTheRecordNames)
{
    const QString shared = QString::fromUtf16(nse::kSharedWithMe);
    const QString team = QString::fromUtf16(nse::kTeamDocuments);
    const struct
    {
        const char *what;
        // Puts the record of the row in place; it has to run before browse(), which reads it.
        std::function<void()> write;
        QString folder;
        QString selected;
    } cases[] = {
        {"the top", [] { nse::writeFolderRecord({}, false, false); }, root, {}},
        {"a folder by name", [&] { nse::writeFolderRecord(shared, true, false); }, root + '/' + shared, {}},
        {"a remembered file", [] { nse::writeEnterRecord("Plans", "a\\plan.docx", true, kUser); }, root + "/a",
         "plan.docx"},
        {"another user's record", [] { nse::writeEnterRecord("Plans", "a/plan.docx", true, "u2"); }, root, {}},
        {"a company once",
         [] { nse::writeEnterRecord("Acme", "company@7", false, kUser); },
         root + '/' + team + "/Acme",
         {}},
        {"a record that leaves the documents",
         [] { nse::writeEnterRecord("x", "../../elsewhere", true, kUser); },
         root,
         {}},
        {"a folder that went", [] { nse::writeFolderRecord("Gone", true, false); }, root, {}},
    };
    for (const auto &entry : cases) {
        entry.write();
        view->browse();
        EXPECT_EQ(view->folder(), entry.folder) << entry.what;
        // A row without a selection checks the folder alone. The others wait, because a file can
        // become current only once the folder is listed.
        if (!entry.selected.isEmpty()) {
            EXPECT_TRUE(waitFor([&] { return current() == entry.selected; })) << entry.what;
        }
    }
    // The company row wrote a one-time id, and showing it must have used it up, or a later plain
    // entry would open the company again.
    EXPECT_EQ(nse::readRecord().recordIdOnce, QString()) << "a one-time record is shown once";

    // The company's documents stay shown by their record until the view goes elsewhere; every folder marks the cloud
    // documents.
    nse::writeEnterRecord("Acme", "company@7", false, kUser);
    // Written anew because the loop has used up the first one and moved on to other folders.
    view->browse();
    const QByteArray company = "company@7";
    const QByteArray other = "company@8";
    EXPECT_EQ(sendDialogMessage(view, FDM_COMPANYSHOWN, reinterpret_cast<quintptr>(company.constData())), 1);
    EXPECT_EQ(sendDialogMessage(view, FDM_COMPANYSHOWN, reinterpret_cast<quintptr>(other.constData())), 0);
    EXPECT_EQ(sendDialogMessage(view, FDM_COMPANYSHOWN, 0), 0) << "no text";
    // A copy of the list, so its size stays the count from before up() and the last check can
    // expect exactly one more.
    const auto marks = window.received(FDM_SETLOCATION);
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.constLast().lParam, 3);
    // Goes from the company's folder to the one above it, after which the same company id is
    // answered with 0.
    EXPECT_TRUE(view->up());
    EXPECT_EQ(sendDialogMessage(view, FDM_COMPANYSHOWN, reinterpret_cast<quintptr>(company.constData())), 0);
    EXPECT_EQ(window.received(FDM_SETLOCATION).size(), marks.size() + 1) << "each folder shown";
}

TEST_F(NseView, SaysWhyWithoutAUserOrTheirFolder)
{
    QSignalSpy folders(view, &KNseView::folderChanged);
    // Two ways to have nothing to show: nobody logged in, and a user whose folder is not set.
    for (const QString &user : {QString(), QStringLiteral("u2")}) {
        setCloudUser(user, {});
        view->browse();
        EXPECT_EQ(view->folder(), QString());
        ASSERT_EQ(folders.size(), 1);
        // Takes the signal out of the spy, so that the second user is counted from zero again.
        EXPECT_EQ(folders.takeFirst().constFirst().toString(), QString());
        const QList<QLabel *> labels = view->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
            // The window is not shown in this test, so isVisible() would be false for every label;
            // isVisibleTo() tells whether the label would appear with its window.
            return label->isVisibleTo(label->window()) && label->text().contains("cloud documents");
        })) << user.toStdString();
        EXPECT_FALSE(view->confirm());
    }
}

TEST_F(NseView, HandsAChosenFileToTheDialogWhichEndsWithIt)
{
    nse::writeFolderRecord({}, false, false);
    view->browse();
    // Created after browse(), so entering "Reports" is the first signal counted.
    QSignalSpy folders(view, &KNseView::folderChanged);

    view->setFileName("Reports");
    // Confirming the name of a folder enters it and sends no path, which is why one FDM_CHOOSEPATH
    // is expected after the file below.
    ASSERT_TRUE(view->confirm());
    EXPECT_EQ(view->folder(), root + "/Reports");
    view->setFileName("new.docx");
    // The file does not exist: a name to save under is handed over just like one to open.
    ASSERT_TRUE(view->confirm());
    ASSERT_EQ(window.received(FDM_CHOOSEPATH).size(), 1);
    EXPECT_EQ(window.received(FDM_CHOOSEPATH).constFirst().text, root + "/Reports/new.docx");
    EXPECT_TRUE(isDialogFlagSet(&window, kCloseByQpxCloudProperty));
    EXPECT_EQ(folders.size(), 2) << "the folder shown, and once more so that the dialog ends";

    // A dialog that takes no path is not closed; nothing outside the cloud documents is handed over.
    window.setProperty(kCloseByQpxCloudProperty, false);
    window.choosePathAnswer = 1;
    view->setFileName(root + "/a/plan.docx");
    EXPECT_FALSE(view->confirm());
    EXPECT_FALSE(isDialogFlagSet(&window, kCloseByQpxCloudProperty));
    view->setFileName("../../elsewhere.docx");
    EXPECT_FALSE(view->confirm());
    // The two are "new.docx" and the refused "plan.docx"; the path outside was turned down before
    // any message was sent.
    EXPECT_EQ(window.received(FDM_CHOOSEPATH).size(), 2);

    EXPECT_TRUE(view->back());
    // The failed confirmations did not change the folder, so one step back leads from "Reports" to
    // the root and nothing is left to go back to.
    EXPECT_EQ(view->folder(), root);
    EXPECT_FALSE(view->back());
    EXPECT_FALSE(view->up()) << "the top: the dialog leaves the view";
}

TEST_F(NseView, OpensFoldersAndFilesByMouseAndKeyboard)
{
    nse::writeEnterRecord("Plans", "a/plan.docx", true, kUser);
    view->browse();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *list = view->findChild<QTreeView *>();
    // Waits for the remembered file to become current before the spies are made, so that this
    // selection is not counted as one by the mouse.
    ASSERT_TRUE(waitFor([&] { return current() == "plan.docx"; }));
    QSignalSpy selected(view, &KNseView::selectionChanged);
    QSignalSpy activated(view, &KNseView::activated);
    const QModelIndex other = row("other.txt");
    ASSERT_TRUE(other.isValid());
    // visualRect() is in viewport coordinates, so the mouse events below go to the viewport and
    // not to the list.
    const QPoint point = list->visualRect(other).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.constFirst().constFirst().toStringList(), QStringList{"other.txt"});
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(activated.size(), 1) << "the dialog confirms a file";
    // The activation carries the full path, whereas the selection signal carried the bare name.
    EXPECT_EQ(activated.constFirst().constFirst().toString(), root + "/a/other.txt");

    EXPECT_TRUE(view->up());
    ASSERT_TRUE(waitFor([&] { return current() == "a"; })) << "the folder left is current";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(view->folder(), root + "/a");
    // A double click on a file merely emits the signal; the path would be sent by confirm(), which
    // nobody calls here.
    EXPECT_TRUE(window.received(FDM_CHOOSEPATH).isEmpty());
}

TEST_F(NseView, StaysInTheCloudDocuments)
{
    // A link that leads out of them is not followed, by a record or by the mouse.
    makeEntries(scratchPath("elsewhere"), {"secret.txt"});
    ASSERT_TRUE(QFile::link(scratchPath("elsewhere"), root + "/out"));
    nse::writeFolderRecord("out", false, false);
    view->browse();
    EXPECT_EQ(view->folder(), root);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *list = view->findChild<QTreeView *>();
    const QModelIndex out = row("out");
    // The link is still listed as a row; what the view refuses is to enter it.
    ASSERT_TRUE(out.isValid());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(out).center());
    EXPECT_EQ(view->folder(), root);

    // A folder that goes while it is shown gives way to the one above it.
    view->setFileName("a");
    ASSERT_TRUE(view->confirm());
    ASSERT_EQ(view->folder(), root + "/a");
    // Makes sure the folder is listed before it is removed, so that the removal happens to a
    // folder in view.
    ASSERT_TRUE(row("plan.docx").isValid());
    ASSERT_TRUE(QDir(root + "/a").removeRecursively());
    EXPECT_TRUE(waitFor([&] { return view->folder() == root; }));
}

TEST_F(NseView, ASearchListsTheFilesThatHoldItsText)
{
    nse::writeFolderRecord("a", false, false);
    view->browse();
    // All three entries of "a" have to be listed first, or the count of two below could be met by
    // a listing still under way.
    ASSERT_TRUE(waitFor([&] { return rows().size() == 3; })) << rows().join(',').toStdString();
    // The message is posted with a pointer to these characters, so the string has to live past the
    // wait that handles it.
    const std::u16string text = u"PLAN";
    postDialogMessage(view, FDM_SHELLVIEWSEARCH, 1, reinterpret_cast<qintptr>(text.c_str()));
    // The search ignores case: "PLAN" matches "plan.docx" and "Plan notes.txt" and drops
    // "other.txt".
    EXPECT_TRUE(waitFor([&] { return rows().size() == 2; })) << rows().join(',').toStdString();
    EXPECT_EQ(sendDialogMessage(view, FDM_QUERYVIEWMODE), 0) << "no tiles";
    // Back ends the search before it leaves the folder.
    EXPECT_TRUE(view->back());
    EXPECT_EQ(view->folder(), root + "/a");
    EXPECT_TRUE(waitFor([&] { return rows().size() == 3; }));
}

} // namespace
