#pragma once

#include <QColor>
#include <QGradient>

class QStyleOption;

namespace tavorin {

/// The items of one theme class, as a control in one state sees them. It lives no longer than a painting call.
class ThemeItems
{
public:
    explicit ThemeItems(const QString &themeClass, const QStyleOption *option = nullptr);

    [[nodiscard]] const QString &themeClass() const { return m_themeClass; }
    [[nodiscard]] const QStyleOption *option() const { return m_option; }

    [[nodiscard]] int hint(const char *name, int def) const;
    [[nodiscard]] QColor color(const char *name) const;

    // The state's variant of the item, or else the plain item.

    [[nodiscard]] int stateHint(const char *name, int def) const;
    [[nodiscard]] QColor stateColor(const QString &name) const;
    [[nodiscard]] QGradient stateGradient(const char *name) const;

    /// Invalid when there is none. During a hover animation the state does not count.
    [[nodiscard]] QColor fillColor(double hoverProgress) const;
    /// Likewise. `name` chooses only the item for the state: the default and the animation are those of "border".
    [[nodiscard]] QColor borderColor(double hoverProgress, const QString &name) const;

private:
    [[nodiscard]] QColor blendToHover(const char *name, double progress) const;

    QString m_themeClass;
    const QStyleOption *m_option;
};

} // namespace tavorin
