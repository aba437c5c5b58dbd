#pragma once

#include <QAbstractButton>
#include <QStyle>

#include <optional>

/// A button that the painting functions draw from a class of the current skin.
class ThemedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ThemedButton(const QString &text, const QString &themeClass = QStringLiteral("Button"));

    /// Makes it a specimen, which shows this state whatever the mouse does.
    void freeze(QStyle::State state);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_themeClass;
    std::optional<QStyle::State> m_frozenState;
};
