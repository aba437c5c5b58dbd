#pragma once

#include <tavorin/runtime/log/LogBuffer_p.h>
#include <tavorin/runtime/log/LogFiles_p.h>
#include <tavorin/runtime/log/LogLine_p.h>
#include <tavorin/runtime/log/LogWriter_p.h>

#include <mutex>
#include <optional>
#include <string>

/// Stores the records that passed the constraint, and saves them at quit. One for the process; safe on any thread.
class KLogCore
{
public:
    /// Reads and creates nothing: that waits for the first record.
    explicit KLogCore(std::string logName);

    void write(const tavorin::LogRecord &record);

    /// Finishes the daily file and writes the snapshot, once. Later records still enter the buffer.
    void quit();

private:
    void setUp();
    void append(const tavorin::LogRecord &record);

    const std::string m_logName;

    std::mutex m_mutex;
    tavorin::LogLineFormatter m_formatter;
    std::optional<tavorin::LogFiles> m_files; ///< Empty until the set-up.
    std::optional<tavorin::LogBuffer> m_buffer;
    std::optional<tavorin::LogWriter> m_writer; ///< Empty unless daily files are wanted.
    bool m_storesRecords = false;
    bool m_hasRecords = false;
    bool m_hasQuit = false;
};
