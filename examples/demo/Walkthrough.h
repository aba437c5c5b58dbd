#pragma once

#include <QDir>

#include <functional>

class QWidget;

/// The unattended run: it prints each step with its outcome, and keeps screenshots.
class Walkthrough
{
public:
    explicit Walkthrough(const QString &screenshotFolder);

    /// A step that has worked if `succeeded`. Answers that.
    bool expect(const QString &step, bool succeeded);

    /// A step that has worked once `condition` holds. Events are processed meanwhile.
    bool await(const QString &step, const std::function<bool()> &condition);

    /// Saves the window of `widget` as "<name>-<language>.png", with "-144dpi" or the like before ".png" on a display
    /// that is not at 96 dpi, and then "-composited" while a compositor runs.
    void screenshot(const QString &name, QWidget *widget);
    /// Saves what the screen shows of the window of `widget` and a margin round it, as screenshot() names it: unlike
    /// the window's own picture, it shows how the desktop blends its translucent pixels.
    void screenshotOnScreen(const QString &name, QWidget *widget);

    [[nodiscard]] bool hasFailed() const { return m_hasFailed; }

private:
    void save(const QString &name, const QPixmap &picture);

    QDir m_screenshotFolder;
    bool m_hasFailed = false;
};
