#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QHash>
#include <QRect>

class KDrawComboBox;
class KFileDialogEx;
class KFileExtendCombo;
class KFolderSelCombo;
class KFolderView;
class KNameSpaceList;

/// The window of the file dialog: a frameless QDialog with the drawn controls, the navigation pane and the folder
/// view, laid out, painted and driven by mouse and keyboard as one. Its controller is the KFileDialogEx that made it;
/// it hands every command and every dialog message on to it.
class TAVORIN_AUTOTEST_EXPORT KFileDialogFrame : public QDialog
{
    Q_OBJECT

public:
    KFileDialogFrame(KFileDialogEx *dialog, QWidget *owner);
    ~KFileDialogFrame() override;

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

    /// The control with that id, or null.
    [[nodiscard]] QWidget *control(int id) const { return m_controls.value(id); }
    [[nodiscard]] KFolderView *folderView() const { return m_folderView; }
    [[nodiscard]] KFolderSelCombo *pathBox() const { return m_pathBox; }
    [[nodiscard]] KDrawComboBox *nameBox() const { return m_nameBox; }
    [[nodiscard]] KFileExtendCombo *typeBox() const { return m_typeBox; }
    /// The navigation pane, once made (control 8009).
    [[nodiscard]] KNameSpaceList *navigationPane() const;
    /// Records a control that another part of the dialog made on the frame, under its id.
    void registerControl(int id, QWidget *control) { m_controls.insert(id, control); }
    /// The text of the file-name box.
    [[nodiscard]] QString fileNameText() const;
    void setFileNameText(const QString &text);

    // Mouse, keyboard and window state.
    /// Switches between the maximised and the normal size.
    void toggleMaximize();
    [[nodiscard]] bool isMaximizedFrame() const { return m_maximized; }

protected:
    // Building, layout, painting and geometry.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Mouse, keyboard and window state.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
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

    // Mouse, keyboard and window state.
};
