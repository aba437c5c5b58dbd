#pragma once

#include <support/ChildProcess.h>
#include <support/Test.h>

namespace tavorin::test {

/// A display of the test's own, for a test that starts a compositor or changes what the root window announces, which
/// would disturb the tests that share the display. Make it before the application.
class OwnDisplay
{
public:
    // Without -noreset the server starts afresh whenever its last client leaves, and a client that connects meanwhile,
    // such as a window manager that starts beside a probe of it, is turned away.
    /// @p screens X screens of the same size, each a desktop of its own.
    explicit OwnDisplay(int screens = 1)
        : m_server("Xvfb", serverArguments(screens))
    {
        const QByteArray number = m_server.nextLine();
        EXPECT_FALSE(number.isEmpty()) << "Xvfb did not start";
        qputenv("DISPLAY", ":" + number);
    }

private:
    static QStringList serverArguments(int screens)
    {
        QStringList arguments = {"-displayfd", "1", "-nolisten", "tcp", "-noreset"};
        for (int screen = 0; screen < screens; ++screen)
            arguments << "-screen" << QString::number(screen) << "1024x768x24";
        return arguments;
    }

    ChildProcess m_server;
};

/// openbox on the current display, managing windows once made. Its check window on the root says too little: openbox
/// sets it early in its start, and a window mapped before it listens for windows is never managed, so it never shows.
/// openbox runs its start-up command once it listens.
class WindowManager
{
public:
    WindowManager()
        : m_process("openbox", {"--startup", QStringLiteral("echo %1").arg(QLatin1String(kReady))})
    {
        // Its own messages come on the same output.
        QByteArray line;
        do
            line = m_process.nextLine();
        while (!line.isEmpty() && line != kReady);
        EXPECT_EQ(line, kReady) << "openbox did not start";
    }

private:
    static constexpr char kReady[] = "ready";

    ChildProcess m_process;
};

} // namespace tavorin::test
