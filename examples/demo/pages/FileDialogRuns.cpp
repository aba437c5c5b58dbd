/*
 * Fills the file dialog's string keys, runs the dialog modally and prints the paths and keys it
 * answers; a scripted walk drives the same buttons. The three buttons lead to run(), which blocks
 * until the dialog closes and leaves its result in m_lastPaths and m_answered. The scripted steps
 * go through whenShown(): it starts a timer and clicks a button, and the timer does its work
 * inside the dialog's own event loop. The click returns when the dialog has closed, so the checks
 * on the result stand after whenShown(), and the steps must see to it that the dialog ends.
 */
#include "FileDialogRuns.h"

#include "CloudPageContent.h"
#include "DemoApplication.h"
#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/frame/KtvInputBox.h>
#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace {

// The dialog's colours and images are those of the word processor.
const QString kAppName = QStringLiteral("qpx");
// The value of the InfoColFrom key in all three runs.
const QString kCaller = QStringLiteral("demo");
// The time between two looks for the shown dialog, in milliseconds.
constexpr int kPollMs = 50;
/// The navigation pane's entry of the cloud documents, "Private Space".
constexpr int kCloudEntry = 8017;
/// The document that the walk finds, and the part of its name that it types.
const QString kFoundDocument = QStringLiteral("Quarterly figures 2024.txt");
// In lower case on purpose or not, it differs from the "Quarterly" of the file's name, so the walk
// passes only if the search ignores case.
const QString kTypedPart = QStringLiteral("quarterly");
/// The navigation pane's entry of the recent documents.
constexpr int kRecentVisit = 8003;
/// A folder of the cloud documents to save in, and what it holds already.
const QString kCloudFolder = QStringLiteral("Reports");
// Neither name is the one that the walk saves under, "plan.docx", so they do not stand in its way.
const QStringList kCloudFiles = {QStringLiteral("Q3 summary.docx"), QStringLiteral("Budget.xlsx")};
// Typed without an extension; the check after the save expects "plan.docx".
const QString kCloudName = QStringLiteral("plan");

/// Whether the program folder has the cloud extension, which shows the cloud documents in place of the cloud page.
bool hasCloudExtension()
{
    // What is tested is the path that nativeBinaryPath() makes of this one, not this name as it
    // stands.
    const QString module = QDir(zrt::dirs::office()).filePath(QStringLiteral("dravonse.dll"));
    return QFileInfo::exists(tavorin::platform::nativeBinaryPath(module));
}

// The start folder of all three dialogs, and the folder where walkSearch() writes its document, so
// both must keep using this one function.
QString documents()
{
    // Qt may name a documents folder that does not exist; the home folder then takes its place.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).exists() ? folder : QDir::homePath();
}

// The dialog's keys are a map of strings, so a truth value travels as "1" or "0".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

/// Presses the navigation pane's entry `id`, as a user's click does.
bool pressNavigationEntry(QWidget *dialog, int id)
{
    // A dialog without the pane and a pane without the entry both end as a negative row, and the
    // answer is false, which the callers report as a failed step.
    auto *pane = dialog->findChild<KNameSpaceList *>();
    const int row = pane ? pane->indexOfId(id) : -1;
    if (row < 0)
        return false;
    // visualRect() answers in the viewport's coordinates. An item view takes its mouse events on
    // the viewport, so the point fits the events below without conversion.
    const QPoint at = pane->visualRect(pane->model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, pane->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &press);
    // The last button argument is the state after the event: the left button is held after the
    // press, and none is after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, pane->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &release);
    // True says that the click was sent, not that the pane's page has changed; a caller that needs
    // the page waits for it.
    return true;
}

} // namespace

// The walk finds this content by its type among the dialog's children, so it must stay inside the
// dialog's object tree.
void DemoFileDialogHost::createCloudPage(KCloudCtrl *page)
{
    // The content is its own page window.
    auto *content = new CloudPageContent(page);
    page->attachContent(content, content, true);
}

