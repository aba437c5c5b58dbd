#include <fuzz/FuzzTarget.h>
#include <pluginpkg/patch/ensemble/TestData.h>
#include <pluginpkg/patch/ensemble/TinyExecutables.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>

namespace tavorin::fuzz {

using namespace ensemble;

// Linked executables are large enough to slow the search down many times over.
QList<QByteArray> seeds()
{
    QList<QByteArray> executables;
    for (const test::ByteVector &sample : test::tinySamples())
        executables << test::toByteArray(sample);
    return executables;
}

void consume(Bytes input)
{
    WriteStreamSet transformed;
    if (PatcherX86_32(input).Transform({}, transformed) != StatusOk)
        return;

    WriteStream serialized;
    ASSERT_TRUE(transformed.Serialize(serialized));
    ReadStreamSet streams = ReadStreamSet::Parse(serialized.bytes()).value();
    WriteStream assembled;
    // What was packed can be read, though with two relocation tables it cannot be assembled.
    EXPECT_THAT(PatcherX86_32::Reassemble(streams, assembled), testing::AnyOf(StatusOk, StatusAssemblyFailed));
}

} // namespace tavorin::fuzz
