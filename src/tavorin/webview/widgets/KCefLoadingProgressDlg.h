#pragma once

#include <tavorin/Export.h>

#include <QDialog>
#include <QPointer>

#include <memory>

namespace tavorin::liteui {
class WindowDrag;
}

class KCefLoadingProgressDlgBase;
class KLiteShadowBorder;
class KLiteStyle;
class KxCefPluginState;
class QPropertyAnimation;

/// The modal dialog that waits for the CEF modules: a round bar that moves on its own until download progress
/// arrives, accepted 1.5 seconds after the modules are ready. When their plug-ins fail, or three minutes pass, it
/// shows an error with a reload button. Closing it before the modules are ready rejects it. For the GUI thread.
///
///     KCefLoadingProgressDlg dialog(window);
///     if (dialog.exec() == QDialog::Accepted)
///         showPageInCef();
class TAVORIN_EXPORT KCefLoadingProgressDlg : public QDialog
{
    Q_OBJECT

public:
    /// A dialog that shows nothing before it is shown.
    explicit KCefLoadingProgressDlg(QWidget *parent = nullptr);
    ~KCefLoadingProgressDlg() override;

private Q_SLOTS:
    void onReloadBtnClicked();
    void onPluginLoadingProgress(long long total, long long done);
    void onPluginLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initPluginState();
    void startFakeAnime();
    void startTrueAnime(int target);
    void finishLoading();

    KCefLoadingProgressDlgBase *m_content;
    QPointer<KxCefPluginState> m_pluginState;
    QPropertyAnimation *m_animation;
    bool m_done = false;
    KLiteStyle *m_style;
    KLiteShadowBorder *m_shadow;
    std::unique_ptr<tavorin::liteui::WindowDrag> m_drag;
};
