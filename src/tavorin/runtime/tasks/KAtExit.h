#pragma once

#include <tavorin/Export.h>

#include <QtGlobal>

#include <functional>
#include <vector>

/// The process's list of clean-up callbacks. The first instance, as a rule a static of the host, holds the list.
/// Without one the static functions do nothing. For one thread at a time.
class TAVORIN_EXPORT KAtExit
{
public:
    KAtExit();
    /// Runs the list and ends it, whichever instance holds it.
    ~KAtExit();

    /// Appends `callback`, or drops it if the list is being run.
    static void registerAtExit(std::function<void()> callback);
    /// Runs and removes every callback, newest first.
    static void processCallbacksNow();

private:
    Q_DISABLE_COPY_MOVE(KAtExit)

    std::vector<std::function<void()>> m_callbacks;
    bool m_processing = false;
};
