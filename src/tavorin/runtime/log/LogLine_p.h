#pragma once

#include <tavorin/Export.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

struct LogRecord
{
    std::wstring_view level;
    std::wstring_view tag;
    std::wstring_view message;
};

/// Turns records into lines of UTF-8: local time, level, thread, tag and message, separated by tabs.
class TAVORIN_AUTOTEST_EXPORT LogLineFormatter
{
public:
    using Time = std::chrono::system_clock::time_point;

    /// The line, with its line feed. It is valid until the next call.
    [[nodiscard]] std::string_view format(const LogRecord &record, Time time, int threadId);

private:
    void appendTime(Time time);
    void appendMessage(std::wstring_view message);

    std::string m_line;
    // Finding the local time costs more than the rest of a line, so it is done once for each second.
    std::optional<std::chrono::sys_seconds> m_second;
    std::string m_secondText;
};

} // namespace tavorin
