#pragma once

#include <tavorin/app/KCoreApplication.h>

namespace tavorin::test {

/// The application object for a test: a local variable, or a member of a fixture. Derive from it to override a hook.
/// Configuration that the library reads once must be written before it is made.
class TestApplication : public KCoreApplication
{
public:
    static constexpr char kProductName[] = "QPX Office";
    static constexpr char kProductVersion[] = "11.1.0.1000";

    /// Under one of the suite's names, such as the default, start-up lasts until the test ends it with
    /// `getThreadTiming()->notifyThreadTiming()`.
    explicit TestApplication(const QString &appName = QStringLiteral("qpx"));

    /// Enters the event loop and leaves it at once, so that the services get aboutToQuit() as in a real host.
    static void runAndQuit();
};

} // namespace tavorin::test
