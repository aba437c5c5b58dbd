#pragma once

#include <tavorin/Export.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace tavorin {

/// The memory that holds a process's log lines, laid out so that a tool can read it from outside or from a snapshot:
/// a header, the key area, which keeps its oldest lines, and the ordinary area, which restarts when it is full.
class TAVORIN_AUTOTEST_EXPORT LogBuffer
{
public:
    /// Empty when there is no memory for it.
    [[nodiscard]] static std::optional<LogBuffer> create();

    /// Stores as much of the line as there is room for.
    void appendKey(std::string_view line);

    /// Whether appendOrdinary() would restart the area for this line.
    [[nodiscard]] bool wouldRestart(std::string_view line) const;
    /// A line longer than the whole area is cut, but keeps its line feed.
    void appendOrdinary(std::string_view line);

    /// What the ordinary area received since it last restarted.
    [[nodiscard]] std::string_view ordinaryLines() const;
    [[nodiscard]] std::string_view bytes() const;

private:
    using Memory = std::unique_ptr<char, decltype(&std::free)>;

    explicit LogBuffer(Memory memory);
    void put(std::size_t offset, std::string_view bytes);
    void putNumber(std::size_t offset, std::size_t number);

    Memory m_memory;
    std::size_t m_keyPosition;
    std::size_t m_ordinaryPosition;
};

} // namespace tavorin