FileDialogRuns::FileDialogRuns(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_open = new ThemedButton(tr("Open..."));
    m_save = new ThemedButton(tr("Save..."));
    m_pickFolder = new ThemedButton(tr("Pick Folder..."));
    // The buttons are made without a parent. The row already belongs to this widget's layout, so
    // adding them makes them its children.
    for (ThemedButton *button : {m_open, m_save, m_pickFolder})
        row->addWidget(button);
    row->addStretch();
    // The walk clicks these same buttons, so it passes through the same key filling as a user's
    // click.
    connect(m_open, &ThemedButton::clicked, this, &FileDialogRuns::open);
    connect(m_save, &ThemedButton::clicked, this, &FileDialogRuns::save);
    connect(m_pickFolder, &ThemedButton::clicked, this, &FileDialogRuns::pickFolder);

    m_answer = new QLabel(tr("Nothing chosen yet."));
    // Paths may hold anything, markup too.
    m_answer->setTextFormat(Qt::PlainText);
    // Lets a user copy a path out of the answer.
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setWordWrap(true);
    layout->addWidget(m_answer);
}

void FileDialogRuns::open()
{
    // Each type's name, then its patterns.
    const QString types = QStringList{tr("QPX Documents (*.qpx;*.docx)"),
                                      QStringLiteral("*.qpx;*.docx"),
                                      tr("Plain Text (*.txt)"),
                                      QStringLiteral("*.txt"),
                                      tr("All Files (*.*)"),
                                      QStringLiteral("*.*")}
                              .join(u'|');
    // The same list goes in under Filter and Filters here, but under allFilter and Filters in
    // save(). With AllowMultiSel on, more than one path may come back.
    run(Keys{{QStringLiteral("Title"), tr("Open")},
             {QStringLiteral("Filter"), types},
             {QStringLiteral("Filters"), types},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("Index"), QStringLiteral("1")},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("AllowMultiSel"), flag(true)},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::OpenMode);
}

void FileDialogRuns::save()
{
    // The names go into two lists of different form. For the dialog they alternate with patterns:
    // "PDF (*.pdf)|*.pdf|Plain Text (*.txt)|*.txt". For Qt they stand alone: "PDF (*.pdf);;Plain
    // Text (*.txt)". Qt reads the pattern from the parentheses, so a translation must keep them.
    const QString qpx = tr("QPX Document (*.docx)");
    const QString pdf = tr("PDF (*.pdf)");
    const QString text = tr("Plain Text (*.txt)");
    const QString types =
        QStringList{qpx, QStringLiteral("*.docx"), pdf, QStringLiteral("*.pdf"), text, QStringLiteral("*.txt")}.join(
            u'|');
    // Qt's own dialog takes the names alone, which hold their patterns.
    const QString typesForQt = QStringList{qpx, pdf, text}.join(QStringLiteral(";;"));
    // FilePath holds the folder, the name and the extension together, and InitialDir, InitialName
    // and DefaultExt hold the same three apart; change them together.
    run(Keys{{QStringLiteral("Title"), tr("Save As")},
             {QStringLiteral("allFilter"), types},
             {QStringLiteral("Filters"), types},
             {QStringLiteral("FilterForQT"), typesForQt},
             {QStringLiteral("FilePath"), QDir(documents()).filePath(QStringLiteral("report.docx"))},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("InitialName"), QStringLiteral("report")},
             {QStringLiteral("DefaultExt"), QStringLiteral("docx")},
             {QStringLiteral("DefaultFilterIndex"), QStringLiteral("1")},
             {QStringLiteral("IsConfirmOverwrite"), flag(true)},
             {QStringLiteral("OpenSavedFileText"), tr("Open the file when it is saved")},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::SaveMode);
}

// Runs in OpenMode like open(). The IsOpenDirDialog key makes the difference, and no file types
// are given.
void FileDialogRuns::pickFolder()
{
    run(Keys{{QStringLiteral("Title"), tr("Choose a Folder")},
             {QStringLiteral("InitialDir"), documents()},
             {QStringLiteral("IsOpenDirDialog"), flag(true)},
             {QStringLiteral("AppName"), kAppName},
             {QStringLiteral("InfoColFrom"), kCaller}},
        KtvInputBox::OpenMode);
}

void FileDialogRuns::run(const Keys &keys, int mode)
{
    // The box takes pointers to both maps, and the caller's keys are const, so it gets a copy.
    // Both maps are declared before the box and so outlive it.
    Keys in = keys;
    Keys out;
    KtvInputBox box;
    box.init(&m_host, nullptr, &in, &out);
    // Blocks in the dialog's loop until it closes. A cancelled dialog leaves the list empty.
    m_lastPaths = box.showModal(window(), mode);
    // Tells a cancelled run from no run at all, since both leave m_lastPaths without a path.
    // whenShown() clears it before its click.
    m_answered = true;

    QStringList lines;
    lines.append(m_lastPaths.isEmpty() ? tr("No path came back.") : tr("Paths:"));
    for (const QString &path : std::as_const(m_lastPaths))
        lines.append(QStringLiteral("    ") + path);
    if (!out.isEmpty())
        lines.append(tr("Output keys:"));
    // The map yields its keys in sorted order. Giving arg() both texts in one call keeps a "%2"
    // inside a key from being replaced by the value.
    for (auto key = out.cbegin(); key != out.cend(); ++key)
        lines.append(QStringLiteral("    %1 = %2").arg(key.key(), key.value()));
    m_answer->setText(lines.join(u'\n'));
}

