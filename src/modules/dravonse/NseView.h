#pragma once

#include <tavorin/filedialog/cloud/KNseView.h>

#include <QPointer>
#include <QStringList>

class KFolderModel;
class QLabel;
class QModelIndex;
class QStackedLayout;
class QTreeView;

namespace tavorin::filedialog {
class FolderProxyModel;
}

/// The cloud extension's view: the folders and files of the user's cloud documents, which the cloud client keeps in
/// a folder of this computer ("syncFileRoot"), listed as the dialog's folder view lists a folder (KFolderModel: on a
/// thread of its own, watched while it is shown). Above the list, the way from the top of the cloud documents to the
/// folder shown. The view never leaves the cloud documents, also not by a link that leads out of them.
class NseView : public KNseView
{
    Q_OBJECT

public:
    explicit NseView(QWidget *parent = nullptr);
    ~NseView() override;

    void setDialogWindow(QWidget *window) override;
    void browse() override;
    void setFileName(const QString &name) override;
    bool confirm() override;
    void cancel() override;
    bool back() override;
    bool up() override;
    [[nodiscard]] QString folder() const override;
    [[nodiscard]] QStringList selectedPaths() const override;
    void setFoldersOnly(bool foldersOnly) override;
    void setNameFilters(const QStringList &masks) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Shows `folder`, selecting `selected` once it is listed; `remember` keeps the folder left for back().
    void show(const QString &folder, const QString &selected, bool remember);
    /// Shows why there are no documents to show.
    void showEmpty(const QString &reason);
    /// A folder opens; a file is the dialog's to confirm.
    void activate(const QModelIndex &index);
    /// The folder shown went, or cannot be read: the nearest one above it is shown, and at the top the reason.
    void onListingFailed(const QString &message);
    /// Whether `path` is one of the cloud documents, by its long form.
    [[nodiscard]] bool isInCloud(const QString &path) const;
    /// Gives the dialog a file; whether it took it, and then is asked to end with it.
    bool handOver(const QString &path);
    /// Lists only the files whose names hold `text`, of any type; the files of the type chosen for an empty one.
    void setSearchText(const QString &text);
    void applyFilters();
    void onSelectionChanged();
    void selectPending();
    /// Tells the dialog that the cloud documents are shown, and that the search is the view's.
    void announcePlace();
    [[nodiscard]] QString pathOf(const QModelIndex &index) const;

    QPointer<QWidget> m_dialog;
    KFolderModel *m_model;
    tavorin::filedialog::FolderProxyModel *m_rows;
    QTreeView *m_list;
    QLabel *m_way;
    QLabel *m_empty;
    QStackedLayout *m_pages;
    /// The top of the cloud documents, and the folder shown within it.
    QString m_root;
    QString m_folder;
    /// The company whose documents were entered by their record, while its folder is shown.
    QString m_companyId;
    QString m_companyFolder;
    QStringList m_history;
    QString m_name;
    /// The masks of the type chosen in the dialog, and the text searched for.
    QStringList m_typeMasks;
    QString m_searchText;
    QString m_pendingSelection;
};
