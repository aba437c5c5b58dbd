#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>
#include <tavorin/filedialog/search/SearchRules_p.h>

#include <QFileInfo>
#include <QLineEdit>

#include <chrono>

using namespace tavorin::filedialog;

namespace {

/// The cloud extension's view searches for the text of a message with this first word.
constexpr quintptr kStartShellViewSearch = 1;

const QString kSearchEvent = QStringLiteral("openfiledialog_search");

qint64 monotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// The word of a search page's report in the usage event, or null for a report that is not made here. A search is
/// not: the page reports each itself, with the place searched from, and one search makes one event.
QString reportAction(quintptr report)
{
    switch (report) {
    case KSearchEngine::ReportShow:
        return QStringLiteral("show");
    case KSearchEngine::ReportInstall:
        return QStringLiteral("install");
    case KSearchEngine::ReportInit:
        return QStringLiteral("init");
    case KSearchEngine::ReportCancel:
        return QStringLiteral("cancel");
    default:
        return {};
    }
}

} // namespace

QRect KFileDialogEx::searchBoxRect() const
{
    const double scale = m_frame ? m_frame->scale() : 1.0;
    const KFolderSelCombo *pathBox = m_frame ? m_frame->pathBox() : nullptr;
    if (!pathBox || !m_searchEngine || !m_searchEngine->hasSearchBox())
        return searchrules::unplacedSearchBoxRect(scale);
    const QWidget *viewMenu = m_frame->control(ViewMenuButton);
    return searchrules::searchBoxRect(m_frame->width(), pathBox->geometry(), viewMenu ? viewMenu->geometry() : QRect(),
                                      scale);
}

QRect KFileDialogEx::searchPageRect() const
{
    // The folder view's place, which the frame lays out before the pages.
    const KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    return view ? view->geometry() : QRect();
}

void KFileDialogEx::showSearchPage()
{
    if (const int page = activePage(); page != SearchResultsPage)
        m_pageBeforeSearch = page;
    switchPage(SearchResultsPage);
}

void KFileDialogEx::restorePage()
{
    switchPage(m_pageBeforeSearch);
}

void KFileDialogEx::searchInShellView(const QString &text)
{
    // Sent, not posted: the text lives until the view has taken it.
    if (QWidget *view = cloudShellView())
        sendDialogMessage(view, FDM_SHELLVIEWSEARCH, kStartShellViewSearch, qintptr(wideTextParam(text)));
}

void KFileDialogEx::leaveShellViewSearch()
{
    // The extension's view follows the dialog's way back, as it would after the tool bar's Back: out of its search.
    if (cloudShellView())
        cloudViewBack();
    else if (KFolderView *view = m_frame ? m_frame->folderView() : nullptr)
        view->back();
}

int KFileDialogEx::currentPlaceId() const
{
    const KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    return pane ? pane->selectedId() : -1;
}

void KFileDialogEx::createSearchPage()
{
    if (!m_frame)
        return;
    m_searchEngine = new KSearchEngine(this);
    m_searchEngine->createSearchPage(m_frame, m_frame->smallFont(), m_frame->scale());
    m_searchEngine->setSearchBoxVisible(true);
    if (KSearchCtrl *box = m_searchEngine->searchBox()) {
        box->setBorderColors(fromColorRef(m_colors.shadow), fromColorRef(m_colors.inactiveHighlight),
                             fromColorRef(m_colors.activeHighlight));
        box->setTextColor(fromColorRef(m_colors.text));
        m_frame->registerControl(SearchPage, box);
        m_frame->registerControl(SearchBox, box->edit());
    }
    if (KDrawSearchListCtrl *list = m_searchEngine->resultList())
        m_frame->registerControl(SearchResultList, list);
}

void KFileDialogEx::onSearchSelectionChanged()
{
    QWidget *confirm = m_frame ? m_frame->control(ConfirmButton) : nullptr;
    if (!confirm || !m_options.open || activePage() != SearchResultsPage)
        return;
    const QString path = m_searchEngine->selectedItemPath();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        confirm->setEnabled(true);
        return;
    }
    // A name without an extension leaves the button as it is.
    if (info.fileName().contains(u'.'))
        confirm->setEnabled(FilterRules::hasKnownExtension(m_extensionMap, info.fileName()));
}

int KFileDialogEx::confirmSearchResult()
{
    const QString path = m_searchEngine ? m_searchEngine->selectedItemPath() : QString();
    if (path.isEmpty() || !m_frame)
        return 0;
    const QFileInfo info(path);
    if (info.isDir()) {
        switchPage(FolderViewPage);
        browseTo(path);
        if (QWidget *confirm = m_frame->control(ConfirmButton))
            confirm->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    // A save dialog saves under the name box's name; a result is no place to save.
    if (!m_options.open)
        return 0;
    if (const QWidget *confirm = m_frame->control(ConfirmButton); confirm && !confirm->isEnabled())
        return 0;
    if (!info.exists()) {
        onFileNotFound(path);
        return 0;
    }
    // Only a result that is opened is delivered: a Cancel after one that was refused returns nothing.
    setDeliveredPath(path);
    cancelDialog();
    return 0;
}

void KFileDialogEx::onSearchReport(const KDialogMessageEvent &message)
{
    const QString action = reportAction(message.wParam());
    if (action.isNull())
        return;
    QHash<QString, QString> values{{QStringLiteral("dlgfrom"), origin()}, {QStringLiteral("action"), action}};
    // The text searched for is the user's and stays here.
    if (message.wParam() == KSearchEngine::ReportInit)
        values.insert(QStringLiteral("elapsed"), QString::number(monotonicMilliseconds() - qint64(message.lParam())));
    else if (message.wParam() == KSearchEngine::ReportCancel)
        values.insert(QStringLiteral("value"), QString::number(message.lParam()));
    KDcInfoCDetail::postSampledEvent(kSearchEvent, values);
}
