#include "BinaryPatchWriter.h"

#include <tavorin/platform/ByteWriter.h>

#include <bzlib.h>

namespace tavorin::test {
namespace {

QByteArray toByteArray(Bytes bytes)
{
    return {asChars(bytes).data(), static_cast<int>(bytes.size())};
}

void writeNumber(ByteWriter &writer, std::int64_t number)
{
    constexpr std::uint64_t kSignBit = 1ULL << 63;
    writer.write<std::uint64_t>(number < 0 ? kSignBit | -number : number);
}

} // namespace

QByteArray BinaryPatch::compress(Bytes bytes)
{
    constexpr int kBlockUnit = 100'000;
    constexpr int kMostBlockUnits = 9;
    constexpr int kMostOverhead = 600;

    QByteArray input = toByteArray(bytes);
    QByteArray output(input.size() + input.size() / 100 + kMostOverhead, Qt::Uninitialized);
    unsigned size = output.size();
    // Both sides allocate for a whole block, which would be most of the time that a small patch takes.
    const int blockUnits = std::min(input.size() / kBlockUnit + 1, kMostBlockUnits);
    if (BZ2_bzBuffToBuffCompress(output.data(), &size, input.data(), input.size(), blockUnits, 0, 0) != BZ_OK)
        qFatal("bzip2 failed");
    return output.left(size);
}

BinaryPatch BinaryPatch::make(const QByteArray &oldFile, const QByteArray &newFile)
{
    const Difference difference = diff(asBytes(oldFile), asBytes(newFile));
    ByteWriter control;
    for (const DiffStep &step : difference.steps) {
        writeNumber(control, step.copyCount);
        writeNumber(control, step.extraCount);
        writeNumber(control, step.seek);
    }
    return {compress(control.bytes()), compress(difference.differenceBytes), compress(difference.extraBytes),
            newFile.size()};
}

QByteArray BinaryPatch::serialized() const
{
    ByteWriter sizes;
    writeNumber(sizes, control.size());
    writeNumber(sizes, difference.size());
    writeNumber(sizes, newSize);
    return "BSDIFF40" + toByteArray(sizes.bytes()) + control + difference + extra;
}

} // namespace tavorin::test
