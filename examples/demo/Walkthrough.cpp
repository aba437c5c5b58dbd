/*
 * Carries out the steps of an unattended run, and prints a line for each. Checks, waits and
 * pictures all end in expect(), which remembers a failure for the whole run. Waiting is done in a
 * nested event loop, so the window goes on working meanwhile.
 */
#include "Walkthrough.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/platform/Compositor.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 60s;
constexpr auto kPollInterval = 10ms;
constexpr int kBaseDpi = 96;
constexpr auto kCompositorDelay = 200ms;
constexpr QMargins kScreenMargins(24, 24, 24, 24);

void processEventsFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

Walkthrough::Walkthrough(const QString &screenshotFolder)
    : m_screenshotFolder(screenshotFolder)
{
    m_screenshotFolder.mkpath(".");
}

bool Walkthrough::expect(const QString &step, bool succeeded)
{
    QTextStream(stdout) << (succeeded ? "ok      " : "FAILED  ") << step << Qt::endl;
    // Once set it stays set: a later success does not undo a failure.
    m_hasFailed |= !succeeded;
    return succeeded;
}

bool Walkthrough::await(const QString &step, const std::function<bool()> &condition)
{
    // The condition is tried before the first wait, so one that already holds costs no time. After
    // that it is tried about every 10 ms, for up to 60 s.
    for (const QDeadlineTimer deadline(kPatience); !deadline.hasExpired(); processEventsFor(kPollInterval)) {
        if (condition())
            return expect(step, true);
    }
    return expect(step, false);
}

void Walkthrough::screenshot(const QString &name, QWidget *widget)
{
    // Layouts settle through posted events.
    processEventsFor(kPollInterval);
    // Renders the whole window that the widget is in, without reading the screen.
    save(name, widget->window()->grab());
}

void Walkthrough::screenshotOnScreen(const QString &name, QWidget *widget)
{
    // A compositor paints the screen a moment after the window has painted itself.
    processEventsFor(kCompositorDelay);
    QWidget *window = widget->window();
    // Takes in what surrounds the window: a frame of 1000 by 620 gives an area of 1048 by 668.
    const QRect area = window->frameGeometry().marginsAdded(kScreenMargins);
    save(name, window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()));
}

void Walkthrough::save(const QString &name, const QPixmap &picture)
{
    // The name tells the conditions apart, so runs under different ones do not overwrite each
    // other's pictures. At a scale of 1.25 the part "-120dpi" is added; at 1 there is none.
    QString file = name + u'-' + zrt::i18n::language();
    if (KLiteStyle::dpi() != 1)
        file += QStringLiteral("-%1dpi").arg(qRound(KLiteStyle::dpi() * kBaseDpi));
    if (tavorin::platform::hasCompositor())
        file += QStringLiteral("-composited");
    file += QStringLiteral(".png");
    // A picture that cannot be written counts as a failed step.
    expect("screenshot " + file, picture.save(m_screenshotFolder.filePath(file)));
}
