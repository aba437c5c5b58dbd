#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QMap>
#include <QPushButton>

/// A flat push button: grey text at rest, blue text on a clear ground while hovered, white text on blue while
/// checked, with square corners. Its theme class (by default "KRoundFlatButton") may change each of these, with the
/// colours "text", "text-hover", "text-selected", "background-hover" and "background-selected" and the hint
/// "borderRadius".
///
/// A click never changes whether it is checked: only setChecked() does.
class TAVORIN_EXPORT KRoundFlatButton : public QPushButton
{
    Q_OBJECT

public:
    /// A flat, rounded button.
    explicit KRoundFlatButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Changes the checked state, unless the button keeps it.
    void nextCheckState() override;

private:
    enum StateColor { Normal = 0, Hover = 1, Pressed = 2, Checked = 3 };

    QMap<int, QColor> m_stateColors;
    double m_xRadius = 0.0;
    double m_yRadius = 0.0;
};
