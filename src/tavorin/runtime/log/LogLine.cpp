#include "LogLine_p.h"

#include <tavorin/platform/Unicode.h>

#include <array>
#include <ctime>

namespace tavorin {
namespace {

constexpr std::size_t kLongestMessage = 1000;
constexpr std::size_t kMillisecondDigits = 3;

std::string localTimeText(std::chrono::sys_seconds second)
{
    const std::time_t time = std::chrono::system_clock::to_time_t(second);
    std::tm local = {};
    ::localtime_r(&time, &local);
    std::array<char, sizeof("YYYY-MM-DD hh:mm:ss.")> text;
    return {text.data(), std::strftime(text.data(), text.size(), "%F %T.", &local)};
}

} // namespace

std::string_view LogLineFormatter::format(const LogRecord &record, Time time, int threadId)
{
    m_line.clear();
    appendTime(time);
    m_line += '\t';
    platform::appendUtf8(m_line, record.level);
    m_line += '\t';
    m_line += std::to_string(threadId);
    m_line += '\t';
    platform::appendUtf8(m_line, record.tag);
    m_line += '\t';
    appendMessage(record.message);
    m_line += '\n';
    return m_line;
}

void LogLineFormatter::appendTime(Time time)
{
    using namespace std::chrono;
    const sys_seconds second = floor<seconds>(time);
    if (second != m_second) {
        m_second = second;
        m_secondText = localTimeText(second);
    }
    const std::string fraction = std::to_string(floor<milliseconds>(time - second).count());
    m_line.append(m_secondText).append(kMillisecondDigits - fraction.size(), '0').append(fraction);
}

void LogLineFormatter::appendMessage(std::wstring_view message)
{
    if (message.size() <= kLongestMessage) {
        platform::appendUtf8(m_line, message);
        return;
    }
    // The length stands behind the text and not in the note. Tools that parse logs know this form.
    m_line += "(str was cut, total len: )";
    platform::appendUtf8(m_line, message.substr(0, kLongestMessage));
    m_line += std::to_string(message.size());
    m_line += ')';
}

} // namespace tavorin
