#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/log/LogFiles_p.h>

#include <memory>
#include <string_view>
#include <thread>

namespace tavorin {

/// Appends blocks of log lines to the daily file, on a thread that starts with the first block.
/// The caller serialises its calls.
class TAVORIN_AUTOTEST_EXPORT LogWriter
{
public:
    /// The thread begins by deleting all day folders but the newest `daysKept`.
    LogWriter(LogFiles files, int daysKept);
    ~LogWriter();

    /// Queues a copy of the block. When the disk has fallen several blocks behind, this waits for it, and after two
    /// seconds gives the block up.
    void submit(std::string_view block);

    /// Queues a last block and waits at most two seconds for the thread to write everything. Later blocks are dropped.
    void finish(std::string_view lastBlock);

private:
    struct State;

    void enqueue(std::string_view block);

    // Shared with the thread, which is abandoned when it does not end in time.
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace tavorin
