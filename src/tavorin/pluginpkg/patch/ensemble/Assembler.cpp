#include "Assembler_p.h"

#include <tavorin/pluginpkg/patch/ensemble/ArmBranch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PeRelocations_p.h>

#include <algorithm>
#include <elf.h>
#include <new>
#include <span>

namespace ensemble {

namespace {

using Numbers = std::span<const std::uint32_t>;

std::optional<std::uint32_t> takeFirst(Numbers &numbers)
{
    if (numbers.empty())
        return std::nullopt;
    const std::uint32_t first = numbers.front();
    numbers = numbers.subspan(1);
    return first;
}

std::optional<Rva> takeTarget(Numbers &indexes, const List<Rva> &table)
{
    const auto index = takeFirst(indexes);
    return index && *index < table.size() ? std::optional(table[*index]) : std::nullopt;
}

class Assembler
{
public:
    Assembler(const PackedProgram &program, WriteStream &target)
        : m_program(program)
        , m_target(target)
    {
    }

    bool run()
    {
        return std::ranges::all_of(m_program.operations, [this](std::uint32_t operation) { return execute(operation); })
            && writePendingTables() && m_copyCounts.empty() && m_copyBytes.IsConsumed() && m_absoluteIndexes.empty()
            && m_relativeIndexes.empty();
    }

private:
    bool execute(std::uint32_t operation)
    {
        switch (operation) {
        case OpOrigin:
            return moveToOrigin();
        case OpCopy:
            return copy(takeFirst(m_copyCounts));
        case OpCopyOne:
            return copy(1);
        case OpRel32:
            return writeRelativeAddress();
        case OpAbs32:
            return writeAbsoluteAddress();
        case OpPe32RelocTable:
            return deferTable(m_peTableType, PeRelocationType::HighLow);
        case OpPe32PlusRelocTable:
            return deferTable(m_peTableType, PeRelocationType::Dir64);
        case OpElfRelocTable:
            return deferTable(m_elfTableInfo, R_386_RELATIVE);
        case OpElfArmRelocTable:
            return deferTable(m_elfTableInfo, R_ARM_RELATIVE);
        default:
            return writeArmBranch(std::uint16_t(operation));
        }
    }

    bool moveToOrigin()
    {
        const auto origin = takeFirst(m_origins);
        m_rva = origin.value_or(0);
        return origin.has_value();
    }

    bool copy(std::optional<std::uint32_t> count)
    {
        const auto bytes = count ? m_copyBytes.Read(*count) : std::nullopt;
        return bytes && write(*bytes);
    }

    bool writeRelativeAddress()
    {
        const auto target = takeTarget(m_relativeIndexes, m_program.relativeRvas);
        return target && writeNumber(*target - (m_rva + kAddressSize));
    }

    bool writeAbsoluteAddress()
    {
        const auto target = takeTarget(m_absoluteIndexes, m_program.absoluteRvas);
        m_relocations.push_back(m_rva);
        return target && writeNumber(m_program.imageBase + *target);
    }

    bool writeArmBranch(std::uint16_t operation)
    {
        const auto target = takeTarget(m_relativeIndexes, m_program.relativeRvas);
        const auto instruction = target ? encodeArmBranch({operation, *target - m_rva}) : std::nullopt;
        if (!instruction)
            return false;
        return armBranchSize(operation) == kArmHalfwordSize ? writeNumber(std::uint16_t(*instruction))
                                                            : writeNumber(*instruction);
    }

    /// A table lists all absolute addresses, so it is only known at the end. What follows it waits until then.
    template<typename T>
    bool deferTable(std::optional<T> &pending, std::type_identity_t<T> type)
    {
        if (pending)
            return false;
        pending = type;
        m_output = &m_afterTable;
        return true;
    }

    bool writePendingTables()
    {
        std::ranges::sort(m_relocations);
        if (m_peTableType
            && !(writePeRelocations(m_relocations, *m_peTableType, m_target) && m_target.Append(m_afterTable)))
            return false;
        const auto writeElfEntry = [this](Rva rva) {
            return m_target.WriteLittleEndian(rva) && m_target.WriteLittleEndian(*m_elfTableInfo);
        };
        return !m_elfTableInfo || (std::ranges::all_of(m_relocations, writeElfEntry) && m_target.Append(m_afterTable));
    }

    bool write(Bytes bytes)
    {
        m_rva += Rva(bytes.size());
        return m_output->Write(bytes);
    }

    template<typename T>
    bool writeNumber(T value)
    {
        m_rva += sizeof(T);
        return m_output->WriteLittleEndian(value);
    }

    const PackedProgram &m_program;
    Numbers m_origins{m_program.origins};
    Numbers m_copyCounts{m_program.copyCounts};
    ReadStream m_copyBytes{m_program.copyBytes};
    Numbers m_relativeIndexes{m_program.relativeIndexes};
    Numbers m_absoluteIndexes{m_program.absoluteIndexes};

    WriteStream &m_target;
    WriteStream m_afterTable;
    WriteStream *m_output = &m_target;
    Rva m_rva = 0;
    List<Rva> m_relocations;
    std::optional<PeRelocationType> m_peTableType;
    std::optional<std::uint32_t> m_elfTableInfo;
};

} // namespace

bool Assemble(const PackedProgram &program, WriteStream &target)
try {
    return Assembler(program, target).run();
} catch (const std::bad_alloc &) {
    return false;
}

} // namespace ensemble
