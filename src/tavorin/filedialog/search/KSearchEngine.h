#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QObject>
#include <QPointer>
#include <QVector>

class KFileDialogEx;
class QWidget;

/// The file dialog's search page: the search box in the top bar, the result list over the folder view's place, and
/// the search component behind them (IKSearchEngine), which it makes on the first search and keeps.
class TAVORIN_AUTOTEST_EXPORT KSearchEngine : public QObject
{
    Q_OBJECT

public:
    explicit KSearchEngine(KFileDialogEx *owner);
    ~KSearchEngine() override;

    /// Makes the search box and the result list on `dialog`, both hidden.
    void createSearchPage(QWidget *dialog, bool smallFont, double scale);
    /// Shows the search box (making the page first when it has none) or hides it.
    void setSearchBoxVisible(bool show);
    /// Shows or hides the result list.
    void show(bool show);
    /// Whether the result list is visible.
    [[nodiscard]] bool isVisible() const;
    /// Shows or hides the search box's clear button.
    void showClearButton(bool show);
    [[nodiscard]] bool hasSearchBox() const;

    /// The search box (control 8025) and the result list (control 8026); null before createSearchPage().
    [[nodiscard]] QWidget *searchBox() const;
    [[nodiscard]] QWidget *resultList() const;

    /// The full path of the result selected in the list; empty when none is.
    [[nodiscard]] QString selectedItemPath() const;
};
