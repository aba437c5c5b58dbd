#pragma once

#include <tavorin/platform/File.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace perftool {

/// Writes a line for each begin and end of a scope, from any thread. Tabs separate its fields: nanoseconds since the
/// start, thread, "begin" or "end", kind, name and detail.
class Recorder
{
public:
    using Clock = std::chrono::steady_clock;
    using TextId = unsigned short;
    enum class Edge { Begin, End };

    /// The id of the empty text, and of every new text once the table is full.
    static constexpr TextId kNoText = 0;

    void start();
    /// Writes what is pending. Nothing is recorded until the next start(), which continues the same file.
    void stop();

    /// Ids outlive stop(), since callers keep them in static variables.
    [[nodiscard]] TextId idOf(const char *text);
    void record(Edge edge, unsigned short kind, TextId name, TextId detail);

    /// Empty when the file could not be made.
    [[nodiscard]] std::filesystem::path path() const;
    [[nodiscard]] Clock::time_point startTime() const;

private:
    [[nodiscard]] const std::string &textOf(TextId id) const;
    void flush();

    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts = {""};
    std::unordered_map<std::string, TextId> m_ids = {{"", kNoText}};
    std::filesystem::path m_path;
    Clock::time_point m_startTime;
    std::optional<tavorin::platform::File> m_file;
    std::string m_pending;
};

} // namespace perftool
