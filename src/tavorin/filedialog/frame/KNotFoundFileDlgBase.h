#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

/// The frameless, application-modal dialog that a host shows when a document that it was asked to open no longer
/// exists: a title, a warning with the message, a link that opens the file's location, a "View Backup" button (hidden
/// until setBackupEnable()) and a "Recover File" button ("OK" where the product has no document finder). It can be
/// dragged by its top strip, and has a drop shadow.
///
/// It does nothing of its own on a click, not even close: each click calls one of the four virtual operations below,
/// which are empty here, and the host derives from the dialog to give them their work. The title and the message
/// show as plain text, since they may hold a file's name. By keyboard, Enter is the recover button unless another
/// button or the link has the focus, and Escape is the close button.
class TAVORIN_EXPORT KNotFoundFileDlgBase : public QDialog
{
    Q_OBJECT

public:
    /// `text1` and `value` are kept for a derived class; their meaning is the host's.
    KNotFoundFileDlgBase(const QString &text1, const QString &title, const QString &message, int value,
                         QWidget *parent = nullptr);
    ~KNotFoundFileDlgBase() override;

    /// Shows the icon's 16 by 16 (scaled) picture beside the title, and makes it the window's icon.
    void setWindowIcon(const QIcon &icon);
    /// Shows or hides the "View Backup" button.
    void setBackupEnable(bool enable);

protected Q_SLOTS:
    /// The four buttons' clicks, which call the virtual functions below.
    ///@{
    void onClose();
    void onOpenFilePath();
    void onViewBackup();
    void onRecoverFile();
    ///@}

protected:
    /// The close button was clicked.
    virtual void doClose();
    /// The link to the file's location was clicked.
    virtual void openFilePath();
    /// The "View Backup" and the recover buttons were clicked; nothing here.
    ///@{
    virtual void viewBackup();
    virtual void recoverFile();
    ///@}

    /// Builds the dialog's content.
    void initUi();
    /// Connects the four buttons to the slots above. Calling it again connects nothing twice.
    void connectSignals();
    /// The lite UI kit's image of that name, of the double size from scale 2 on; null when there is none.
    [[nodiscard]] QPixmap getPixmap(const QString &name) const;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    /// Escape calls doClose(), as the close button does.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    /// The constructor's arguments.
    ///@{
    const QString m_text1;
    const QString m_title;
    const QString m_message;
    const int m_value;
    ///@}

private:
    bool m_dragging = false;
    QPoint m_dragOrigin;
    bool m_backupEnabled = false;
    QLabel *m_iconLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_linkLabel = nullptr;
    QPushButton *m_viewBackupButton = nullptr;
    QPushButton *m_recoverButton = nullptr;
};
