#pragma once

#include <tavorin/Export.h>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace tavorin::filedialog {

/// How long a frame of an animated image stays: its delay, or 100 ms for a delay below 5 ms (many images say 0).
[[nodiscard]] TAVORIN_EXPORT int frameInterval(int delayMs);

} // namespace tavorin::filedialog

/// A small borderless wait indicator: an animated GIF over a background image, a line of text beside it and a
/// "Cancel" area at the bottom right. While it plays, its owner is disabled; Cancel, Esc, the auto-stop time and stop()
/// hide it and enable the owner again. Dragging it anywhere else moves it.
///
/// The frames are read once, and a timer on the window's thread shows each for its delay (see
/// tavorin::filedialog::frameInterval()), from the first to the last and round again.
class TAVORIN_EXPORT KImagePlayDlg : public QWidget
{
    Q_OBJECT

public:
    /// What play() answers.
    enum PlayResult : int {
        Playing = 1,
        NotCreated = 2,
    };

    /// A window of its own: a parent must not be the owner, which play() disables.
    explicit KImagePlayDlg(QWidget *parent = nullptr);
    ~KImagePlayDlg() override;

    /// Creates the window on first use (see create()), disables `owner`, shows the window in `target` (global
    /// coordinates: centred in it, or at its top left) with the focus, and plays the animation on.
    int play(const QString &gifPath, const QString &backgroundPath, const QString &text, const QRect &target,
             bool centre, QWidget *owner, bool smallFont, bool scaled, double scale);
    /// Loads both images and sizes the window as the background, times `scale` when `scaled`. True at once when it
    /// was created before; false, keeping nothing, when an image does not load. The font is "Default Font" of 11 or
    /// "Microsoft Yahei" of 15 points, scaled when `scaled`.
    bool create(const QString &gifPath, const QString &backgroundPath, const QString &text, const QRect &target,
                bool centre, QWidget *owner, bool smallFont, bool scaled, double scale);
    /// Plays from the current frame on. False before create().
    bool startAnimation();
    /// Pauses the animation, enables the owner and hides the window.
    void stop();
    /// With `notify`, a close by the user (Cancel or Esc) also emits closedByUser().
    void setNotifyOwner(bool notify);
    /// Stops after `ms` milliseconds.
    void setAutoStop(int ms);

    /// Whether the animation runs.
    [[nodiscard]] bool isPlaying() const { return m_frameTimer.isActive(); }
    /// The frame shown, from 0.
    [[nodiscard]] int currentFrame() const { return m_frame; }
    /// The delays of the frames in milliseconds, as the image reader gives them.
    [[nodiscard]] const std::vector<int> &frameDelays() const { return m_delays; }
    /// Where a click cancels, in the window's coordinates.
    [[nodiscard]] QRect cancelRect() const;

Q_SIGNALS:
    /// The user closed the window, with the notify flag set.
    void closedByUser();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showFrame(int index);
    void nextFrame();
    void place();
    void closeByUser();
    [[nodiscard]] double scale() const { return m_scaled ? m_scale : 1.0; }
    [[nodiscard]] QSize scaledSize(const QImage &image) const;

    std::vector<QImage> m_frames;
    std::vector<int> m_delays;
    QImage m_background;
    QFont m_font;
    QString m_text;
    QRect m_target;
    QPointer<QWidget> m_owner;
    QTimer m_frameTimer;
    QTimer m_autoStopTimer;
    QPoint m_dragOffset;
    double m_scale = 1.0;
    int m_frame = 0;
    bool m_created = false;
    bool m_centre = true;
    bool m_notifyOwner = false;
    bool m_scaled = false;
    bool m_dragging = false;
};
