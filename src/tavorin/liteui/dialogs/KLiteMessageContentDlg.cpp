/*
 * Builds the message box in two stages and keeps its OK button in step with the input. The
 * constructor makes the title and the buttons, the setters add optional controls without placing
 * them, and initialise() lays out whatever exists by then, once. Two flags, m_editorTextValid and
 * m_checkSatisfied, are written by the editor's and the check box's slots and meet in
 * updateOKButtonEnableState(). The window is larger than the visible body by the shadow's width on
 * each side, so layout margins, painting and hit tests all have to allow for the same
 * shadowSize().
 */
#include "KLiteMessageContentDlg.h"

#include "KLiteMessageContentDlgButton_p.h"
#include "KLiteMessageContentEditor_p.h"
#include "TranslucentWindow_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/KLiteIconButton.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lengths at 96 dpi.
constexpr double kShadowSize = 20.0;
constexpr int kBodyWidth = 420;
const QMargins kBodyMargins(32, 28, 32, 32);
// The margins leave 420 - 32 - 32 = 356 of the body's width, so a text of this width still fits in
// one column.
constexpr int kTextWidth = 355;
constexpr int kIconSide = 32;
constexpr int kCloseIconSide = 16;
constexpr int kCloseIconPadding = 8;
constexpr int kHeaderSpacing = 8;
constexpr int kDetailSpacing = 16;
constexpr int kEditorSpacingAfterDetail = 8;
constexpr int kEditorSpacingAlone = 22;
constexpr int kButtonRowSpacing = 26;
constexpr int kButtonSpacing = 16;
constexpr int kTitleStripHeight = 25;

constexpr int kShadowAlpha = 50;

const QString kTitle = QStringLiteral("title");
const QString kTitleCritical = QStringLiteral("title-critical");
const QString kTitleWarning = QStringLiteral("title-warning");
const QString kText = QStringLiteral("text");
const QString kTextEditor = QStringLiteral("text-editor");
const QString kTextOption = QStringLiteral("text-option");
const QString kTextOptionCritical = QStringLiteral("text-option-critical");
const QString kCloseIcon = QStringLiteral("msgbox_close");

// The constructor's margins, bodyRect() and titleAreaHitTest() must agree to the pixel, so they
// all take the rounded-down value from here.
int shadowSize()
{
    return static_cast<int>(KLiteStyle::dpiScaled(kShadowSize));
}

int scaled(int length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

QString iconName(KLiteMessageContentDlg::IconType type)
{
    switch (type) {
    case KLiteMessageContentDlg::Information:
        return QStringLiteral("msgbox_content_type_information");
    case KLiteMessageContentDlg::Warning:
        return QStringLiteral("msgbox_content_type_warning");
    case KLiteMessageContentDlg::Critical:
        return QStringLiteral("msgbox_content_type_critical");
    case KLiteMessageContentDlg::Question:
        return QStringLiteral("msgbox_content_type_question");
    case KLiteMessageContentDlg::Success:
        return QStringLiteral("msgbox_content_type_success");
    case KLiteMessageContentDlg::Waiting:
        return QStringLiteral("msgbox_content_type_waiting");
    // Without an icon the name stays empty. The switch has no default label, which lets a compiler
    // warn when a new type is not handled.
    case KLiteMessageContentDlg::NoIcon:
        break;
    }
    return {};
}

void setRoleColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

/// How many characters an edit of `before` put into `after`: those between the start and the end that both share.
int insertedLength(const QString &before, const QString &after)
{
    // For "abcd" edited to "abXYcd" the common start is 2 and the common end 2, so 6 - 2 - 2 = 2
    // characters came in. A plain deletion gives 0.
    const int shorter = std::min(before.size(), after.size());
    int start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    // The end may not reach into the start already counted. From "aa" to "aaa" the start takes
    // both letters, the end gets none, and the result is 3 - 2 - 0 = 1; without the bound the same
    // letters would count twice.
    int end = 0;
    while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return after.size() - start - end;
}

QRect screenRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

KLiteMessageContentDlg::KLiteMessageContentDlg(QWidget *parent, IconType iconType, bool okIsDefault)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_okIsDefault(okIsDefault)
    , m_iconType(iconType)
{
    KLiteUiRes::ensure();

    const int shadow = shadowSize();
    // The window needs an alpha channel, or the ring around the body that holds the shadow would
    // be opaque.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *effect = new QGraphicsDropShadowEffect(this);
    effect->setBlurRadius(shadow);
    effect->setColor(QColor(0, 0, 0, kShadowAlpha));
    effect->setOffset(0, 0);
    setGraphicsEffect(effect);
    setModal(true);
    // At 96 dpi this is 420 + 2 * 20 = 460, which leaves the body its full width inside the
    // shadow. The layout margins below grow by the same amount, to 32 + 20 = 52 on the left, so
    // that no control lands on the shadow.
    setFixedWidth(scaled(kBodyWidth) + 2 * shadow);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kBodyMargins)
                                     + QMargins(shadow, shadow, shadow, shadow));

    m_titleLabel = new QLabel(this);

    // Only the look is exchanged here: m_okButton stays the one that accepts, whichever class it
    // has. The theme class setters and keyPressEvent() rely on the same m_okIsDefault to tell
    // which button is the default.
    if (okIsDefault) {
        m_okButton = new KLiteMessageContentDlgDefButton(this);
        m_cancelButton = new KLiteMessageContentDlgButton(this);
    } else {
        m_okButton = new KLiteMessageContentDlgButton(this);
        m_cancelButton = new KLiteMessageContentDlgDefButton(this);
    }
    m_closeButton = new KLiteIconButton(this);

    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    m_closeButton->setToolTip(tr("Close"));

    // The slots are virtual, so an override in a derived dialog receives these clicks without a
    // connection of its own.
    connect(m_okButton, &QAbstractButton::clicked, this, &KLiteMessageContentDlg::onOKButtonClicked);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &KLiteMessageContentDlg::onCancelButtonClicked);
    connect(m_closeButton, &QAbstractButton::clicked, this, &KLiteMessageContentDlg::onCloseButtonClicked);
}

