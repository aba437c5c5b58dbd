/*
 * Takes a search from the box to the result list and shows its wait and its failure. onCommand()
 * gives the text either to the dialog's own search mode or to a search component, which is made
 * and initialized on first use while m_pendingText keeps the text. The component answers in steps,
 * data changed, count and results, and each slot asks for the next. The results wait in m_results
 * until a message to this object leads to onResultsArrived(). createSearchPage() has to come
 * first, since the page's controls need its dialog.
 */
#include <tavorin/filedialog/search/KSearchEngine_p.h>

#include "../frame/FrameRules_p.h"
#include "../frame/NavigationRules_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KImagePlayDlg.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>
#include <tavorin/filedialog/search/SearchRules_p.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QThread>
#include <QWidget>

using namespace tavorin::filedialog;
using tavorin::filedialog::searchrules::PageState;

namespace {

const QString kLogTag = QStringLiteral("KSearchEngine");
/// What the component is asked to search: the suite's documents.
const QString kSearchType = QStringLiteral("QPXOFFICE FILE");

constexpr QRgb kBackground = fromColorRef(0xFFFFFF);
/// The confirmation, which the dialog's Open button leads to as well.
constexpr int kConfirmCommand = 1;
/// A search that has no results this long after it began shows the wait.
constexpr int kWaitDelayMs = 500;
/// How long the failure shows.
constexpr int kFailureShowMs = 3000;
/// What a wait given up without results reports.
constexpr qintptr kWaitGivenUp = 2;

// The titles are only marked here and translated by tr() in makePage(), so the context in the
// marks has to be this class's name. The position in kColumns is the column's index in the list.
struct Column
{
    const char *title;
    int width; ///< design pixels
};
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("KSearchEngine", "Name"), 200},
    {QT_TRANSLATE_NOOP("KSearchEngine", "Path"), 300},
    {QT_TRANSLATE_NOOP("KSearchEngine", "Type"), 100},
    {QT_TRANSLATE_NOOP("KSearchEngine", "Size"), 100},
    {QT_TRANSLATE_NOOP("KSearchEngine", "Last Modify Time"), 200},
};

} // namespace

KSearchEngine::KSearchEngine(KFileDialogEx *owner)
    : QObject(owner)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("KSearchEngine"));
    // Starting a timer that runs begins its interval again, so each search gets the full half
    // second.
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setInterval(kWaitDelayMs);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        // Only over the results that are awaited.
        if (!m_resultsArrived && isVisible())
            setState(Waiting, 0);
    });
}

KSearchEngine::~KSearchEngine()
{
    // The page's controls live on the dialog's window, which may still be there.
    delete m_list.data();
    delete m_box.data();
}

// Stores the dialog, font and scale before makePage() reads them. A later call does not rebuild a
// box that exists.
void KSearchEngine::createSearchPage(QWidget *dialog, bool smallFont, double scale)
{
    m_dialog = dialog;
    m_smallFont = smallFont;
    m_scale = scale;
    if (!m_box)
        makePage(scaledImageFolder(scale));
}

void KSearchEngine::makePage(const QString &imageFolder)
{
    if (!m_dialog || m_box)
        return;
    auto *box = new KSearchCtrl;
    box->setScale(m_scale);
    if (box->create(m_owner->searchBoxRect(), m_dialog, SearchPage,
                    dialogImagePath(imageFolder + QStringLiteral("searchicon.png")),
                    dialogImagePath(imageFolder + QStringLiteral("searchcancelicon.png")), kBackground)) {
        // Both controls are made hidden: the box shows through setSearchBoxVisible(), the list
        // through show().
        box->hide();
        connect(box, &KSearchCtrl::command, this, &KSearchEngine::onCommand);
        m_box = box;
    } else {
        delete box;
    }

    auto *list = new KDrawSearchListCtrl;
    list->setup(m_scale);
    if (!list->create(SearchResultList, m_owner->searchPageRect(), m_dialog, m_smallFont)) {
        delete list;
        return;
    }
    // The list takes pixels. The widths are those that fit each column's texts at the scale 1, and grow with the
    // font: kept as they are, a larger scale would cut the dates and sizes short.
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        list->insertColumn(column, tr(kColumns[column].title), scaledLength(kColumns[column].width, m_scale));
    list->hide();
    connect(list, &KDrawSearchListCtrl::confirmRequested, this, [this] { m_owner->onCommand(kConfirmCommand); });
    connect(list, &KDrawSearchListCtrl::selectedPathChanged, m_owner, &KFileDialogEx::onSearchSelectionChanged);
    m_list = list;
}

void KSearchEngine::setSearchBoxVisible(bool show)
{
    if (show && !m_box)
        makePage({});
    // Still null when no dialog has been given yet or the box could not be created.
    if (m_box)
        m_box->setVisible(show);
}

void KSearchEngine::show(bool show)
{
    if (m_list)
        m_list->setVisible(show);
}

// Tells whether the list is meant to show, and stays true while the dialog itself is hidden. The
// wait timer and the failure take it as the sign that the search page is up.
bool KSearchEngine::isVisible() const
{
    return m_list && !m_list->isHidden();
}

