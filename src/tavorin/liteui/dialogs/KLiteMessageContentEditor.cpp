#include "KLiteMessageContentEditor_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include <memory>

namespace {

const QMargins kEditorMargins(15, 10, 15, 10);

} // namespace

KLiteMessageContentEditor::KLiteMessageContentEditor(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_lineEdit(new QLineEdit(this))
{
    setAttribute(Qt::WA_Hover);
    m_lineEdit->setFrame(false);
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_lineEdit->installEventFilter(this);
    // The editor's background shows through.
    QPalette palette = m_lineEdit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(palette);

    m_layout->setSpacing(0);
    m_layout->setContentsMargins(KLiteStyle::dpiScaledMargins(kEditorMargins));
    m_layout->addWidget(m_lineEdit);
}

bool KLiteMessageContentEditor::isValid(const QString &text) const
{
    if (m_rulesOff)
        return true;
    const qsizetype bytes = text.toLocal8Bit().size();
    return !text.isEmpty() && text.size() >= m_minLength && text.size() <= m_lineEdit->maxLength()
        && bytes >= m_minBytes && bytes <= m_maxBytes;
}

bool KLiteMessageContentEditor::exceedsMaximum(const QString &text) const
{
    return text.size() > m_lineEdit->maxLength()
        || (m_maxBytes < kNoByteLimit && text.toLocal8Bit().size() > m_maxBytes);
}

bool KLiteMessageContentEditor::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_lineEdit->setFocus();
        if (m_selectAllOnShow)
            m_lineEdit->selectAll();
    }
    return QWidget::event(event);
}

bool KLiteMessageContentEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lineEdit)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        // A dialog that is being shown gives its focus widget a focus-in "by Tab" before its window is active, and a
        // line edit selects all of its text for a Tab: the editor selects all at the show only when it is asked to.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason && !m_lineEdit->isActiveWindow()) {
            QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(m_lineEdit, &focusIn);
            return true;
        }
        update();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::ContextMenu: {
        const std::unique_ptr<QMenu> menu(m_lineEdit->createStandardContextMenu());
        // The skin's look, with the defaults for the blur, the shadow's alpha and the window flags.
        KLiteStyle::stylizePopup(menu.get(), style(), /*dropShadow=*/true, -1, -1, -1);
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KLiteMessageContentEditor::paintEvent(QPaintEvent *)
{
    const QString themeClass = property(KDrawHelper::ObjectThemeClassName).toString();
    if (themeClass.isEmpty() || !KDrawHelper::hasThemeClass(themeClass))
        return;

    QStyleOption option;
    option.initFrom(this);
    if (m_lineEdit->hasFocus())
        option.state |= QStyle::State_Sunken;
    else if (underMouse())
        option.state |= QStyle::State_MouseOver;

    KDrawHelper::KDrawBackGroundExArgs args;
    args.roundFlags = KDrawHelper::RoundAll;
    // At 96 dpi: the painting scales it.
    args.borderRadius = KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_BorderRadius), 0);
    QPainter painter(this);
    KDrawHelper::drawBackGround(&painter, rect(), themeClass, &option, args);
}

#include "moc_KLiteMessageContentEditor_p.cpp"
