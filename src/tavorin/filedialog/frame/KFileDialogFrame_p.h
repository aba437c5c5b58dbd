#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class KAdViewContainer;
class KDrawButton;
class KDrawCheckBox;
class KDrawComboBox;
class KFileDialogEx;
class KFileDlgBorderWnd;
class KFileExtendCombo;
class KFolderSelCombo;
class KFolderView;
class KNameSpaceList;
class QPainter;
class QKeyEvent;
class QMouseEvent;
class QShortcut;

namespace tavorin::liteui {
class WindowDrag;
}

/// The window of the file dialog: a frameless QDialog with the drawn controls, the navigation pane and the folder
/// view, laid out, painted and driven by mouse and keyboard as one. Its controller is the KFileDialogEx that made it;
/// it hands every command and every dialog message on to it.
class TAVORIN_AUTOTEST_EXPORT KFileDialogFrame : public QDialog
{
    Q_OBJECT

public:
    /// The window of `dialog`, owned by `owner`.
    KFileDialogFrame(KFileDialogEx *dialog, QWidget *owner);
    ~KFileDialogFrame() override;

    /// The dialog that the frame shows.
    [[nodiscard]] KFileDialogEx *dialog() const { return m_dialog; }

    // Building, layout, painting and geometry.
    /// Creates every control of the dialog; false when the Open or Cancel button cannot be made (its images are
    /// missing).
    bool initDialog();
    /// Places every control for the window's size.
    void relayout();
    /// The window's first place and size, from the stored geometry, within the screen.
    [[nodiscard]] QRect restoreGeometry() const;
    /// Stores the window's place, size and maximised state for the next run.
    void saveGeometry() const;
    /// Ends the run, and stores where the window was.
    void done(int result) override;
    /// Places the folder view between the navigation pane and the bottom band, and shows it unless a page covers it.
    void placeFolderView();
    /// Tells the user something in a message over the window, its text as plain text (names may hold markup); the
    /// caption is the window's title unless one is given. With `question` it asks, Cancel being the default, and
    /// answers whether the user agreed.
    bool showMessage(const QString &text, const QString &caption = {}, bool question = false);
    /// Enables the back, up and new-folder buttons for what the folder view can do now.
    void syncToolbarButtons();
    /// Opens the view menu below the view-menu button, its current mode checked, and switches the folder view to the
    /// mode chosen: the mode's id, or 0 when the menu closed without a choice.
    int showViewModeMenu();
    /// The rectangle that the window takes when it leaves the maximised state; toggleMaximize() keeps it here before
    /// it maximises, and saveGeometry() stores it.
    [[nodiscard]] QRect restoreRect() const { return m_restoreRect; }
    /// The shadow round the window, made by initDialog(); shown at the first placement.
    [[nodiscard]] KFileDlgBorderWnd *borderWindow() const { return m_border.get(); }
    /// The factor of every design length of the dialog.
    [[nodiscard]] double scale() const { return m_scale; }
    /// Whether the designs' face is missing, so that the controls use the small font.
    [[nodiscard]] bool smallFont() const { return m_smallFont; }
    /// The height of the band of buttons and boxes below the folder view.
    [[nodiscard]] int bottomBand() const { return m_bottomBand; }
    /// The height of the title bar, which the pages over the folder view leave free.
    [[nodiscard]] int titleHeight() const;
    /// Where the size grip is drawn; empty without its image.
    [[nodiscard]] QRect sizeGrip() const;
    /// Where the help mark beside the "Cloud Sync" box is drawn; empty while the box or the mark is not shown.
    [[nodiscard]] QRect helpMarkRect() const;

    /// The control with that id, or null.
    [[nodiscard]] QWidget *control(int id) const { return m_controls.value(id); }
    /// The folder view, the path box, the name box and the type box; null before they are built.
    ///@{
    [[nodiscard]] KFolderView *folderView() const { return m_folderView; }
    [[nodiscard]] KFolderSelCombo *pathBox() const { return m_pathBox; }
    [[nodiscard]] KDrawComboBox *nameBox() const { return m_nameBox; }
    [[nodiscard]] KFileExtendCombo *typeBox() const { return m_typeBox; }
    ///@}
    /// The navigation pane, once made (control 8009).
    [[nodiscard]] KNameSpaceList *navigationPane() const;
    /// Records a control that another part of the dialog made on the frame, under its id.
    void registerControl(int id, QWidget *control) { m_controls.insert(id, control); }
    /// Deletes a control that another part of the dialog made, and forgets it; nothing without one.
    void removeControl(int id) { delete m_controls.take(id); }
    /// The text of the file-name box.
    [[nodiscard]] QString fileNameText() const;
    /// Puts `text` into the name box.
    void setFileNameText(const QString &text);

