#pragma once

#include <tavorin/app/windows/KAppLoadingWidget.h>

#include <QPointer>

class KAppObj;

/// Follows the load of one app: it shows on the first turn of the event loop and again on each progress report while
/// hidden, and closes when the load ends; once closed, it stays so. Cancel cancels the load and closes. It can be
/// dragged by any point, and deletes itself when closed, so its creator keeps no pointer to free.
///
///     new KAppLoadingWindow(parent, app);
///     app->load(KAppObj::Manual, false);
class TAVORIN_EXPORT KAppLoadingWindow : public KAppLoadingWidget
{
    Q_OBJECT

public:
    /// `app` may be null: the title is then empty, and only Cancel closes the window. It is not owned, and may be
    /// deleted at any time.
    KAppLoadingWindow(QWidget *parent, KAppObj *app);
    ~KAppLoadingWindow() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected Q_SLOTS:
    /// `fraction` runs from 0 to 1; the bar and the text show the whole percent below it.
    void onProgressUpdate(double fraction);
    /// Cancels the load and closes.
    void onCancelBtnClicked();
    /// The load has ended: the window closes.
    ///@{
    void onLoadSuccess();
    void onLoadFailed();
    ///@}

protected:
    /// Follows the app's load.
    void connectSignals();

private:
    QPointer<KAppObj> m_app;
    bool m_dragging = false;
    QPoint m_dragStart;
    bool m_closed = false;
};
