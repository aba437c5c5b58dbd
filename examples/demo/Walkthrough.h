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

    [[nodiscard]] bool hasFailed() const { return m_hasFailed; }

private:
    QDir m_screenshotFolder;
    bool m_hasFailed = false;
};