    // Mouse, keyboard and window state.
    /// Switches between the maximised and the normal size.
    void toggleMaximize();
    /// Gives the maximise button the image and tip of the state the window is in.
    void showMaximizedState();
    /// Whether the frame is maximised.
    [[nodiscard]] bool isMaximizedFrame() const { return m_maximized; }
    /// Sizes the window by `edges` for the left button's press at `pressedAt`, a point of the screen: the window
    /// manager does it, or without one the window follows the pointer until the release.
    void beginResize(Qt::Edges edges, QPoint pressedAt);
    /// What FDM_QUERYACTIVE answers: 0 while the window is inactive, else 1.
    [[nodiscard]] int activationState() const { return m_activationState; }
    /// Whether the first show has placed the window.
    [[nodiscard]] bool isPlaced() const { return m_placed; }

protected:
    // Building, layout, painting and geometry.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Mouse, keyboard and window state.
    /// Handles the dialog's messages, and the window's showing, hiding and activation.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Tab and Shift+Tab move along the active page's row of controls.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    KFileDialogEx *m_dialog;
    QHash<int, QWidget *> m_controls;
    KFolderView *m_folderView = nullptr;
    KFolderSelCombo *m_pathBox = nullptr;
    KDrawComboBox *m_nameBox = nullptr;
    KFileExtendCombo *m_typeBox = nullptr;
    bool m_maximized = false;

    // Building, layout, painting and geometry.
    void createBottomBand();
    void createBoxes();
    void createWindowButtons();
    void createToolbarButtons();
    void createMobilePictureButton();
    /// Puts the ad plug-in's view into the window where the product offers it; none without the plug-in.
    void attachAdView();
    /// Places the ad view at the foot of the navigation pane, above `footTop`, where the pane's buttons begin; the top
    /// of what it takes, or nothing without a view.
    std::optional<int> placeAdView(int footTop);
    void connectFolderView();
    /// Takes the stored normal rectangle, which a dialog that opens maximised goes back to.
    void readRestoreRect();
    KDrawButton *newButton();
    /// Registers a button that was created and routes its clicks; deletes one that was not, and answers null.
    KDrawButton *keep(KDrawButton *button, bool created);
    KDrawCheckBox *newCheckBox(int id, const QString &text, QPoint position);
    void paintLabels(QPainter &painter) const;
    void paintTitle(QPainter &painter) const;
    [[nodiscard]] int navigationRight() const;
    /// The navigation pane's width: its design width, or more for texts that would be cut.
    [[nodiscard]] int navigationWidth() const;
    /// Lays the window out again when the pane's entries ask for another width.
    void followNavigationWidth();

    double m_scale = 1.0;
    bool m_smallFont = true;
    QFont m_labelFont;
    QFont m_titleFont;
    QImage m_sizeGrip;
    QImage m_titleIcon;
    QImage m_helpIcon;
    int m_bottomBand = 0;
    QRect m_restoreRect;
    std::unique_ptr<KFileDlgBorderWnd> m_border;
    KAdViewContainer *m_adView = nullptr;

    // Mouse, keyboard and window state.
    void onFirstShow();
    void createShortcuts();
    void setActive(bool active);
    /// Whether no page covers the folder view.
    [[nodiscard]] bool isFolderViewShown() const;
    [[nodiscard]] QWidget *focusTarget(int id) const;
    [[nodiscard]] bool isAvailable(int id) const;
    [[nodiscard]] int focusedControlId() const;
    bool focusControl(int id, Qt::FocusReason reason);
    [[nodiscard]] bool isToolbarButton(const QWidget *widget) const;
    bool routeKey(QWidget *receiver, QKeyEvent *event);
    bool moveToolbarFocus(QWidget *button, QKeyEvent *event);
    bool routeEnterKey(QWidget *receiver);
    /// Confirms as the Open button does, unless that button is disabled.
    void confirmByKey();
    /// Whether `watched` is the list of completions of the file-name box.
    [[nodiscard]] bool isNameCompletionList(const QObject *watched) const;
    bool routeWindowMouse(QWidget *receiver, QMouseEvent *event);
    [[nodiscard]] bool isInCaption(QPoint point) const;
    void beginMove();
    void showEdgeCursor(Qt::Edges edges);

    QList<QShortcut *> m_shortcuts;
    QPointer<QWidget> m_lastFocus;
    std::unique_ptr<tavorin::liteui::WindowDrag> m_drag;
    /// Where the press that may start a move was, on the screen.
    QPoint m_pressedAt;
    Qt::Edges m_cursorEdges;
    int m_activationState = 0;
    bool m_placed = false;
    bool m_movePending = false;
    bool m_forwardingKey = false;
};