KLiteMessageContentDlg::~KLiteMessageContentDlg() = default;

// Places the controls that exist by now and gives them the theme's fonts and colours. It adds new
// layouts at each call, so it must run once only; initialise() sees to that. An override has to
// call it, or place the controls itself.
void KLiteMessageContentDlg::initCtrls()
{
    if (!m_mainLayout)
        return;

    const QString cls = KDrawHelper::getObjectThemeClassName(this);
    const auto color = [&](const QString &name, const QColor &def) {
        return KDrawHelper::getColorFromTheme(cls, name, def);
    };
    const QFont textFont = KDrawHelper::getFontFromTheme(cls, kText, font());

    auto *content = new QVBoxLayout;
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(scaled(kHeaderSpacing));
    if (m_iconType != NoIcon && m_iconVisible) {
        m_iconLabel = new QLabel(this);
        // The size has to be fixed first, as setIconLabelForType() asks the icon for a pixmap of
        // the label's size.
        m_iconLabel->setFixedSize(KLiteStyle::dpiScaledSize(kIconSide, kIconSide));
        setIconLabelForType(m_iconLabel, m_iconType);
        header->addWidget(m_iconLabel);
    }
    m_titleLabel->setFont(KDrawHelper::getFontFromTheme(cls, kTitle, font()));
    // Each colour is the fallback of the next: the type's own title colour, then the general one,
    // then black.
    QColor titleColor = color(kTitle, Qt::black);
    if (m_iconType == Critical)
        titleColor = color(kTitleCritical, titleColor);
    else if (m_iconType == Warning)
        titleColor = color(kTitleWarning, titleColor);
    setRoleColor(m_titleLabel, QPalette::WindowText, titleColor);
    header->addWidget(m_titleLabel);
    header->addStretch();
    const QSize closeIcon = KLiteStyle::dpiScaledSize(kCloseIconSide, kCloseIconSide);
    m_closeButton->setIconSize(closeIcon);
    m_closeButton->setIcon(KDrawHelper::loadIcon(kCloseIcon));
    m_closeButton->setContentsMargins(0, 0, 0, 0);
    m_closeButton->setFixedSize(closeIcon + KLiteStyle::dpiScaledSize(kCloseIconPadding, kCloseIconPadding));
    header->addWidget(m_closeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    content->addLayout(header);
    // The icon and the close button leave the title less room than the text below it has.
    const QMargins body = KLiteStyle::dpiScaledMargins(kBodyMargins);
    // At 96 dpi: 420 - 32 - 32 - 8 - 24 = 324, and with an icon 324 - 32 - 8 = 284. The close
    // button and the icon must have their fixed sizes by now, since their widths are read here.
    int titleRoom = scaled(kBodyWidth) - body.left() - body.right() - header->spacing() - m_closeButton->width();
    if (m_iconLabel)
        titleRoom -= m_iconLabel->width() + header->spacing();
    if (!m_title.isEmpty())
        elideTitle(qMin(titleRoom, scaled(kTextWidth)));

    if (m_detailLabel) {
        content->addSpacing(scaled(kDetailSpacing));
        m_detailLabel->setFont(textFont);
        setRoleColor(m_detailLabel, QPalette::WindowText, color(kText, Qt::darkGray));
        content->addWidget(m_detailLabel);
    }

    if (m_externWidget)
        content->addWidget(m_externWidget);

    if (m_editor) {
        QLineEdit *edit = m_editor->lineEdit();
        edit->setFont(textFont);
        // The invalid default shows whether the theme has a colour for the editor. If it has none,
        // the editor takes the colour of the text, and black comes last.
        QColor editorColor = color(kTextEditor, {});
        if (!editorColor.isValid())
            editorColor = color(kText, Qt::black);
        setRoleColor(edit, QPalette::Text, editorColor);
        content->addSpacing(scaled(m_detailLabel ? kEditorSpacingAfterDetail : kEditorSpacingAlone));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_editor);
        content->addLayout(row);
        // setEditorText() checks nothing, so the initial text is judged here. With the rules on, a
        // dialog that opens with an empty editor thus starts with OK disabled. With the rules off
        // the flag stays as it is, true from the start.
        if (!m_editor->m_rulesOff)
            m_editorTextValid = m_editor->isValid(edit->text());
    }

    m_mainLayout->addLayout(content);
    m_mainLayout->addSpacing(scaled(kButtonRowSpacing));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    if (m_checkBox) {
        m_checkBox->setFont(textFont);
        // A critical dialog prefers its own colour and falls back to the general option colour; if
        // neither is valid, the text's colour is used.
        QColor optionColor = color(kTextOption, {});
        if (m_iconType == Critical)
            optionColor = color(kTextOptionCritical, optionColor);
        if (!optionColor.isValid())
            optionColor = color(kText, Qt::darkGray);
        setRoleColor(m_checkBox, QPalette::WindowText, optionColor);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_checkBox);
        buttons->addLayout(row);
    }
    // The stretch keeps the check box at the left and pushes both buttons to the right.
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addSpacing(scaled(kButtonSpacing));
    buttons->addWidget(m_cancelButton);
    m_mainLayout->addLayout(buttons);
}

