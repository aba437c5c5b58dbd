#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QPointer>

#include <memory>

class CloseButton;
class KLiteShadowBorder;
class KLiteStyle;
class QLabel;
class QPushButton;
class QWindow;

namespace tavorin::platform {
class InputCover;
}

/// The notice that a feature is not usable yet: it is still being downloaded and installed, or it waits for a restart.
/// A fixed look, not the skin's: a white body with a soft shadow round it, one message, a close button and "Ok", which
/// accepts; the close button and Escape reject. Run it with exec(); the caller deletes it. GUI thread only.
class TAVORIN_EXPORT UpdateFullPacketMsgBox : public QDialog
{
    Q_OBJECT

public:
    /// Says at first that the feature is being downloaded and installed.
    explicit UpdateFullPacketMsgBox(QWidget *parent = nullptr);
    ~UpdateFullPacketMsgBox() override;

    /// Replaces the message; adjustSize() then fits the box to it.
    void setMessage(const QString &message);

    /// A window, of this program or of another, that the box belongs to although it has no Qt parent. While the box
    /// shows, that window takes no input; it is the owner of the box's window when the box has no Qt parent. 0 for
    /// none, as at first.
    void setNativeParent(WId window);

public Q_SLOTS:
    /// Every way of closing passes here, and frees the native parent again.
    void done(int result) override;
    /// The close button rejects the box, the OK button accepts it.
    ///@{
    void onCloseBtnClicked();
    void onOkBtnClicked();
    ///@}

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUi();
    void blockNativeParent();
    void freeNativeParent();

    QWidget *m_titleBar = nullptr;
    QLabel *m_msgLabel = nullptr;
    CloseButton *m_closeBtn = nullptr;
    QPushButton *m_okBtn = nullptr;
    /// The shadow's painter. The shadow is a child, yet it must go first: see the destructor.
    std::unique_ptr<KLiteStyle> m_style;
    KLiteShadowBorder *m_shadowBorder = nullptr;
    WId m_nativeParent = 0;
    std::unique_ptr<QWindow> m_foreignOwner;
    QPointer<QWidget> m_disabledWindow;
    std::unique_ptr<tavorin::platform::InputCover> m_cover;
};
