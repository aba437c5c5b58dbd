#pragma once

#include <tavorin/liteui/shadow/KLiteShadowBorder.h>

#include <QAbstractButton>
#include <QPointer>

/// The close button of a frameless web widget, drawn with the images under ":/webdlg/img/".
class KxCommonWebDlgCloseButton final : public QAbstractButton
{
    Q_OBJECT

public:
    enum State { Normal = 0, Pressed = 1, Hovered = 2, Disabled = 3 };

    explicit KxCommonWebDlgCloseButton(QWidget *parent);

    /// 36 x 35 at the display's scale.
    [[nodiscard]] QSize sizeHint() const override;
    /// The image for `state`, of the display's density; the normal one for a state that has none.
    [[nodiscard]] static const QPixmap &image(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

/// The drop shadow of a frameless web widget, and the keeper of its close button.
///
/// The button sits in the host's top right corner. It is the host's child, not the shadow's: the shadow window is
/// stacked below its host, and it is hidden where no compositor runs, while the button must show in both cases.
class KxCommonWebShadowBorder final : public KLiteShadowBorder
{
    Q_OBJECT

public:
    KxCommonWebShadowBorder(QWidget *host, bool needResize, int thickness);

    /// The first call makes the button, shows it, places it and has `receiver`'s `slot` hear its clicks. Later calls
    /// answer the same button.
    template<typename Receiver>
    KxCommonWebDlgCloseButton *closeButton(Receiver *receiver, void (Receiver::*slot)())
    {
        if (!m_closeButton) {
            makeCloseButton();
            connect(m_closeButton, &QAbstractButton::clicked, receiver, slot);
        }
        return m_closeButton;
    }
    /// Null until closeButton() has made it.
    [[nodiscard]] KxCommonWebDlgCloseButton *existingCloseButton() const { return m_closeButton; }

protected:
    /// Puts the button into the host's top right corner, above the host's other children.
    virtual void placeCloseButton();

    bool eventFilter(QObject *watched, QEvent *event) override;
    QRect rectFromHost(const QRect &hostGeometry) override;
    bool isNeedHide() const override;

private:
    void makeCloseButton();

    QPointer<KxCommonWebDlgCloseButton> m_closeButton;
};
