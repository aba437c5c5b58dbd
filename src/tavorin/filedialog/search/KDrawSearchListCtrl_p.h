#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>
#include <tavorin/filedialog/search/SearchRules_p.h>

#include <QImage>
#include <QTreeView>
#include <QVector>

namespace tavorin::filedialog {
class SearchResultModel;
}

/// The search page's result list, over the folder view's place: one row of 24 design pixels for each result, with its
/// name and icon, folder, type, size and date in five columns. It is made empty and then created once by create(),
/// which puts it on its parent under its id.
///
/// Name and folder show at once; type, size, date and icon once a thread of the list's own has read them from the
/// file system, for the rows shown and those round them, so that scrolling never waits for the disk and the cells stay
/// empty until then. A file that has gone shows none of them.
///
/// A click selects a row; a double click on a row asks to open it (confirmRequested()), one below the rows does not.
/// Double-clicking a divider of the header fits the column to what the rows shown hold; no column gets narrower than
/// 80 design pixels. In place of rows the list can show a page that says why there are none.
class TAVORIN_AUTOTEST_EXPORT KDrawSearchListCtrl : public QTreeView
{
    Q_OBJECT

public:
    KDrawSearchListCtrl();
    ~KDrawSearchListCtrl() override;

    /// Before creation: the factor of every design length.
    void setup(double scale);
    /// Creates the list on `parent` under `id`, at `rect`, in the small font or the normal one. False when it was
    /// created before, or when an image of its state pages does not load.
    bool create(int id, const QRect &rect, QWidget *parent, bool smallFont);
    /// Whether the list has been created on the dialog.
    [[nodiscard]] bool isCreated() const { return m_created; }
    /// Adds the column `index`, below 5, with its title and its width in pixels; -1 when the index is refused.
    int insertColumn(int index, const QString &title, int width);

    /// Shows these results; results that begin with those shown only add rows.
    void setResults(const QVector<KSearchResult> &results);
    /// Empties the list for a new search, which shows rows again once it has results.
    void clearResults();
    /// The number of results.
    [[nodiscard]] int resultCount() const;
    /// What the list shows: its rows, or a state page.
    ///@{
    void setState(tavorin::filedialog::searchrules::PageState state);
    [[nodiscard]] tavorin::filedialog::searchrules::PageState state() const { return m_state; }
    ///@}

    /// The full path of the result selected; empty when none is.
    [[nodiscard]] QString selectedItemPath() const;
    /// Fits column `column` to the widest text that it shows in the rows on the page.
    void autoFitColumn(int column);
    /// The row under the mouse, or -1.
    [[nodiscard]] int hotRow() const { return m_hotRow; }
    /// The model of the results.
    [[nodiscard]] tavorin::filedialog::SearchResultModel *resultModel() const { return m_model; }

Q_SIGNALS:
    /// A row was double-clicked.
    void confirmRequested();
    /// The selected result changed.
    void selectedPathChanged();

protected:
    /// Paints a row with the dialog's colours.
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    /// Asks for the facts of the rows on the page and round it.
    void wantShownRows();
    [[nodiscard]] int firstShownRow() const;
    void paintStatePage(QPainter &painter);
    void setHotRow(int row);
    /// Gives the columns their widths as inserted, narrowed to the list's width until the user sizes one.
    void fitColumns();

    tavorin::filedialog::SearchResultModel *m_model;
    QImage m_accessFailureImage;
    QImage m_noResultImage;
    tavorin::filedialog::searchrules::PageState m_state = tavorin::filedialog::searchrules::PageState::Rows;
    double m_scale = 1.0;
    int m_hotRow = -1;
    bool m_created = false;
    /// The widths that the columns were inserted with; 0 for a column not inserted.
    QVector<int> m_columnWidths;
    bool m_fittingColumns = false;
    bool m_columnsSizedByUser = false;
};