// Runs after initCtrls(), so an override finds the controls laid out, and before OK gets its first
// state.
void KLiteMessageContentDlg::initStyles() { }

// Reached through exec() and showDlg() only: a plain show() lays nothing out. OK's state is set
// last, because initCtrls() may change m_editorTextValid.
void KLiteMessageContentDlg::initialise()
{
    if (m_initialised)
        return;
    initCtrls();
    initStyles();
    updateOKButtonEnableState();
    m_initialised = true;
}

int KLiteMessageContentDlg::exec()
{
    initialise();
    return QDialog::exec();
}

void KLiteMessageContentDlg::showDlg()
{
    initialise();
    show();
}

void KLiteMessageContentDlg::onOKButtonClicked()
{
    accept();
}

void KLiteMessageContentDlg::onCancelButtonClicked()
{
    reject();
}

void KLiteMessageContentDlg::onCloseButtonClicked()
{
    reject();
}

void KLiteMessageContentDlg::keyPressEvent(QKeyEvent *event)
{
    // Closes through done() directly, so an override of onOKButtonClicked() or
    // onCancelButtonClicked() is not called for Enter. A disabled OK has to stop Enter too, or the
    // key would get past the editor's rules and the check box. Escape is left to QDialog, which
    // rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!m_okIsDefault)
            done(Rejected);
        else if (!m_okButton || m_okButton->isEnabled())
            done(Accepted);
    }
    QDialog::keyPressEvent(event);
}

void KLiteMessageContentDlg::updateOKButtonEnableState()
{
    // Both flags start true, so a dialog without an editor or a gating check box has OK enabled.
    // The test is isHidden() and not !isVisible(), because initialise() calls this before the
    // dialog is shown, when no child is visible yet but only those hidden on purpose count as
    // hidden.
    if (m_okButton && !m_okButton->isHidden())
        m_okButton->setEnabled(m_editorTextValid && m_checkSatisfied);
}

