#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/RecordInfo.h>
#include <tavorin/filedialog/recent/RecentPainting_p.h>
#include <tavorin/filedialog/recent/RecentRules_p.h>

#include <QPersistentModelIndex>
#include <QSet>
#include <QTreeView>
#include <QVector>

#include <memory>
#include <optional>

namespace tavorin::filedialog::recent {
class RecentKindFilter;
class RecentRecordModel;
struct RecentItem;
} // namespace tavorin::filedialog::recent

/// The recent documents of the file dialog, local files and cloud documents, newest first, in four columns: name,
/// path, size and time of the last change. At most 40 are kept; the kind tab of the page filters them.
///
/// One row is chosen at a time, by a click or the arrow keys, and the focus that comes by the keyboard chooses the
/// row that it marks; the choice stays with its document while rows come, go and are filtered, and ends when its
/// document is filtered out or removed. A double click on a document that is
/// here, or on an online document, asks the dialog to open it (openRequested()). One that is only in the cloud, or
/// whose copy here is older, is downloaded first: its row shows the progress and a button that cancels, and the dialog
/// is asked to open it once the cloud service has it here. Downloads and their news come from the application's cloud
/// service (KCoreApplication::cloudService()), which may be missing: then nothing is downloaded.
///
/// A double click on a column divider fits the column to the rows in sight; no column gets narrower than 80 design
/// pixels. The row under the mouse is drawn hot.
class TAVORIN_AUTOTEST_EXPORT KDrawRecentListCtrl : public QTreeView
{
    Q_OBJECT

public:
    /// What the dialog reads of the chosen document.
    struct Selection
    {
        tavorin::filedialog::recent::RowState state = tavorin::filedialog::recent::RowState::None;
        QString name;
        QString pathText;
        /// For a cloud document, that of the copy here, if any.
        QString localPath;
        QString fileId;
        QString groupId;
        QString kind;
        RecordType recordType = RecordType::None;
    };

    explicit KDrawRecentListCtrl(QWidget *parent = nullptr);
    ~KDrawRecentListCtrl() override;

    /// Puts the empty list on `parent` at `rect` under `id`, for design lengths times `scale`, and hears the cloud
    /// service's news of downloads. False when it was created before.
    bool create(int id, const QRect &rect, QWidget *parent, double scale);
    /// The colours of the names and the titles, of the row under the mouse and of the chosen row.
    void setColours(QRgb text, QRgb hot, QRgb selected);

    /// Adds a document of the recent-file service in its place; false when 40 newer ones are kept and it is dropped.
    /// The document that was chosen when the list was last cleared is chosen again as it comes back, unless another
    /// has been chosen meanwhile: the service lists its documents anew whenever its list changes.
    bool loadRecords(const RecordInfo &record);
    /// Removes the document of the record: a local file by its path, a cloud document by its file id.
    bool removeRecord(const RecordInfo &record);
    /// Shows only the documents of `kind`, a key of the kind tabs; every kind for an empty key and "all".
    void applyFilter(const QString &kind);
    void clearItems();
    /// The documents shown.
    [[nodiscard]] int itemCount() const;

    /// The chosen document, or nothing.
    [[nodiscard]] std::optional<Selection> selectedItem() const;
    /// Chooses the row `row` of those shown; false when there is none.
    bool selectRow(int row);
    /// Opens the chosen document as far as the list can: downloads it when it is not here or older than the cloud's.
    void openSelected();
    /// Chooses the row, and downloads its document when it is in the cloud only or its copy here is older, unless it
    /// is an online document, which has no file; the dialog is asked to open it when it has arrived.
    void downloadFileFromCloud(const QModelIndex &index);

    /// The cancel button of the shown row `row`, in the viewport, as it is painted; empty while its document is not
    /// downloading.
    [[nodiscard]] QRect cancelButtonRect(int row) const;
    /// The row under the mouse, or -1.
    [[nodiscard]] int hotRow() const;
    [[nodiscard]] const tavorin::filedialog::recent::RowLook &look() const { return m_look; }

Q_SIGNALS:
    /// Another row, or none, is chosen.
    void itemChosen();
    /// The chosen document is to be opened.
    void openRequested();

public Q_SLOTS:
    /// The cloud service's answer to a download: it has begun, under a task.
    void onDownloadFileFromCloud(bool succeeded, const QString &callId, const DownloadCloudFileResult &result);
    /// The cloud service's news of downloads: progress, the end, or a failure.
    void onRecentFileStateChanged(const QVector<qpx::dravo::CloudItem> &items);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    /// Opens the row of a double click.
    void activateRow(const QModelIndex &index);
    void cancelDownload(const QModelIndex &index);
    /// Fits the column to the widest text of the rows in sight.
    void fitColumn(int column);
    void setHotRow(const QModelIndex &index);
    [[nodiscard]] int sourceRow(const QModelIndex &index) const;
    [[nodiscard]] QRect rowRect(const QModelIndex &index) const;

    tavorin::filedialog::recent::RecentRecordModel *m_records;
    tavorin::filedialog::recent::RecentKindFilter *m_shown;
    tavorin::filedialog::recent::RowLook m_look;
    /// The file ids of the downloads that this list asked for, and that the dialog opens when they end.
    QSet<QString> m_pendingDownloads;
    /// The document chosen when the list was cleared, until it is chosen again or another is.
    std::unique_ptr<tavorin::filedialog::recent::RecentItem> m_chosenBeforeClear;
    QPersistentModelIndex m_hot;
    bool m_created = false;
};