void KSearchEngine::showClearButton(bool show)
{
    if (m_box)
        m_box->showClearButton(show);
}

bool KSearchEngine::hasSearchBox() const
{
    return m_box && m_box->isCreated();
}

KSearchCtrl *KSearchEngine::searchBox() const
{
    return m_box;
}

KDrawSearchListCtrl *KSearchEngine::resultList() const
{
    return m_list;
}

QString KSearchEngine::selectedItemPath() const
{
    return m_list ? m_list->selectedItemPath() : QString();
}

void KSearchEngine::onCommand(int id)
{
    if (id == ClearSearchButton) {
        // A wait still due must not come up once the search is given up. The component is not
        // told: results that still arrive go into the list, which onResultsArrived() does not
        // show.
        m_waitTimer.stop();
        if (m_owner->searchMode())
            m_owner->leaveShellViewSearch();
        else
            m_owner->restorePage();
        return;
    }
    if (id != SearchButton || !m_box)
        return;
    const QString text = searchrules::searchText(m_box->text());
    if (text.isEmpty())
        return;
    sendDialogMessage(m_dialog, FDM_SEARCHREPORT, ReportClickSearch, qintptr(wideTextParam(text)));
    if (m_owner->searchMode()) {
        m_owner->searchInShellView(text);
    } else {
        if (m_list)
            m_list->clearResults();
        // Text and flag have to be set before search(), which may reach the component at once:
        // startSearch() reads the text, and the timer's timeout reads the flag.
        m_pendingText = text;
        m_resultsArrived = false;
        search();
        // Without a component nothing would ever fill the results: the failure shows over the place shown.
        if (m_engine)
            m_owner->showSearchPage();
    }
    reportSearchUsage();
}

// Called for both kinds of search, but only after the text was found not to be empty, so a click
// with nothing to search for is not counted.
void KSearchEngine::reportSearchUsage() const
{
    KDcInfoCDetail::postSampledEvent(QStringLiteral("openfiledialog_search"),
                                     {{QStringLiteral("click"), QString()},
                                      {QStringLiteral("from"), navigationKeyForId(m_owner->currentPlaceId())},
                                      {QStringLiteral("dlgfrom"), m_owner->origin()}});
}

// Starts at once, or goes through ensureEngine(), whose success leads to onSearchInitialized() and
// from there to the search for m_pendingText.
void KSearchEngine::search()
{
    if (m_engine && m_engine->isInitialized())
        startSearch();
    else
        ensureEngine();
}

void KSearchEngine::startSearch()
{
    m_engine->search(m_pendingText);
    // If the results came within search(), the stop() in onResultsArrived() may already have run.
    // The timeout then finds m_resultsArrived set and shows no wait.
    m_waitTimer.start();
}

void KSearchEngine::ensureEngine()
{
    if (m_engine && m_engine->isInitialized()) {
        onSearchInitialized();
        return;
    }
    // A component whose initialization failed is kept, so the next search calls initialize() on
    // the same one again.
    if (!m_engine) {
        if (KCoreApplication *application = KCoreApplication::instance())
            m_engine = application->createSearchEngine(this);
    }
    if (!m_engine) {
        setState(Failed, 0);
        tavorin::logInfo(kLogTag, QStringLiteral("InitSoSo Failed"));
        return;
    }
    // Connected before initialize(), so that a signal sent from within that call is not missed.
    // The connections are unique because a second search during initialization passes here again
    // and would otherwise double the slot calls.
    connect(m_engine, &IKSearchEngine::initialized, this, &KSearchEngine::onSearchInitialized, Qt::UniqueConnection);
    // A component that cannot search must not leave the user waiting.
    connect(m_engine, &IKSearchEngine::initializedError, this, &KSearchEngine::onSearchInitializedError,
            Qt::UniqueConnection);
    m_engine->initialize();
}

void KSearchEngine::onSearchInitialized()
{
    tavorin::logInfo(kLogTag, QStringLiteral("onSearchInitialized"));
    if (!m_engine)
        return;
    connect(m_engine, &IKSearchEngine::searchDataChanged, this, &KSearchEngine::onSearchDataChanged,
            Qt::UniqueConnection);
    connect(m_engine, &IKSearchEngine::sigFilesCount, this, &KSearchEngine::onGetSearchFileCount, Qt::UniqueConnection);
    connect(m_engine, &IKSearchEngine::sigFileResults, this, &KSearchEngine::onGetSearchFileResult,
            Qt::UniqueConnection);
    m_ready = true;
    m_engine->setSearchType(kSearchType, 0);
    // Only the last text is kept: when "plan" and then "budget" are asked for before the component
    // is ready, "budget" alone is searched for.
    if (!m_pendingText.isEmpty())
        startSearch();
}

void KSearchEngine::onSearchInitializedError()
{
    m_waitTimer.stop();
    setState(Failed, 0);
    // Nothing will fill the results: the place shown before comes back under the failure.
    if (isVisible())
        m_owner->restorePage();
}