void KLiteMessageContentDlg::setContentTitle(const QString &title)
{
    // The whole title is kept, since the label holds only the elided one and initCtrls() has to
    // elide again for the room that the icon and the close button leave.
    m_title = title;
    if (title.isEmpty()) {
        m_titleLabel->hide();
        return;
    }
    elideTitle(scaled(kTextWidth));
    m_titleLabel->show();
}

void KLiteMessageContentDlg::elideTitle(int width)
{
    // The font is asked from the theme, not from the label, which gets it only in initCtrls().
    // Measured with another font, the title could be cut too early or too late.
    const QFont font = KDrawHelper::getFontFromTheme(KDrawHelper::getObjectThemeClassName(this), kTitle, this->font());
    m_titleLabel->setText(QFontMetrics(font).elidedText(m_title, Qt::ElideRight, width));
}

void KLiteMessageContentDlg::setContentDetail(const QString &detail)
{
    if (!m_detailLabel) {
        m_detailLabel = new QLabel(this);
        m_detailLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_detailLabel->setWordWrap(true);
    }
    if (detail.isEmpty()) {
        m_detailLabel->hide();
        return;
    }
    m_detailLabel->setText(detail);
    m_detailLabel->show();
    const QFont font = KDrawHelper::getFontFromTheme(KDrawHelper::getObjectThemeClassName(this), kText, this->font());
    // A wrapping label may settle for a narrow column, so it is held to the width of its text on
    // one line, up to the limit. At 96 dpi a text 120 wide asks for 120, and one 900 wide asks for
    // 355 and wraps.
    m_detailLabel->setMinimumWidth(qMin(QFontMetrics(font).horizontalAdvance(detail), scaled(kTextWidth)));
}

void KLiteMessageContentDlg::setExternWidget(QWidget *widget)
{
    // A plain pointer that initCtrls() uses later, so the widget must still exist at the first
    // exec() or showDlg().
    m_externWidget = widget;
    if (!widget)
        return;
    // Shown without a parent, it would become a window of its own.
    if (!widget->parent())
        widget->setParent(this);
    widget->setVisible(true);
}

void KLiteMessageContentDlg::setIconVisible(bool visible)
{
    m_iconVisible = visible;
}

void KLiteMessageContentDlg::setOKButtonText(const QString &text)
{
    m_okButton->setText(text);
    // A later text that is not empty does not bring the button back; setOKButtonVisible() does.
    // The Cancel button works alike.
    if (text.isEmpty())
        m_okButton->hide();
}

void KLiteMessageContentDlg::setCancelButtonText(const QString &text)
{
    m_cancelButton->setText(text);
    if (text.isEmpty())
        m_cancelButton->hide();
}

void KLiteMessageContentDlg::setOKButtonVisible(bool visible)
{
    m_okButton->setVisible(visible);
}

void KLiteMessageContentDlg::setCancelButtonVisible(bool visible)
{
    m_cancelButton->setVisible(visible);
}

void KLiteMessageContentDlg::setOKButtonEnable(bool enable)
{
    // Bypasses the two flags, so the state lasts only until the next updateOKButtonEnableState():
    // at the first show, after an edit under rules, or at a toggle of a gating check box.
    m_okButton->setEnabled(enable);
}

void KLiteMessageContentDlg::setOnlyOKButton(bool only)
{
    m_cancelButton->setVisible(!only);
}

void KLiteMessageContentDlg::setCheckBoxText(const QString &text, bool gatesOK)
{
    if (!m_checkBox) {
        m_checkBox = new QCheckBox(this);
        connect(m_checkBox, &QCheckBox::toggled, this, &KLiteMessageContentDlg::onCheckerToggled);
    }
    m_checkGatesOK = gatesOK;
    m_checkBox->setText(text);
    // A new box is unchecked, so a gating one makes the flag false. The button itself follows when
    // initialise() runs, or at the next toggle; setChecked(true) before the first show opens the
    // dialog with OK enabled.
    if (gatesOK)
        m_checkSatisfied = m_checkBox->isChecked();
}

bool KLiteMessageContentDlg::isChecked() const
{
    return m_checkBox && m_checkBox->isChecked();
}

void KLiteMessageContentDlg::setChecked(bool checked)
{
    // A change made here is reported by toggled() just like a click, so it reaches
    // onCheckerToggled() and emits checkerToggled(). Setting the state that the box already has
    // emits nothing.
    if (m_checkBox)
        m_checkBox->setChecked(checked);
}

