/*
 * Draws a button through the skin's painting functions, from a theme class and a style state. The
 * state is gathered afresh at each painting, unless freeze() has fixed one, which then replaces it
 * whole.
 */
#include "ThemedButton.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOption>

ThemedButton::ThemedButton(const QString &text, const QString &themeClass)
    : m_themeClass(themeClass)
{
    setText(text);
    // Makes Qt repaint the button when the mouse enters or leaves, so that its hover look appears.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void ThemedButton::freeze(QStyle::State state)
{
    m_frozenState = state;
    setFocusPolicy(Qt::NoFocus);
}

QSize ThemedButton::sizeHint() const
{
    constexpr QSize kPadding(36, 18);
    // The padding is for both sides together: at a scale of 1, a text of 60 by 16 gives 96 by 34.
    return fontMetrics().size(Qt::TextSingleLine, text()) + KLiteStyle::dpiScaledSize(kPadding);
}

void ThemedButton::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Sunken, isDown());
    option.state.setFlag(QStyle::State_Selected, isChecked());
    // Focus is shown when the keyboard brought it, not after a click.
    if (!option.state.testFlag(QStyle::State_KeyboardFocusChange))
        option.state.setFlag(QStyle::State_HasFocus, false);
    option.state = m_frozenState.value_or(option.state);

    QPainter painter(this);
    KDrawHelper::drawBackGround(&painter, rect(), m_themeClass, &option);
    KDrawHelper::drawText(&painter, rect(), text(), Qt::AlignCenter, font(), m_themeClass, &option);
}

#include "moc_ThemedButton.cpp"