void FileDialogRuns::whenShown(ThemedButton *start, const std::function<void(QWidget *dialog)> &steps)
{
    // The dialog runs modally: a timer takes it over from inside its loop.
    auto *poll = new QTimer(this);
    // Both captures are copies, so the function does not depend on the caller's `steps` argument.
    connect(poll, &QTimer::timeout, this, [poll, steps] {
        // A modal widget exists before it is on the screen. The steps take pictures and send
        // input, so they wait until its window is exposed.
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return;
        // Stopped before the steps run: they may wait in event loops of their own, where another
        // timeout would start them a second time. The deletion is put off because the timer is
        // still sending its signal.
        poll->stop();
        poll->deleteLater();
        steps(dialog);
    });
    // The timer must run before the click, which does not return until the dialog has closed.
    poll->start(kPollMs);
    m_answered = false;
    start->click();
}

void FileDialogRuns::walk(Walkthrough &walkthrough)
{
    // Each run's step on the shown dialog: a picture, then what the user does there before cancelling.
    using Step = std::function<void(QWidget * dialog, const QString &name)>;
    // Holding the walkthrough by reference is enough, since the steps run before walk() returns.
    const Step picture = [&walkthrough](QWidget *dialog, const QString &name) {
        walkthrough.screenshotOnScreen(name, dialog);
    };
    const Step cloudPage = [&walkthrough](QWidget *dialog, const QString &name) {
        walkthrough.expect(QStringLiteral("the navigation pane offers the cloud documents"),
                           pressNavigationEntry(dialog, kCloudEntry));
        auto *content = dialog->findChild<CloudPageContent *>();
        // The content may be null here, so the condition tests the pointer first. On failure the
        // step just returns, and the code that called it still cancels the dialog.
        if (!walkthrough.await(QStringLiteral("the cloud page shows the demo's content"),
                               [content] { return content && content->isVisible(); }))
            return;
        // Choosing a space loads it; the page tells the content that it is the user's own.
        if (auto *spaces = content->findChild<QListWidget *>(QStringLiteral("CloudSpaces")))
            spaces->setCurrentRow(0);
        // Checked at once, without waiting, so choosing the row must switch the view before
        // setCurrentRow() returns.
        walkthrough.expect(QStringLiteral("the cloud page opens the user's own space"),
                           content->shownView() == CloudPageContent::OwnView);
        walkthrough.screenshotOnScreen(name, dialog);
    };
    struct Run
    {
        // One pass of the loop below: the button to click, the name for the picture and the
        // messages, and the step for the shown dialog.
        ThemedButton *button;
        QString name;
        Step step;
    };
    QList<Run> runs = {
        {m_open, QStringLiteral("filedialog-open"), picture},
        {m_save, QStringLiteral("filedialog-save"), picture},
        {m_pickFolder, QStringLiteral("filedialog-pick-folder"), picture},
    };
    // The cloud page shows the cloud documents only where the cloud extension does not.
    const bool extension = hasCloudExtension();
    if (!extension)
        runs.append({m_open, QStringLiteral("filedialog-cloud-page"), cloudPage});
    for (const auto &entry : std::as_const(runs)) {
        whenShown(entry.button, [step = entry.step, name = entry.name](QWidget *dialog) {
            step(dialog, name);
            // Called by name, as the dialog is known here as a plain QWidget, and queued, so that
            // it closes from its own event loop once the step has returned.
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        // The dialog has closed by now. m_answered shows that it ran, and the empty list that it
        // was cancelled.
        walkthrough.expect(QStringLiteral("%1 shows and cancels without a path").arg(entry.name),
                           m_answered && m_lastPaths.isEmpty());
    }
    walkSearch(walkthrough);
    walkRecent(walkthrough);
    if (extension)
        walkCloudSave(walkthrough);
}

bool FileDialogRuns::startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy)
{
    if (work == u"dialog") {
        // Nothing here closes this dialog, so the click inside whenShown() returns only when
        // `whileBusy` or something else ends it.
        whenShown(m_open, [&walkthrough, whileBusy](QWidget *) {
            walkthrough.expect(QStringLiteral("the Open dialog shows"), true);
            whileBusy();
        });
        return true;
    }
    if (work != u"call")
        return false;
    DemoApplication *application = DemoApplication::instance();
    KCloudSvrProxy *cloud = application->cloudService();
    cloud->login(KCloudSvrProxy::Normal, {}, {});
    // The login is sent only once the client reports that it runs, and `whileBusy` follows without
    // waiting for the answer.
    if (walkthrough.await(QStringLiteral("the cloud client starts"), [cloud] { return cloud->checkDravoRunning(); })) {
        application->logInToCloud();
        whileBusy();
    }
    // True means that the work is known. A client that did not start has been reported by the wait
    // already.
    return true;
}

void FileDialogRuns::walkCloudSave(Walkthrough &walkthrough)
{
    DemoApplication *application = DemoApplication::instance();
    KCloudSvrProxy *cloud = application->cloudService();
    cloud->login(KCloudSvrProxy::Normal, {}, {});
    // Leaves before the user's login is sent, so this way out has nothing to log out of.
    if (!walkthrough.await(QStringLiteral("the cloud client starts for a save into the cloud"),
                           [cloud] { return cloud->checkDravoRunning(); }))
        return;
    application->logInToCloud();
    if (walkthrough.await(QStringLiteral("the user logs in to the cloud"), [cloud] { return cloud->isLogined(); })) {
        // The cloud client keeps the user's documents in a folder of this computer.
        namespace nse = tavorin::filedialog::nse;
        const QString documents = nse::syncFileRoot(nse::cloudUserId());
        const QString folder = QDir(documents).filePath(kCloudFolder);
        // The order matters: with an empty root, `folder` would be the relative path of "Reports",
        // and mkpath() would make it in the working directory.
        if (walkthrough.expect(QStringLiteral("the cloud client keeps the user's documents in a folder"),
                               !documents.isEmpty() && QDir().mkpath(folder)))
            saveIntoCloudFolder(walkthrough, folder);
    }
    // Done after a failed login too, since the login was sent and may still be answered.
    cloud->logout();
    walkthrough.await(QStringLiteral("the user logs out of the cloud"), [cloud] { return !cloud->isLogined(); });
}

void FileDialogRuns::saveIntoCloudFolder(Walkthrough &walkthrough, const QString &folder)
{
    // Opening for writing creates each file empty, or empties one left by an earlier walk. The
    // temporary QFile closes it at the end of the statement.
    for (const QString &name : kCloudFiles)
        QFile(QDir(folder).filePath(name)).open(QIODevice::WriteOnly);
    whenShown(m_save, [&walkthrough, folder](QWidget *dialog) {
        // As the user does: Private Space, the folder typed and confirmed, a name, Save.
        const bool pressed = pressNavigationEntry(dialog, kCloudEntry);
        auto *view = dialog->findChild<KNseView *>(QLatin1String(KNseView::kObjectName));
        auto *name = dialog->findChild<QComboBox *>(QStringLiteral("NameCombo"));
        auto *save = dialog->findChild<QAbstractButton *>(QStringLiteral("ConfirmButton"));
        // The expectation covers the view alone. A missing name box or button skips the steps, and
        // the check of the saved path then fails.
        if (walkthrough.expect(QStringLiteral("Private Space shows the cloud documents"),
                               pressed && view && view->isVisible())
            && name && save) {
            // The name of a folder, confirmed with the same button that saves, is to open that
            // folder instead of ending the dialog.
            name->setEditText(kCloudFolder);
            save->click();
            // The second name may be typed only after the view has changed folder; before that,
            // "plan" would be saved in the wrong place.
            if (walkthrough.await(QStringLiteral("the cloud folder opens"), [&] { return view->folder() == folder; })) {
                name->setEditText(kCloudName);
                walkthrough.screenshotOnScreen(QStringLiteral("filedialog-cloud-save"), dialog);
                save->click();
            }
        }
        // A step that failed leaves the dialog open.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // Exactly one path must come back, the folder's "plan.docx". After a cancelled dialog the list
    // is empty and the check fails.
    walkthrough.expect(QStringLiteral("the dialog saves into the cloud folder"),
                       m_lastPaths == QStringList{QDir(folder).filePath(kCloudName + QStringLiteral(".docx"))});
}

void FileDialogRuns::walkSearch(Walkthrough &walkthrough)
{
    const QString document = QDir(documents()).filePath(kFoundDocument);
    QFile file(document);
    walkthrough.expect(QStringLiteral("a document to find is written"),
                       file.open(QIODevice::WriteOnly) && file.write("Q1 Q2 Q3 Q4\n") > 0);
    // Closing writes the buffered text out, so the file is complete before the dialog searches for
    // it.
    file.close();
    whenShown(m_open, [this, &walkthrough, document](QWidget *dialog) {
        findAndOpen(walkthrough, dialog, document);
        // A step that failed leaves the dialog open.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // Compares the whole list, so a second path beside the document fails too.
    walkthrough.expect(QStringLiteral("filedialog-search opens the document found"),
                       m_answered && m_lastPaths == QStringList{document});
}

void FileDialogRuns::findAndOpen(Walkthrough &walkthrough, QWidget *dialog, const QString &document)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    if (!walkthrough.await(QStringLiteral("filedialog-search shows its search box"),
                           [edit] { return edit && edit->isVisible(); }))
        return;
    // As a user types.
    edit->setFocus(Qt::MouseFocusReason);
    // One key press for each character, nine for "quarterly". The key code is 0 because the line
    // edit inserts the event's text.
    for (const QChar character : kTypedPart) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &key);
    }
    // Return comes after the whole text and starts the search.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);

    // Through the view's model, as the list's own class is private to the library.
    auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("SearchResultList"));
    int row = -1;
    // Results may come in over time, so the rows are read again on each try.
    const bool found = walkthrough.await(QStringLiteral("filedialog-search finds the document"), [&] {
        for (int candidate = 0; list && list->model() && candidate < list->model()->rowCount(); ++candidate) {
            // Column 0 holds the file's name and column 1 its folder. Joined, they form the full
            // path, so a file of the same name in another folder does not match.
            const QString folder = list->model()->index(candidate, 1).data().toString();
            const QString name = list->model()->index(candidate, 0).data().toString();
            if (QDir(folder).filePath(name) == document)
                row = candidate;
        }
        // A matching row is not enough: the wait goes on while the dialog is disabled, since it
        // could not take the click that follows.
        return row >= 0 && dialog->isEnabled();
    });
    if (!found)
        return;
    list->setCurrentIndex(list->model()->index(row, 0));
    list->setFocus(Qt::MouseFocusReason);
    walkthrough.screenshotOnScreen(QStringLiteral("filedialog-search"), dialog);
    // This click should end the dialog with the document as its answer; the caller cancels a
    // dialog that is still visible.
    if (auto *open = dialog->findChild<QAbstractButton *>(QStringLiteral("ConfirmButton")))
        open->click();
}

void FileDialogRuns::walkRecent(Walkthrough &walkthrough)
{
    // Filled from inside the dialog's loop and read after it. The reference stays valid because
    // whenShown() returns only after the dialog has closed.
    QString opened;
    whenShown(m_open, [&walkthrough, &opened](QWidget *dialog) {
        walkthrough.expect(QStringLiteral("the navigation pane offers the recent documents"),
                           pressNavigationEntry(dialog, kRecentVisit));
        QAbstractItemView *list = nullptr;
        const bool listed = walkthrough.await(QStringLiteral("filedialog-recent lists the recent documents"), [&] {
            // Looked up again on each try, as the list need not exist until the entry has been
            // pressed.
            list = dialog->findChild<QAbstractItemView *>(QStringLiteral("RecentList"));
            return list && list->isVisible() && list->model()->rowCount() > 0;
        });
        if (listed) {
            const QModelIndex newest = list->model()->index(0, 0);
            // The name is copied out now, because the Enter below closes the dialog that the list
            // belongs to.
            opened = newest.data().toString();
            list->setFocus(Qt::TabFocusReason);
            // Makes the first row current and selects the whole of it, dropping any earlier
            // selection.
            list->selectionModel()->setCurrentIndex(newest,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            walkthrough.screenshotOnScreen(QStringLiteral("filedialog-recent"), dialog);
            // Enter opens the chosen document, as the Open button does.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(list, &enter);
        }
        // A step that failed leaves the dialog open.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    // The list gives a name and the dialog a path, so only the last part of the path is compared.
    walkthrough.expect(QStringLiteral("filedialog-recent opens the newest recent document"),
                       m_answered && !opened.isEmpty() && m_lastPaths.size() == 1
                           && QFileInfo(m_lastPaths.constFirst()).fileName() == opened);
}
