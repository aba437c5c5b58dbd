#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <memory>

class KDrawSearchListCtrl;
class KFileDialogEx;
class KImagePlayDlg;
class KSearchCtrl;
class QWidget;

/// The file dialog's search page: the search box in the top bar, the result list over the folder view's place, and
/// the search component behind them (IKSearchEngine), which it asks KCoreApplication::createSearchEngine() for on the
/// first search and keeps. Without a component the search shows that it failed, for three seconds, and logs
/// "InitSoSo Failed".
///
/// A search asked for in the box searches for the text without its trailing blanks and shows the result list in
/// place of the folder view; in the cloud extension's view, which searches by itself, the view gets the text instead.
/// A search asked for before the component is ready waits for it, the latest text replacing an earlier one. The
/// component's answers may come on any thread: the results reach the list on this object's.
///
/// It also takes the dialog messages of the page: FDM_SEARCHNOTIFY with a SearchState in the first word, and
/// kResultsArrivedMessage.
class TAVORIN_AUTOTEST_EXPORT KSearchEngine : public QObject
{
    Q_OBJECT

public:
    /// What FDM_SEARCHNOTIFY tells the page.
    enum SearchState : int {
        /// A search goes on: the wait shows over the result list.
        Waiting = 0,
        /// The wait ends; with a second word of 0 it was given up without results.
        Finished = 1,
        /// The search cannot be done: that shows for three seconds.
        Failed = 2,
        /// What shows the failure goes.
        FailureOver = 3,
    };
    /// The message that hands the results that arrived to the list.
    static constexpr quint32 kResultsArrivedMessage = 0xDD4;
    /// What the page tells the dialog with FDM_SEARCHREPORT, in the first word.
    enum SearchReport : int {
        ReportShow = 0,
        /// A search was asked for; the second word is its UTF-16 text.
        ReportClickSearch = 1,
        ReportInstall = 2,
        /// The second word is when the start began, in milliseconds of a monotonic clock.
        ReportInit = 3,
        /// A wait ended; the second word tells how.
        ReportCancel = 4,
    };

    /// The search of the dialog `owner`; nothing is made before createSearchPage().
    explicit KSearchEngine(KFileDialogEx *owner);
    ~KSearchEngine() override;

    /// Makes the search box and the result list on `dialog`, both hidden, with the images of the scale.
    void createSearchPage(QWidget *dialog, bool smallFont, double scale);
    /// Shows the search box (making the page first when it has none) or hides it.
    void setSearchBoxVisible(bool show);
    /// Shows or hides the result list.
    void show(bool show);
    /// Whether the result list is shown.
    [[nodiscard]] bool isVisible() const;
    /// Shows or hides the search box's clear button.
    void showClearButton(bool show);
    /// Whether the search box has been made.
    [[nodiscard]] bool hasSearchBox() const;

    /// The search box (control 8025) and the result list (control 8026); null before createSearchPage().
    ///@{
    [[nodiscard]] KSearchCtrl *searchBox() const;
    [[nodiscard]] KDrawSearchListCtrl *resultList() const;
    ///@}

    /// The full path of the result selected in the list; empty when none is.
    [[nodiscard]] QString selectedItemPath() const;

    /// Whether the component has said that it can search.
    [[nodiscard]] bool isReady() const { return m_ready; }
    /// Whether the results of the last search have arrived.
    [[nodiscard]] bool hasResults() const { return m_resultsArrived; }
    /// The text of the search under way, or waiting for the component.
    [[nodiscard]] const QString &pendingText() const { return m_pendingText; }
    /// The windows that show the wait and the failure, once made.
    ///@{
    [[nodiscard]] KImagePlayDlg *waitingAnimation() const { return m_waiting.get(); }
    [[nodiscard]] KImagePlayDlg *failureAnimation() const { return m_failure.get(); }
    ///@}

    /// Shows the state; `flag` qualifies Finished. States past FailureOver are ignored.
    void setState(int state, int flag);

    /// Handles the search's dialog messages: the page's notices, and the results that arrived.
    bool event(QEvent *event) override;

public Q_SLOTS:
    /// The search component's news: it can search, its data changed, and a search's count and results.
    ///@{
    void onSearchInitialized();
    void onSearchDataChanged();
    void onGetSearchFileCount(int count);
    void onGetSearchFileResult(const QVector<KSearchResult> &results);
    ///@}

private:
    /// Makes the box and the list with the images of `imageFolder` below "resource/filedialog/".
    void makePage(const QString &imageFolder);
    /// A command of the search box.
    void onCommand(int id);
    /// Runs the pending search, starting the component first when it is not ready.
    void search();
    void startSearch();
    /// Makes the component on first use and starts it.
    void ensureEngine();
    void onSearchInitializedError();
    void onResultsArrived();
    void reportSearchUsage() const;
    [[nodiscard]] QRect pageRectOnScreen() const;

    KFileDialogEx *m_owner;
    QPointer<KSearchCtrl> m_box;
    QPointer<KDrawSearchListCtrl> m_list;
    std::unique_ptr<KImagePlayDlg> m_waiting;
    std::unique_ptr<KImagePlayDlg> m_failure;
    QPointer<QWidget> m_dialog;
    QPointer<IKSearchEngine> m_engine;
    QVector<KSearchResult> m_results;
    QString m_pendingText;
    /// A search that takes a moment shows the wait.
    QTimer m_waitTimer;
    double m_scale = 1.0;
    bool m_smallFont = false;
    bool m_ready = false;
    bool m_resultsArrived = false;
};
