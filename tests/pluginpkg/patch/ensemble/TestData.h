#pragma once

#include <support/Test.h>
#include <support/patch/EnsemblePatchWriter.h>
#include <tavorin/pluginpkg/patch/ensemble/StreamSets_p.h>

#include <string>

namespace tavorin::test {

/// "4D 5A" as two bytes.
[[nodiscard]] ByteVector fromHex(const std::string &hex);
[[nodiscard]] std::string toHex(Bytes bytes);

[[nodiscard]] ByteVector toVector(Bytes bytes);
[[nodiscard]] QByteArray toByteArray(Bytes bytes);
[[nodiscard]] ByteVector operator+(ByteVector front, const ByteVector &back);

/// A serialised set of exactly these streams, written without the code under test. Each is shorter than 128 bytes.
[[nodiscard]] ByteVector streamSetOf(const std::vector<std::string> &hexStreams);

/// One kind of the executables that fixtures/ builds.
struct Fixture
{
    std::string name;
    QByteArray relocationType; ///< As llvm-readobj calls it.

    [[nodiscard]] ByteVector load(int version) const;
    [[nodiscard]] int relocationCount(int version) const;
};

[[nodiscard]] std::vector<Fixture> fixtures();

} // namespace tavorin::test
