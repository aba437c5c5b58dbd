#include <fuzz/FuzzTarget.h>
#include <support/Test.h>
#include <support/patch/BinaryPatchWriter.h>

#include <tavorin/platform/ByteReader.h>
#include <tavorin/pluginpkg/patch/BinaryPatch_p.h>

#include <QFile>

namespace tavorin::fuzz {
namespace {

const QByteArray kOldFile = test::randomBytes(300);
const QByteArray kNewFile = kOldFile.mid(150) + "inserted" + kOldFile.left(100);

/// Hardly a changed byte gets through the checksums of bzip2. So an input that is no patch stands for the size of the
/// new file and the plain control stream, and is compressed here.
QByteArray patchFor(Bytes input)
{
    if (asChars(input).starts_with("BSDIFF"))
        return {asChars(input).data(), static_cast<int>(input.size())};

    static const QByteArray data = test::BinaryPatch::compress(asBytes(test::randomBytes(1000)));
    ByteReader reader(input);
    const auto newSize = reader.read<std::int16_t>();
    return test::BinaryPatch{test::BinaryPatch::compress(reader.rest()), data, data, newSize}.serialized();
}

} // namespace

QList<QByteArray> seeds()
{
    return {
        test::BinaryPatch::make(kOldFile, kNewFile).serialized(),
        QByteArray::fromHex("2000"
                            "0800000000000000 0400000000000000 1000000000000080"
                            "1400000000000000 0000000000000000 2001000000000000"),
    };
}

void consume(Bytes input)
{
    static const QString oldFile = test::writeFile("old", kOldFile);
    test::writeFile("patch", patchFor(input));
    const BinaryPatchResult result = applyBinaryPatch("patch", oldFile.toStdString(), "new", [](auto &, unsigned) {});
    EXPECT_EQ(QFile::remove("new"), result == BinaryPatchResult::Applied);
}

} // namespace tavorin::fuzz
