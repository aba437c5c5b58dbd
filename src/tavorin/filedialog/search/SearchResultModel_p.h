#pragma once

#include "SearchRowReader_p.h"

#include <tavorin/Export.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavorin::filedialog {

class FolderIcons;

/// The rows of the search page's result list: each result's name and folder at once, and its type, size, date and
/// icon once the reader has read the row. It never asks the file system itself.
class TAVORIN_AUTOTEST_EXPORT SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int {
        NameColumn,
        PathColumn,
        TypeColumn,
        SizeColumn,
        ModifiedColumn,
        ColumnCount,
    };
    enum Role : int {
        /// Whether the row is an icon file, whose texts are grey.
        IconFileRole = Qt::UserRole,
    };

    explicit SearchResultModel(QObject *parent = nullptr);
    ~SearchResultModel() override;

    void setColumnTitle(int column, const QString &title);
    /// Shows these results. Results that begin with the ones shown add rows and keep what was read of the others.
    void setResults(const QVector<KSearchResult> &results);
    void clear();
    [[nodiscard]] const QVector<KSearchResult> &results() const { return m_results; }
    /// Asks for the facts of `first` to `last`, and of `margin` rows round them.
    void want(int first, int last, int margin);
    /// Whether the reader has read the row.
    [[nodiscard]] bool isRead(int row) const;
    /// The size to which icon files' own pictures are read.
    void setIconSize(int pixels);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        bool read = false;
        SearchRowFacts facts;
        QIcon ownIcon;
    };

    void onRowsRead(quint64 generation, const QVector<SearchRowRead> &rows);
    [[nodiscard]] QIcon icon(int row) const;
    [[nodiscard]] static bool continues(const QVector<KSearchResult> &before, const QVector<KSearchResult> &after);

    QVector<KSearchResult> m_results;
    std::vector<Row> m_rows;
    QStringList m_titles;
    /// Abandoned when it does not stop in time: a volume may hang it.
    std::unique_ptr<SearchRowReader> m_reader;
    quint64 m_generation = 0;
    FolderIcons *m_icons;
};

} // namespace tavorin::filedialog