void KLiteMessageContentDlg::onCheckerToggled(bool checked)
{
    const QRect rect = screenRect(m_checkBox);
    if (m_checkGatesOK) {
        m_checkSatisfied = checked;
        updateOKButtonEnableState();
    }
    // Emitted last, so that a receiver finds OK in its new state and may still override it.
    Q_EMIT checkerToggled(checked, rect);
}

void KLiteMessageContentDlg::setEditorText(const QString &text)
{
    if (!m_editor) {
        m_editor = new KLiteMessageContentEditor(this);
        // The theme class may have been set before there was an editor; setEditorThemeClass() kept
        // it for this moment.
        if (!m_editorThemeClass.isEmpty())
            m_editor->setProperty(KDrawHelper::ObjectThemeClassName, m_editorThemeClass);
        connect(m_editor->lineEdit(), &QLineEdit::textEdited, this, &KLiteMessageContentDlg::onEditorTextEdited);
    }
    m_editor->lineEdit()->setText(text);
    // Read back from the line edit, because setText() cuts a text longer than the maximum length.
    // onEditorTextEdited() compares the next edit with this text, and setText() does not emit
    // textEdited(), so nothing else would record it.
    m_editor->m_textBefore = m_editor->lineEdit()->text();
}

QString KLiteMessageContentDlg::editorText() const
{
    return m_editor ? m_editor->lineEdit()->text() : QString();
}

void KLiteMessageContentDlg::setEditorRestriction(EditorRestrictType type, const QVariant &value)
{
    if (!m_editor)
        return;
    // A value that does not convert counts as 0 in toInt(): the maximum rules ignore it, the
    // minimum rules take it as no minimum. A new rule does not judge the present text again; that
    // happens at the first layout or at the next edit.
    switch (type) {
    case RestrictEnable:
        m_editor->m_rulesOff = !value.toBool();
        break;
    case RestrictMaxLength:
        if (value.toInt() > 0)
            m_editor->lineEdit()->setMaxLength(value.toInt());
        break;
    case RestrictMaxBytes:
        if (value.toInt() > 0)
            m_editor->m_maxBytes = value.toInt();
        break;
    case RestrictMinLength:
        if (value.toInt() >= 0)
            m_editor->m_minLength = value.toInt();
        break;
    case RestrictMinBytes:
        if (value.toInt() >= 0)
            m_editor->m_minBytes = value.toInt();
        break;
    case RestrictRegExp:
        m_editor->m_filter = value.toRegExp();
        break;
    }
}

void KLiteMessageContentDlg::selectAllEditorText()
{
    if (!m_editor)
        return;
    m_editor->m_selectAllOnShow = true;
    m_editor->lineEdit()->selectAll();
}

// Corrects the edit first, by the filter and then by the maximum, and only then judges and reports
// it. The order matters: the validity flag and the signal must both speak of the text that the
// editor really holds.
void KLiteMessageContentDlg::onEditorTextEdited(const QString &text)
{
    if (!m_editor)
        return;
    QLineEdit *edit = m_editor->lineEdit();
    const QRect rect = screenRect(m_editor);

    QString current = text;
    if (!text.isEmpty()) {
        bool corrected = false;
        const QRegExp &filter = m_editor->m_filter;
        // The text is replaced only when the filter takes something out. The default empty pattern, like any that
        // matches only empty strings, matches everywhere and removes nothing, yet replacing the text would lose its
        // undo history and move the cursor to the end at every key.
        const QString kept = filter.isValid() ? QString(text).remove(filter) : text;
        if (kept != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(kept);
            // Filtering only what stood left of the cursor tells where it belongs. With letters
            // filtered out, "12a3" and the cursor at 3 give "12", so the cursor goes to 2, between
            // the 2 and the 3.
            edit->setCursorPosition(QString(text.left(cursor)).remove(filter).size());
            corrected = true;
        }
        // What the filter kept is measured, so that a removed character does not cost a kept one too. A typed
        // character that goes beyond the maximum is taken back, and so is the end of a pasted text, yet never more
        // than the edit added: a text that was too long before is left to the rules.
        for (int added = insertedLength(m_editor->m_textBefore, edit->text());
             added > 0 && m_editor->exceedsMaximum(edit->text()); --added) {
            edit->backspace();
            corrected = true;
        }
        if (corrected)
            current = edit->text();
    }
    // The baseline for the next edit, to be renewed only after the loop above, which measures
    // against the old one.
    m_editor->m_textBefore = current;

    // Switched-off rules leave OK alone, but the filter above has worked regardless of them.
    if (!m_editor->m_rulesOff) {
        m_editorTextValid = m_editor->isValid(current);
        updateOKButtonEnableState();
    }
    Q_EMIT editorTextEdited(current, rect);
}

