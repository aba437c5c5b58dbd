#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QRect>
#include <QVariant>

class KLiteIconButton;
class KLiteMessageContentDlgButton;
class KLiteMessageContentEditor;
class QCheckBox;
class QLabel;
class QVBoxLayout;

/// The suite's skinned message box: frameless and modal, with a soft drop shadow, an optional type icon, a one-line
/// title, a wrapped detail text, a widget of the caller's, a one-line editor with input rules, a check box, OK and
/// Cancel and a close button. Colours, fonts and backgrounds come from the current skin's class
/// "KLiteMessageContentDlg" (or the class that the property "themeClassName" names).
///
/// The controls are made as they are asked for and laid out once, at the first exec() or showDlg(): a control that is
/// added after that is not placed. OK and Enter accept; Cancel, the close button and Escape reject. The dialog does not
/// delete itself. GUI thread only.
class TAVORIN_EXPORT KLiteMessageContentDlg : public QDialog
{
    Q_OBJECT

public:
    /// The icon beside the title. Critical also colours the title and the check box, Warning the title.
    enum IconType { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4, Success = 5, Waiting = 6 };

    /// The rules of setEditorRestriction(). Lengths count characters; bytes count the text in the system's local
    /// 8-bit encoding. The rules are off until RestrictEnable switches them on, and while they are on OK is enabled
    /// only for a text that is not empty and keeps to them.
    enum EditorRestrictType {
        RestrictEnable = 0, ///< bool
        RestrictMaxLength = 1, ///< int, taken when above 0; the editor takes no more characters
        RestrictMaxBytes = 2, ///< int, taken when above 0; what a key or a paste adds beyond it is taken back
        RestrictMinLength = 3, ///< int, taken when 0 or more
        RestrictMinBytes = 4, ///< int, taken when 0 or more
        RestrictRegExp = 5, ///< QRegExp: what it matches is removed as it is typed; an empty one removes nothing
    };
    Q_ENUM(EditorRestrictType)

    /// With `okIsDefault`, OK has the look of the default button and Enter accepts; otherwise Cancel has it, and Enter
    /// rejects.
    explicit KLiteMessageContentDlg(QWidget *parent = nullptr, IconType iconType = NoIcon, bool okIsDefault = true);
    ~KLiteMessageContentDlg() override;

    /// An empty title hides the title; a long one is elided.
    void setContentTitle(const QString &title);
    /// An empty text hides the detail. The first call makes it, and must come before the first show.
    void setContentDetail(const QString &detail);
    /// Placed under the detail; it becomes a child of the dialog's layout.
    void setExternWidget(QWidget *widget);
    /// Only before the first show.
    void setIconVisible(bool visible);

    /// An empty text hides the button.
    void setOKButtonText(const QString &text);
    /// The Cancel button's text.
    void setCancelButtonText(const QString &text);
    /// Shows or hides the OK button.
    void setOKButtonVisible(bool visible);
    /// Shows or hides the Cancel button.
    void setCancelButtonVisible(bool visible);
    /// Enables or disables the OK button.
    void setOKButtonEnable(bool enable);
    /// Hides Cancel, or shows it again.
    void setOnlyOKButton(bool only);

    /// Makes the check box on the first call. While `gatesOK`, OK is enabled only while the box is checked.
    void setCheckBoxText(const QString &text, bool gatesOK);
    /// False without a check box.
    [[nodiscard]] bool isChecked() const;
    /// Checks or clears the check box.
    void setChecked(bool checked);

    /// Makes the editor on the first call. Setting the text checks no rule and emits nothing.
    void setEditorText(const QString &text);
    /// Empty without an editor.
    [[nodiscard]] QString editorText() const;
    /// Ignored without an editor.
    void setEditorRestriction(EditorRestrictType type, const QVariant &value);
    /// Selects the text now and whenever the editor is shown.
    void selectAllEditorText();

    /// Theme classes of the controls; an empty name is ignored. The default button is OK or Cancel, as the
    /// constructor chose; the normal button is the other one. The editor is drawn without a frame until it has one.
    void setNormalButtonThemeClass(const QString &themeClass);
    /// The theme class of the default button, the close button and the editor.
    ///@{
    void setDefaultButtonThemeClass(const QString &themeClass);
    void setCloseButtonThemeClass(const QString &themeClass);
    void setEditorThemeClass(const QString &themeClass);
    ///@}

public Q_SLOTS:
    /// Lays out on the first call, then runs modally: 1 accepted, 0 rejected.
    int exec() override;
    /// Lays out on the first call, then shows.
    void showDlg();

    /// The buttons' clicks: OK accepts, Cancel and the close button reject.
    ///@{
    virtual void onOKButtonClicked();
    virtual void onCancelButtonClicked();
    virtual void onCloseButtonClicked();
    ///@}
    /// The check box has changed; it may gate the OK button.
    virtual void onCheckerToggled(bool checked);
    /// The editor's text has changed; the OK button follows it.
    virtual void onEditorTextEdited(const QString &text);

Q_SIGNALS:
    /// The rectangle is the check box's, in screen coordinates.
    void checkerToggled(bool checked, const QRect &rect);
    /// After the rules have corrected the text. The rectangle is the editor's, in screen coordinates.
    void editorTextEdited(const QString &text, const QRect &rect);

protected:
    /// Makes the controls.
    virtual void initCtrls();
    /// For derived dialogs; does nothing here.
    virtual void initStyles();
    /// Gives `label` the picture of `type`.
    virtual void setIconLabelForType(QLabel *label, KLiteMessageContentDlg::IconType type);
    /// Enables the OK button as the check box and the editor allow.
    virtual void updateOKButtonEnableState();
    /// Whether the point lies in the strip along the top of the body, by which a derived dialog may let it be moved.
    virtual bool titleAreaHitTest(const QPoint &point);

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initialise();
    void elideTitle(int width);
    void fitToCompositor();
    [[nodiscard]] QRect bodyRect() const;

    QVBoxLayout *m_mainLayout = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QWidget *m_externWidget = nullptr;
    KLiteMessageContentEditor *m_editor = nullptr;
    KLiteMessageContentDlgButton *m_okButton = nullptr;
    KLiteMessageContentDlgButton *m_cancelButton = nullptr;
    KLiteIconButton *m_closeButton = nullptr;
    QString m_editorThemeClass;
    QString m_title;
    bool m_initialised = false;
    bool m_okIsDefault;
    bool m_checkGatesOK = false;
    bool m_iconVisible = true;
    bool m_editorTextValid = true;
    bool m_checkSatisfied = true;
    IconType m_iconType;
};
