#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchCtrl_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>

#include <QApplication>

using namespace tavorin::filedialog;

namespace {

// The controls that a page covering the folder view disables, and the whole area that it hides.
constexpr int kToolBarIds[] = {FolderBackButton, UpButton, NewFolderButton, ViewMenuButton, PathCombo, FileTypeCombo};
constexpr int kStandardAreaIds[] = {FolderViewHost, FolderBackButton, UpButton,      NewFolderButton,
                                    ViewMenuButton, PathCombo,        FileTypeCombo, ConfirmButton,
                                    CancelButton,   EncryptButton,    NameCombo};

/// How the path box and the name box look while the search results cover the folder view.
constexpr bool kSearchDisplayState = true;
constexpr int kSearchDrawFlag = 1;

} // namespace

void KFileDialogEx::createPages()
{
    if (!m_frame)
        return;
    m_cloudPage = new KCloudCtrl(m_frame, this);
    m_cloudPage->setHostInterface(m_options.host);
    m_cloudPage->createContent();
    createSearchPage();
    initCloudState();
    initLastOriginButton();
}

KSearchEngine *KFileDialogEx::searchEngine() const
{
    return m_searchEngine;
}

KCloudCtrl *KFileDialogEx::cloudPage() const
{
    return m_cloudPage;
}

int KFileDialogEx::activePage() const
{
    if (m_cloudPage && m_cloudPage->isActive())
        return CloudPage;
    if (m_searchEngine && m_searchEngine->isVisible())
        return SearchResultsPage;
    return FolderViewPage;
}

void KFileDialogEx::rememberFocus()
{
    // Only the folder view's controls are given the focus back; a page's own go with it.
    if (activePage() == FolderViewPage)
        m_rememberedFocus = QApplication::focusWidget();
}

void KFileDialogEx::switchPage(int page)
{
    if (!m_frame)
        return;
    const bool cloudShown = m_cloudPage && m_cloudPage->isActive();
    const bool searchShown = m_searchEngine && m_searchEngine->isVisible();
    const auto showFolderView = [this](bool leaveCloudPage) {
        if (m_cloudPage && leaveCloudPage)
            m_cloudPage->setActive(false);
        if (m_searchEngine)
            m_searchEngine->show(false);
        enableStandardControls(true);
        if (m_rememberedFocus)
            m_rememberedFocus->setFocus(Qt::OtherFocusReason);
        if (KFolderSelCombo *path = m_frame->pathBox())
            path->setDisplayState(false);
        if (KDrawComboBox *name = m_frame->nameBox())
            name->setDrawFlag(0);
    };

    switch (page) {
    case FolderViewPage:
        if (cloudShown || searchShown) {
            showFolderView(true);
            // The cloud page hid the search box; the folder view has it.
            if (m_searchEngine)
                m_searchEngine->setSearchBoxVisible(true);
        }
        if (m_searchEngine)
            m_searchEngine->showClearButton(false);
        break;
    case CloudPage:
        if (m_cloudNamespaceAvailable) {
            // The extension's view takes the folder view's place, and the search box stays.
            if (searchShown)
                showFolderView(false);
            if (m_searchEngine)
                m_searchEngine->showClearButton(false);
            break;
        }
        // A page without content would leave the dialog with nothing to use: the folder view stays.
        if (!m_cloudPage || !m_cloudPage->hasContent() || cloudShown)
            break;
        rememberFocus();
        m_cloudPage->setActive(true);
        if (m_searchEngine)
            m_searchEngine->show(false);
        m_frame->relayout();
        m_frame->placeFolderView();
        enableStandardControls(false);
        if (m_searchEngine)
            m_searchEngine->setSearchBoxVisible(false);
        break;
    case SearchResultsPage:
        if (!m_searchEngine || searchShown)
            break;
        if (KDrawComboBox *name = m_frame->nameBox())
            name->setDrawFlag(kSearchDrawFlag);
        if (KFolderSelCombo *path = m_frame->pathBox())
            path->setDisplayState(kSearchDisplayState);
        rememberFocus();
        m_searchEngine->show(true);
        enableStandardControls(false);
        m_frame->relayout();
        m_frame->placeFolderView();
        break;
    default:
        break;
    }
}

void KFileDialogEx::enableStandardControls(bool show)
{
    if (!m_frame)
        return;
    // Boxes that the dialog's mode hides stay hidden.
    const bool namesHidden = m_options.hideNameBoxes || m_options.folderPick;
    const auto keptHidden = [namesHidden](int id) { return namesHidden && (id == NameCombo || id == FileTypeCombo); };
    // Over the search results the tool bar and the name box stay in sight, disabled. Only results shown count: a
    // result list that is there but hidden is no page over the folder view.
    if (!show && m_searchEngine && m_searchEngine->isVisible() && !(m_cloudPage && m_cloudPage->isActive())) {
        for (int id : kToolBarIds) {
            if (QWidget *control = m_frame->control(id)) {
                control->setVisible(!keptHidden(id));
                control->setEnabled(false);
            }
        }
        if (QWidget *name = m_frame->control(NameCombo)) {
            name->setVisible(!keptHidden(NameCombo));
            name->setEnabled(false);
        }
        if (QWidget *confirm = m_frame->control(ConfirmButton); confirm && !m_options.open)
            confirm->setEnabled(false);
        if (QWidget *view = m_frame->control(FolderViewHost))
            view->hide();
        m_frame->relayout();
        return;
    }
    for (int id : kToolBarIds) {
        if (QWidget *control = m_frame->control(id))
            control->setEnabled(true);
    }
    if (QWidget *name = m_frame->control(NameCombo))
        name->setEnabled(true);
    // Back, Up and New Folder then follow the place shown, which may offer none of them.
    m_frame->syncToolbarButtons();
    // Also in an open dialog, where a search result of a type that cannot be opened disabled it.
    if (QWidget *confirm = m_frame->control(ConfirmButton))
        confirm->setEnabled(true);
    for (int id : kStandardAreaIds) {
        // The name box stands in a host of its own, which shows its frame.
        KDrawComboBox *name = id == NameCombo ? m_frame->nameBox() : nullptr;
        if (QWidget *control = name && name->host() ? name->host() : m_frame->control(id))
            control->setVisible(show && !keptHidden(id));
    }
    if (show) {
        m_frame->relayout();
        m_frame->placeFolderView();
    }
}

void KFileDialogEx::placePages()
{
    if (!m_frame)
        return;
    if (m_searchEngine) {
        if (QWidget *box = m_searchEngine->searchBox())
            box->setGeometry(searchBoxRect());
        if (QWidget *list = m_searchEngine->resultList())
            list->setGeometry(searchPageRect());
    }
    if (m_cloudPage) {
        // Beside the navigation pane, from below the title bar to the window's foot: its controls are hidden then.
        const QWidget *pane = m_frame->control(NavigationPane);
        const int left = pane ? pane->x() + pane->width() : 0;
        m_cloudPage->setPageGeometry(left, m_frame->titleHeight(), m_frame->width(), m_frame->height());
    }
    // The cloud extension's view takes the folder view's place, and a page over the folder view covers it too.
    if (QWidget *view = cloudShellView(); view && m_frame->folderView()) {
        m_frame->folderView()->hide();
        view->setGeometry(m_frame->folderView()->geometry());
        view->setVisible(activePage() == FolderViewPage);
    }
    updateRecentPage();
}
