// An input is tried as a patch for one fixed file, so that the checksums of the seeds stay right and damage gets past
// them. It is also tried as a packed program, which within a patch only shows as differences.

#include <fuzz/FuzzTarget.h>
#include <pluginpkg/patch/ensemble/TestData.h>
#include <pluginpkg/patch/ensemble/TinyExecutables.h>
#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>

#include <numeric>

namespace tavorin::fuzz {

using namespace ensemble;
using namespace test;

namespace {

const ByteVector &oldFile()
{
    static const std::vector<ByteVector> samples = tinySamples();
    static const ByteVector file = std::accumulate(samples.begin(), samples.end(), ByteVector(), &test::operator+);
    return file;
}

QByteArray patchTo(Bytes newFile, const std::vector<PatchElement> &elements)
{
    return toByteArray(EnsemblePatch::make(oldFile(), newFile, elements).value().serialized());
}

QByteArray packedProgramOf(Bytes executable)
{
    WriteStreamSet streams;
    WriteStream serialized;
    EXPECT_TRUE(PatcherX86_32(executable).Transform({}, streams) == StatusOk && streams.Serialize(serialized));
    return toByteArray(serialized.bytes());
}

} // namespace

QList<QByteArray> seeds()
{
    const std::vector<ByteVector> samples = tinySamples();
    QList<QByteArray> inputs{patchTo(samples.back() + samples.front(), {})};
    std::vector<PatchElement> elements;
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Each executable becomes the next, so that most of the new packed program stands in the patch.
        const ByteVector &next = samples[(i + 1) % samples.size()];
        elements.push_back({offset, std::uint32_t(samples[i].size()), next});
        offset += elements.back().oldLength;
        inputs << patchTo(next, elements) << packedProgramOf(next);
    }
    return inputs;
}

void consume(Bytes input)
{
    WriteStream result;
    static_cast<void>(ApplyEnsemblePatchStreams(ReadStream(oldFile()), ReadStream(input), result));
    if (auto packedProgram = ReadStreamSet::Parse(input))
        static_cast<void>(PatcherX86_32::Reassemble(*packedProgram, result));
}

} // namespace tavorin::fuzz
