#pragma once

#include <tavorin/Export.h>

#include <QIcon>
#include <QPushButton>

/// A push button that is only a close icon, of a fixed look that does not follow the skin: it shows the hover and the
/// pressed images only while the mouse is over it, and the disabled one whenever it is disabled.
///
/// Its images are compiled into the library, so it needs no resources to be registered first.
class TAVORIN_EXPORT CloseButton : public QPushButton
{
    Q_OBJECT

public:
    /// A button that shows the library's close icons.
    explicit CloseButton(QWidget *parent = nullptr);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hover = false;
    QIcon m_normalIcon;
    QIcon m_hoverIcon;
    QIcon m_pressedIcon;
    QIcon m_disableIcon;
};
