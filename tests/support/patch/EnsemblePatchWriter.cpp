#include "EnsemblePatchWriter.h"

#include <support/patch/Differ.h>
#include <tavorin/pluginpkg/patch/ensemble/Detection_p.h>
#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/InnerPatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>

#include <new>

namespace tavorin::test {

namespace {

using namespace ensemble;

/// Streams fail only for want of room.
void written(bool success)
{
    if (!success)
        throw std::bad_alloc();
}

void writeNumber(WriteStream &stream, std::size_t number)
{
    written(stream.WriteVarint32(std::uint32_t(number)));
}

ByteVector contentOf(const WriteStream &stream)
{
    return {stream.bytes().begin(), stream.bytes().end()};
}

ByteVector serialize(WriteStreamSet &streams, WriteStream &&header = {})
{
    written(streams.Serialize(header));
    return contentOf(header);
}

bool addTransformed(Bytes executable, WriteStreamSet &elements)
{
    WriteStreamSet element;
    return PatcherX86_32(executable).Transform({}, element) == StatusOk && elements.WriteNestedSet(element);
}

/// What the applier will assemble. That is not always the new element itself, so the last correction starts from this.
bool appendAssembled(Bytes serializedElements, std::size_t count, WriteStream &target)
{
    auto elements = ReadStreamSet::Parse(serializedElements).value();
    for (std::size_t i = 0; i < count; ++i) {
        auto element = elements.ReadNestedSet().value();
        if (PatcherX86_32::Reassemble(element, target) != StatusOk)
            return false;
    }
    return true;
}

ByteVector describe(Bytes oldFile, const std::vector<PatchElement> &elements)
{
    WriteStream descriptions;
    writeNumber(descriptions, elements.size());
    for (const PatchElement &element : elements) {
        const auto kind = DetectDisassembler(oldFile.subspan(element.oldOffset, element.oldLength))->Kind();
        writeNumber(descriptions, std::size_t(kind));
    }
    for (const PatchElement &element : elements) {
        writeNumber(descriptions, element.oldOffset);
        writeNumber(descriptions, element.oldLength);
    }
    return contentOf(descriptions);
}

} // namespace

ByteVector makeInnerPatch(Bytes source, Bytes target)
{
    const Difference difference = diff(source, target);
    WriteStreamSet streams;
    for (const DiffStep &step : difference.steps) {
        writeNumber(streams.Stream(CopyCountStream), step.copyCount);
        writeNumber(streams.Stream(ExtraCountStream), step.extraCount);
        writeNumber(streams.Stream(SeekStream), std::size_t(step.seek < 0 ? ~step.seek * 2 + 1 : step.seek * 2));
    }
    std::size_t zeroRun = 0;
    for (const std::uint8_t byte : difference.differenceBytes) {
        if (byte == 0) {
            ++zeroRun;
            continue;
        }
        writeNumber(streams.Stream(ZeroRunStream), zeroRun);
        written(streams.Stream(DifferenceStream).WriteLittleEndian(byte));
        zeroRun = 0;
    }
    writeNumber(streams.Stream(ZeroRunStream), zeroRun);
    written(streams.Stream(ExtraStream).Write(difference.extraBytes));

    WriteStream header;
    written(header.Write(kInnerPatchTag));
    writeNumber(header, source.size());
    writeNumber(header, checksumOf(source));
    writeNumber(header, target.size());
    return serialize(streams, std::move(header));
}

std::optional<EnsemblePatch> EnsemblePatch::make(Bytes oldFile, Bytes newFile,
                                                 const std::vector<PatchElement> &elements)
{
    WriteStreamSet parameterSets;
    WriteStreamSet oldElementSets;
    WriteStreamSet newElementSets;
    for (const PatchElement &element : elements) {
        WriteStreamSet noParameters;
        written(parameterSets.WriteNestedSet(noParameters));
        if (!addTransformed(oldFile.subspan(element.oldOffset, element.oldLength), oldElementSets)
            || !addTransformed(element.newBytes, newElementSets))
            return std::nullopt;
    }
    const ByteVector parameters = serialize(parameterSets);
    const ByteVector newElements = serialize(newElementSets);

    WriteStream rebuilt;
    written(rebuilt.Write(oldFile));
    if (!appendAssembled(newElements, elements.size(), rebuilt))
        return std::nullopt;

    return EnsemblePatch{
        .sourceChecksum = checksumOf(oldFile),
        .targetChecksum = checksumOf(newFile),
        .sizePrediction = rebuilt.size(),
        .descriptions = describe(oldFile, elements),
        .parameterCorrection = makeInnerPatch(parameters, parameters),
        .elementCorrection = makeInnerPatch(serialize(oldElementSets), newElements),
        .ensembleCorrection = makeInnerPatch(rebuilt.bytes(), newFile),
    };
}

ByteVector EnsemblePatch::serialized() const
{
    WriteStream header;
    for (const std::uint32_t number : {kPatchMagic, kPatchVersion, sourceChecksum, targetChecksum, sizePrediction})
        writeNumber(header, number);
    WriteStreamSet streams;
    written(streams.Stream(DescriptionStream).Write(descriptions));
    written(streams.Stream(ParameterCorrectionStream).Write(parameterCorrection));
    written(streams.Stream(ElementCorrectionStream).Write(elementCorrection));
    written(streams.Stream(EnsembleCorrectionStream).Write(ensembleCorrection));
    return serialize(streams, std::move(header));
}

ByteVector makeEnsemblePatch(Bytes oldFile, Bytes newFile)
{
    auto patch = EnsemblePatch::make(oldFile, newFile, {{0, std::uint32_t(oldFile.size()), newFile}});
    if (!patch)
        patch = EnsemblePatch::make(oldFile, newFile, {});
    return patch.value().serialized();
}

} // namespace tavorin::test
