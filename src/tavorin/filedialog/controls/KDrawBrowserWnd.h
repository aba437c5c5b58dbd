#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSet>
#include <QSize>

#include <memory>

class KDrawButton;
class KFileDlgBorderWnd;
class QFileSystemModel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace tavorin::liteui {
class WindowDrag;
}

/// The file dialog's folder picker: a frameless dialog with a drawn title, a framed tree of folders only, drawn "Make
/// New Folder", "OK" and "Cancel" buttons, a close cross and the dialog's shadow. It can be dragged anywhere and
/// resized from its edges, never below its design size.
///
/// "Make New Folder" makes a folder in the selected one and lets the user name it in place; OK while the name is
/// being typed takes the name and then the folder. OK is enabled only for a folder that exists and is not a symbolic
/// link. Construct it, call browseForFolder() once, destroy it.
class TAVORIN_EXPORT KDrawBrowserWnd : public QDialog
{
    Q_OBJECT

public:
    /// The ids of the picker's controls, also their object names.
    enum ChildId : int {
        OkId = 1,
        CancelId = 2,
        TreeId = 100,
        CloseId = 4000,
        NewFolderId = 14150,
    };

    KDrawBrowserWnd();
    ~KDrawBrowserWnd() override;

    /// Shows the picker modally, centred on `owner`, and answers the chosen folder, or an empty text when it was
    /// cancelled or closed. `appName` picks the OK button's image, the one in the default colour for a name without
    /// one of its own; the size is the design size times `scale`, at most the screen's, and never narrower than the
    /// row of buttons.
    QString browseForFolder(QWidget *owner, const QString &appName, bool smallFont, double scale);

    /// The folder that the picker starts on; the user's home folder unless set before browseForFolder().
    void setStartFolder(const QString &path) { m_startFolder = path; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildChildren();
    void skin();
    /// Sizes the buttons that stay the picker's own, and widens the picker to hold the row of buttons.
    void fitPlainButtons();
    void layoutChildren();
    void onCommand(int id);
    void onSelectionChanged(const QModelIndex &current);
    void onDirectoryLoaded(const QString &path);
    /// Keeps the start folder in view while the tree fills in.
    void followStart();
    /// Makes a new folder in the selected one, once the model has read that folder, and starts naming it.
    void makeNewFolder();
    void makeFolderIn(const QString &path);
    [[nodiscard]] QWidget *folderNameEditor() const;
    [[nodiscard]] Qt::Edges edgesAt(QPoint position) const;
    [[nodiscard]] int scaled(double length) const;

    std::unique_ptr<KFileDlgBorderWnd> m_border;
    QWidget *m_treeHost = nullptr;
    QTreeView *m_tree = nullptr;
    QFileSystemModel *m_model = nullptr;
    QPushButton *m_okSource = nullptr;
    QPushButton *m_cancelSource = nullptr;
    QPushButton *m_newFolderSource = nullptr;
    KDrawButton *m_newFolderButton = nullptr;
    KDrawButton *m_okButton = nullptr;
    KDrawButton *m_cancelButton = nullptr;
    KDrawButton *m_closeButton = nullptr;
    QFont m_titleFont;
    QString m_appName;
    QString m_startFolder;
    QString m_chosen;
    QString m_startPath;
    /// The folder that a new folder waits to be made in, until the model has read it.
    QString m_newFolderParent;
    QSet<QString> m_loadedFolders;
    QSize m_size;
    std::unique_ptr<tavorin::liteui::WindowDrag> m_drag;
    double m_scale = 1.0;
    bool m_smallFont = false;
    bool m_placed = false;
    bool m_followStart = true;
};