void KLiteMessageContentDlg::setNormalButtonThemeClass(const QString &themeClass)
{
    if (!themeClass.isEmpty())
        (m_okIsDefault ? m_cancelButton : m_okButton)->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
}

void KLiteMessageContentDlg::setDefaultButtonThemeClass(const QString &themeClass)
{
    if (!themeClass.isEmpty())
        (m_okIsDefault ? m_okButton : m_cancelButton)->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
}

void KLiteMessageContentDlg::setCloseButtonThemeClass(const QString &themeClass)
{
    if (!themeClass.isEmpty())
        m_closeButton->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
}

void KLiteMessageContentDlg::setEditorThemeClass(const QString &themeClass)
{
    if (themeClass.isEmpty())
        return;
    // Kept even without an editor, for setEditorText() to apply when it makes one.
    m_editorThemeClass = themeClass;
    if (m_editor)
        m_editor->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
}

void KLiteMessageContentDlg::setIconLabelForType(QLabel *label, IconType type)
{
    if (!label)
        return;
    const QIcon icon = KDrawHelper::loadIcon(iconName(type));
    // The picture is made for the label's present size. Without an icon only an old picture is
    // cleared: clear() would also wipe a text, so a label that shows no picture is left as it is.
    if (!icon.isNull())
        label->setPixmap(icon.pixmap(label->size(), QIcon::Normal, QIcon::Off));
    else if (!label->pixmap(Qt::ReturnByValue).isNull())
        label->clear();
}

// Takes the point in the dialog's own coordinates. At 96 dpi the strip covers y from 20 to 44,
// below the shadow, and the body's full width.
bool KLiteMessageContentDlg::titleAreaHitTest(const QPoint &point)
{
    const int inset = shadowSize();
    QRect strip = rect().adjusted(inset, inset, -inset, -inset);
    strip.setHeight(scaled(kTitleStripHeight));
    return strip.contains(point);
}

// The visible part of the window, in its own coordinates: at 96 dpi a window 460 wide has its body
// at x from 20 to 439. paintEvent() and fitToCompositor() must use the same rectangle, or the
// painted body and the window's fitted shape would differ.
QRect KLiteMessageContentDlg::bodyRect() const
{
    const int shadow = shadowSize();
    return rect().adjusted(shadow, shadow, -shadow, -shadow);
}

void KLiteMessageContentDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString cls = KDrawHelper::getObjectThemeClassName(this);
    // The border's colour is preferred, then the background's, and the palette's window colour is
    // the last resort.
    QColor edge = KDrawHelper::getColorFromTheme(cls, QLatin1String(KDrawHelper::Prop_Border));
    if (!edge.isValid())
        edge = KDrawHelper::getColorFromTheme(cls, QLatin1String(KDrawHelper::Prop_Background),
                                              palette().window().color());
    tavorin::liteui::fillCutWindow(&painter, this, edge);

    QStyleOption option;
    option.initFrom(this);
    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = KDrawHelper::RoundAll;
    // At 96 dpi: the painting scales it.
    args.borderRadius = KDrawHelper::getHintFromTheme(cls, QLatin1String(KDrawHelper::Prop_BorderRadius), 0);
    KDrawHelper::drawBackGround2(&painter, bodyRect(), this, &option, args);
}

void KLiteMessageContentDlg::fitToCompositor()
{
    // The same hint as in paintEvent(), but scaled here, to go with a rectangle that is already in
    // scaled pixels.
    const int radius = scaled(KDrawHelper::getHintFromTheme(KDrawHelper::getObjectThemeClassName(this),
                                                            QLatin1String(KDrawHelper::Prop_BorderRadius), 0));
    tavorin::liteui::fitTranslucentWindow(this, bodyRect(), radius);
}

void KLiteMessageContentDlg::showEvent(QShowEvent *event)
{
    fitToCompositor();
    QDialog::showEvent(event);
}

void KLiteMessageContentDlg::resizeEvent(QResizeEvent *event)
{
    // Before the first show a resize needs no fitting, because showEvent() does it with the final
    // size.
    if (isVisible())
        fitToCompositor();
    QDialog::resizeEvent(event);
}

#include "moc_KLiteMessageContentDlg.cpp"
