/*
 * Turns the files info of a header into the list of entries. readFilesInfo() cuts each record out
 * by its stated size, readColumn() stores it as a column, and assemble() joins the columns row by
 * row once the last record is in. A record gets its own reader, so its failure has to be handed on
 * to the outer one, whose state tells the caller whether the result counts.
 */
#include "HeaderParser_p.h"

#include <algorithm>

namespace tavorin::sevenz {

namespace {

/// The records of a files info: one column each of the table of entries. An absent record is an empty column.
struct Columns
{
    std::vector<bool> withoutData;
    std::size_t withoutDataCount = 0;
    std::vector<bool> emptyFiles; ///< Has a row only for each entry without data.
    std::vector<std::u16string> names;
    std::vector<std::optional<std::uint32_t>> attributes;
};

// A row past the end counts as unset, so an absent column needs no special case.
bool isSet(const std::vector<bool> &bits, std::size_t index)
{
    return index < bits.size() && bits[index];
}

std::vector<std::u16string> readNames(HeaderReader &record, std::size_t count)
{
    record.requireInline();
    std::vector<std::u16string> names;
    std::u16string name;
    // After a failure each name would read as empty, so ok() ends the loop early.
    while (names.size() < count && record.ok()) {
        for (name.clear(); const char16_t unit = record.codeUnit();)
            name.push_back(unit);
        names.push_back(name);
    }
    record.require(record.atEnd(), K7zResult::ArchiveError);
    return names;
}

void readColumn(Record kind, HeaderReader &record, std::size_t count, Columns &columns)
{
    switch (kind) {
    case Record::EmptyStream:
        // The count sizes the EmptyFile column, so this record has to come before that one.
        columns.withoutData = record.bits(count);
        columns.withoutDataCount = std::ranges::count(columns.withoutData, true);
        break;
    case Record::EmptyFile:
        columns.emptyFiles = record.bits(columns.withoutDataCount);
        break;
    case Record::Name:
        columns.names = readNames(record, count);
        break;
    case Record::ModificationTime: { // Checked like the others, but times are not applied to extracted files.
        const std::vector<bool> defined = record.definedBits(count);
        record.requireInline();
        record.bytes(std::ranges::count(defined, true) * sizeof(std::uint64_t));
        break;
    }
    case Record::Attributes: {
        const std::vector<bool> defined = record.definedBits(count);
        record.requireInline();
        columns.attributes = record.words(defined);
        break;
    }
    default:
        break;
    }
}

// With withoutData 0,1,0,1 and emptyFiles 1,0, entry 1 is an empty file, entry 3 a folder, and
// entries 0 and 2 take the next two sub-streams.
std::vector<K7zEntry> assemble(HeaderReader &reader, Columns columns, const std::vector<K7zFolder> &folders)
{
    std::vector<K7zEntry> entries(columns.names.size());
    std::size_t emptyIndex = 0;
    std::uint32_t block = 0;
    std::size_t subStream = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        K7zEntry &entry = entries[i];
        entry.name = std::move(columns.names[i]);
        if (!columns.attributes.empty())
            entry.attributes = columns.attributes[i];
        if (isSet(columns.withoutData, i)) {
            entry.isFolder = !isSet(columns.emptyFiles, emptyIndex++);
            continue;
        }
        // A loop, since a folder may have no sub-streams: with 2, 0 and 1 of them, the third entry
        // with data lands in block 2.
        for (; block < folders.size() && subStream == folders[block].subStreams.size(); ++block)
            subStream = 0;
        if (!reader.require(block < folders.size(), K7zResult::ArchiveError))
            return {};
        entry.block = block;
        entry.data = folders[block].subStreams[subStream++];
    }
    return entries;
}

} // namespace

std::vector<K7zEntry> readFilesInfo(HeaderReader &reader, const std::vector<K7zFolder> &folders)
{
    const std::size_t count = reader.itemCount();
    Columns columns;
    for (Record kind = reader.record(); kind != Record::End; kind = reader.record()) {
        // The outer reader moves past the whole record here, so a kind that readColumn() ignores
        // does no harm.
        HeaderReader record(reader.bytes(reader.number()));
        readColumn(kind, record, count, columns);
        reader.require(record.ok(), record.result());
    }
    // assemble() takes its row count from the names, so they must cover every entry.
    if (!reader.require(columns.names.size() == count, K7zResult::ArchiveError))
        return {};
    return assemble(reader, std::move(columns), folders);
}

} // namespace tavorin::sevenz
