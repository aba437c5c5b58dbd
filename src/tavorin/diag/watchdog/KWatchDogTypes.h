#pragma once

#include <QtGlobal>

/// The 32-bit unsigned number in which the watchdog's interfaces carry process ids, thread ids and counts. Qt knows it
/// under the name "DWORD", so queued signals and calls by name may use it. Thread ids are the system's (gettid); a
/// process's main thread has the process's id.
using DWORD = quint32;