void KSearchEngine::onSearchDataChanged()
{
    tavorin::logInfo(kLogTag, QStringLiteral("onSearchDataChanged"));
    if (m_engine)
        m_engine->queryFilesCount();
}

// A count of 0 is asked for as well: the empty answer is what stops the wait and brings up the
// page for no results.
void KSearchEngine::onGetSearchFileCount(int count)
{
    tavorin::logInfo(kLogTag, QStringLiteral("onGetSearchFileCount count: %1").arg(count));
    // All of them, in one request.
    if (m_engine)
        m_engine->queryFileResults(0, count);
}

void KSearchEngine::onGetSearchFileResult(const QVector<KSearchResult> &results)
{
    // The list is this thread's, and so are the results that it shows.
    if (QThread::currentThread() != thread()) {
        // The lambda carries its own copy of the results, since the sender's vector may be gone by
        // the time it runs. With this object as context, the call runs in its thread and is
        // dropped if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, results] { onGetSearchFileResult(results); }, Qt::QueuedConnection);
        return;
    }
    tavorin::logInfo(kLogTag, QStringLiteral("onGetSearchFileResult count: %1").arg(results.size()));
    m_resultsArrived = true;
    // The message carries no results, so they have to be stored before it is sent.
    m_results = results;
    sendDialogMessage(this, kResultsArrivedMessage);
}

void KSearchEngine::onResultsArrived()
{
    m_waitTimer.stop();
    // Stopped directly and not through setState(Finished, 0), which would report the wait as given
    // up.
    if (m_waiting && m_waiting->isVisible())
        m_waiting->stop();
    if (m_list) {
        m_list->setResults(m_results);
        m_list->setState(m_results.isEmpty() ? PageState::NoResult : PageState::Rows);
    }
    m_resultsArrived = true;
}

// The page's rectangle is in the dialog's coordinates, the overlays need the screen's: with the
// dialog's origin at (100, 100), a page at (160, 48) comes out at (260, 148), its size unchanged.
// Needs m_dialog, which setState() checks before both calls.
QRect KSearchEngine::pageRectOnScreen() const
{
    const QRect page = m_owner->searchPageRect();
    return {m_dialog->mapToGlobal(page.topLeft()), page.size()};
}

// The state is not stored; each value acts at once on the wait or the failure. Only Finished reads
// the flag: 0 reports the wait as given up, another value ends it without a report.
void KSearchEngine::setState(int state, int flag)
{
    switch (state) {
    case Waiting:
        if (!m_dialog)
            return;
        // Made once and then used again, so closedByUser is connected a single time.
        if (!m_waiting) {
            m_waiting = std::make_unique<KImagePlayDlg>();
            m_waiting->setNotifyOwner(true);
            // The user gave up waiting.
            connect(m_waiting.get(), &KImagePlayDlg::closedByUser, this, [this] { setState(Finished, 0); });
        }
        m_waiting->play(dialogImagePath(QStringLiteral("loadingall.gif")),
                        dialogImagePath(QStringLiteral("bg_loading.png")), tr("Search Waiting Text"),
                        pageRectOnScreen(), true, m_dialog, m_smallFont, true, m_scale);
        break;
    case Finished:
        // Ends the wait only. The search goes on, and results that come later still fill the list.
        if (m_waiting && m_waiting->isVisible())
            m_waiting->stop();
        if (flag == 0)
            sendDialogMessage(m_dialog, FDM_SEARCHREPORT, ReportCancel, kWaitGivenUp);
        break;
    case Failed: {
        if (!m_dialog)
            return;
        // Where the wait showed, or else in the middle of the page.
        const bool waited = m_waiting != nullptr;
        // The last argument about placing follows from this: it is false for the wait's own
        // rectangle and true for the whole page, as it is for the wait.
        const QRect target = waited ? m_waiting->geometry() : pageRectOnScreen();
        if (m_waiting && m_waiting->isVisible())
            m_waiting->stop();
        if (!m_failure)
            m_failure = std::make_unique<KImagePlayDlg>();
        m_failure->play(dialogImagePath(QStringLiteral("loadingfail.gif")),
                        dialogImagePath(QStringLiteral("bg_loading.png")), tr("Search Fail Text"), target, !waited,
                        m_dialog, m_smallFont, true, m_scale);
        m_failure->setAutoStop(kFailureShowMs);
        break;
    }
    case FailureOver:
        // Takes the failure down before its time is over.
        if (m_dialog && m_failure && m_failure->isVisible())
            m_failure->stop();
        break;
    default:
        break;
    }
}

bool KSearchEngine::event(QEvent *event)
{
    if (event->type() != KDialogMessageEvent::eventType())
        return QObject::event(event);
    auto *message = static_cast<KDialogMessageEvent *>(event);
    switch (message->message()) {
    case FDM_SEARCHNOTIFY:
        setState(int(message->wParam()), int(message->lParam()));
        break;
    case kResultsArrivedMessage:
        onResultsArrived();
        break;
    default:
        return QObject::event(event);
    }
    // A notification with an unknown state changes nothing but still counts as handled; an unknown
    // message goes to QObject instead.
    message->setAccepted(true);
    return true;
}
