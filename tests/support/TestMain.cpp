#include "LeakSuppressions.h"

#include <support/Sandbox.h>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    return tavorin::test::runInSandbox(argv, [&] {
        testing::InitGoogleMock(&argc, argv);
        return RUN_ALL_TESTS();
    });
}

/// AddressSanitizer guesses where the thread-local data of a loaded module lies. Its guess is now and then wrong for
/// a browser engine, and the leak check then crashes. That check finds the data without it.
extern "C" Q_DECL_EXPORT const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

/// Memory that the system's libraries keep until the process ends (lsan.supp).
extern "C" Q_DECL_EXPORT const char *__lsan_default_suppressions()
{
    return kLeakSuppressions;
}
