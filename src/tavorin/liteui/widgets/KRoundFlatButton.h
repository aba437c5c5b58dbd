#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QMap>
#include <QPushButton>

/// A flat push button of a fixed look, whatever the skin: dark grey text at rest, blue text while hovered and white
/// text while checked, each on a clear ground with square corners. A checked button therefore needs an owner whose
/// ground the white text shows on.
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
    /// Does nothing: a click leaves the checked state as it is.
    void nextCheckState() override;

private:
    enum StateColor { Normal = 0, Hover = 1, Pressed = 2, Checked = 3 };

    QMap<int, QColor> m_stateColors;
    double m_xRadius = 0.0;
    double m_yRadius = 0.0;
};
