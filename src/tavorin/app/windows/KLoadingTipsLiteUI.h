#pragma once

#include <tavorin/Export.h>

#include <QWidget>

class QLabel;
class QMovie;

/// The small dark tip that KDataRecoverMgr shows while it downloads the data-recovery tool: a text, a spinner and a
/// close button, in a frameless window that stays on top. Texts are translated in the context "KLoadingTipsLiteUI".
class TAVORIN_EXPORT KLoadingTipsLiteUI : public QWidget
{
    Q_OBJECT

public:
    /// What the failure text says.
    enum class Failure {
        Network, ///< "Network Error,Load Failed!": the installer did not arrive.
        Unverified, ///< It arrived, or would have, but cannot be shown to be the maker's, so it is not run.
    };

    /// Makes the lite-UI resources ready. The window is top-level whatever `parent` is.
    explicit KLoadingTipsLiteUI(QWidget *parent = nullptr);
    ~KLoadingTipsLiteUI() override;

    /// Replaces the text.
    void setTipsText(const QString &text);
    /// What the failure text says from now on; Network at first.
    void setFailure(Failure failure);

Q_SIGNALS:
    /// The user closed the tip; it is hidden and shows the loading text again.
    void closeTips();

public Q_SLOTS:
    /// Shows the failure text a second from now.
    void onDownloadFailed();
    /// Shows the failure text now.
    void onSetDefaultTextForFailed();
    /// Hides the tip and emits closeTips().
    void onCloseBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The spinner runs only while it can be seen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    /// Chooses the look for whether a compositor runs now.
    void fitToCompositor();

    QLabel *m_textLabel = nullptr;
    QMovie *m_spinner = nullptr;
    Failure m_failure = Failure::Network;
    /// Whether a compositor blends the window, as found when it was last shown or a compositor started or stopped.
    bool m_composited = true;
};
