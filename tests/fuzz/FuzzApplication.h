#pragma once

#include <support/TestApplication.h>

namespace tavorin::fuzz {

/// Makes the application that fonts, images and the library's services need, for targets whose code runs only in
/// one. It lives as long as the process, which libFuzzer ends from within a run.
inline void makeApplication()
{
    if (qApp)
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new test::TestApplication;
}

} // namespace tavorin::fuzz
