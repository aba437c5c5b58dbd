/*
 * Turns a list of actions into a row of buttons for each container that asks for one.
 * createWidget() gives the row its action before it builds it, since initUIWidget() does nothing
 * without one. The list holds guarded pointers that turn null when an action is destroyed, and
 * building the row passes over those.
 */
#include "KMultiWidgetAction.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>

#include <QFontMetrics>
#include <QHBoxLayout>

namespace {

constexpr QMargins kButtonMargins(16, 8, 16, 8);
constexpr int kMinimumRowWidth = 300;

} // namespace

KMultiWidgetAction::KMultiWidgetAction(QObject *parent)
    : QWidgetAction(parent)
{
}

void KMultiWidgetAction::addAction(QAction *action)
{
    m_actions.append(QPointer(action));
}

QList<QPointer<QAction>> KMultiWidgetAction::getListAction() const
{
    return m_actions;
}

QWidget *KMultiWidgetAction::createWidget(QWidget *parent)
{
    auto *row = new KMultiDefaultActionWidget(parent);
    row->setMultiWidgetAction(this);
    row->initUIWidget();
    return row;
}

KMultiDefaultActionWidget::KMultiDefaultActionWidget(QWidget *parent)
    : QWidget(parent)
{
}

void KMultiDefaultActionWidget::setMultiWidgetAction(KMultiWidgetAction *action)
{
    if (m_action != action)
        m_action = action;
}

void KMultiDefaultActionWidget::initUIWidget()
{
    if (!m_action)
        return;
    // The class is derived from the row's parent, so the row must already sit in its container
    // when it is built.
    const QString buttonClass =
        KDrawHelper::getObjectThemeClassName(parent(), QStringLiteral("KMultiDefaultActionWidget"))
        + QStringLiteral("_actionButton");

    // Qt refuses a second layout on a widget that has one, so a row is to be built once.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QList<QPointer<QAction>> actions = m_action->getListAction();
    for (int i = 0; i < actions.size(); ++i) {
        // Each entry but the first has a separator before it: three actions get two.
        if (i >= 1) {
            auto *separator = new KLiteSperatorWidget(this, Qt::Vertical);
            separator->setMargins({});
            separator->setThinMode(true);
            layout->addWidget(separator);
        }
        // A destroyed action leaves its separator standing.
        if (!actions[i])
            continue;
        QWidget *button = defaultCreateActionWidget(actions[i], buttonClass, this);
        // Maximum keeps the later buttons from growing beyond their size hint, which leaves spare
        // width to the first.
        button->setSizePolicy(i == 0 ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Preferred);
        layout->addWidget(button);
    }
    setMinimumWidth(static_cast<int>(KLiteStyle::dpiScaled(kMinimumRowWidth)));
}

// The action is only read, except that its trigger() is connected, and that slot is not const;
// hence the cast. Qt drops the connection when either side is destroyed: the button of a destroyed
// action stays in the row, but a click no longer triggers anything.
QWidget *KMultiDefaultActionWidget::defaultCreateActionWidget(const QAction *action, const QString &themeClass,
                                                              QWidget *parent)
{
    auto *button = new KLiteButton(parent);
    button->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
    button->setIcon(action->icon());
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    button->setAlignment(
        Qt::Alignment(KDrawHelper::getHintFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_Alignment), 0)));

    const QMargins margins = KLiteStyle::dpiScaledMargins(kButtonMargins);
    button->setContentsMargins(margins);
    const QFontMetrics metrics(KDrawHelper::getFontFromTheme(themeClass, QLatin1String(KDrawHelper::Prop_Text)));
    // At scale 1, a text 60 wide in a font 14 high gives a least size of 16 + 16 + 60 = 92 by 8 +
    // 8 + 14 = 30.
    button->setMinimumWidth(margins.left() + margins.right() + metrics.horizontalAdvance(button->text()));
    button->setMinimumHeight(margins.top() + margins.bottom() + metrics.height());

    // Triggering changes the action only as its own signals do.
    connect(button, &QAbstractButton::clicked, const_cast<QAction *>(action), &QAction::trigger);
    return button;
}

#include "moc_KMultiWidgetAction.cpp"
