#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QMap>
#include <QPushButton>

/// A flat push button of a fixed look, which does not follow the skin: grey text at rest, blue text on its hover
/// colour while hovered, white text on its checked colour while checked. Both colours are fully transparent, and
/// its corners square.
///
/// A click never changes whether it is checked: only setChecked() does.
class TAVORIN_EXPORT KRoundFlatButton : public QPushButton
{
    Q_OBJECT

public:
    explicit KRoundFlatButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    enum StateColor { Normal = 0, Hover = 1, Pressed = 2, Checked = 3 };

    QMap<int, QColor> m_stateColors;
    double m_xRadius = 0.0;
    double m_yRadius = 0.0;
};
