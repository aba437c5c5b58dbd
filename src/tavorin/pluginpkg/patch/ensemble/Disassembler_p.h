#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>

#include <algorithm>
#include <string_view>

namespace ensemble {

/// Turns one format of executable into an ImageProgram. The element's bytes must outlive both.
class TAVORIN_AUTOTEST_EXPORT Disassembler
{
public:
    virtual ~Disassembler() = default;

    [[nodiscard]] virtual ExecutableKind Kind() const = 0;

    /// Whether the element is of this kind.
    [[nodiscard]] virtual bool ParseHeader() = 0;

    /// Fails unless ParseHeader() has succeeded.
    [[nodiscard]] bool Disassemble(ImageProgram &program)
    {
        if (!m_failureReason.empty() || !emitProgram(program))
            return false;
        program.AssignLabelIndexes();
        return true;
    }

    [[nodiscard]] std::string_view failureReason() const { return m_failureReason; }

    /// After ParseHeader(): the length of the executable, without whatever has been appended to it.
    [[nodiscard]] std::size_t length() const { return m_length; }

protected:
    explicit Disassembler(Bytes element)
        : m_element(element)
        , m_length(element.size())
    {
    }

    virtual bool emitProgram(ImageProgram &program) = 0;

    bool Fail(std::string_view reason)
    {
        m_failureReason = reason;
        return false;
    }

    bool Succeed()
    {
        m_failureReason = {};
        return true;
    }

    void ClampLength(std::uint64_t length) { m_length = std::min<std::uint64_t>(m_length, length); }

    /// All of it, whatever length() says.
    Bytes element() const { return m_element; }

private:
    Bytes m_element;
    std::size_t m_length;
    std::string_view m_failureReason = "uninitialized";
};

} // namespace ensemble
