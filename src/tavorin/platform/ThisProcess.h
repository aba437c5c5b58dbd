#pragma once

#include <tavorin/Export.h>

#include <QStringList>

/// What the running process knows about itself, with or without an application object.
namespace tavorin::platform {

/// The program and its arguments as the process was started, with those that Qt takes for itself.
[[nodiscard]] TAVORIN_EXPORT QStringList startArguments();

/// The number by which debuggers and process viewers know the calling thread.
[[nodiscard]] TAVORIN_EXPORT int currentThreadId();

/// Whether a debugger or another tracer is attached to the process now.
[[nodiscard]] TAVORIN_EXPORT bool isDebuggerAttached();

} // namespace tavorin::platform
