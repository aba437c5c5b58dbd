#include <support/BuildPaths.h>
#include <support/Test.h>

#include <tavorin/platform/Bytes.h>
#include <tavorin/runtime/crypto/C64Codec.h>
#include <tavorin/runtime/crypto/InfoCodec.h>
#include <tavorin/runtime/crypto/KIdea_p.h>
#include <tavorin/runtime/crypto/KMd5.h>

using namespace tavorin;
using namespace tavorin::test;

namespace {

// The example of IDEA's authors.
const QByteArray kIdeaKey = QByteArray::fromHex("00010002000300040005000600070008");
const QByteArray kIdeaPlain = QByteArray::fromHex("0000000100020003");
const QByteArray kIdeaCipher = QByteArray::fromHex("11FBED2B01986DE5");

QByteArray ideaOf(QByteArray blocks)
{
    const MutableBytes bytes = asMutableBytes(blocks);
    return KIdea::ecb(asBytes(kIdeaKey).data(), bytes.data(), bytes.data(), bytes.size()) ? blocks : "refused";
}

} // namespace

TEST(Md5, GoesOnAfterADigest)
{
    KMd5 md5;
    md5.update("ab", 2);
    EXPECT_EQ(md5.hexDigest(), "187ef4436122d1cc2f40dc2b92f0eba0");
    EXPECT_EQ(md5.hexDigest(), "187ef4436122d1cc2f40dc2b92f0eba0");
    md5.update("c", 1);
    EXPECT_EQ(md5.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
    md5.init();
    EXPECT_EQ(md5.hexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Idea, GivesThePublishedCipherText)
{
    EXPECT_EQ(ideaOf(kIdeaPlain + kIdeaPlain), kIdeaCipher + kIdeaCipher);
    EXPECT_EQ(ideaOf(kIdeaPlain + 'x'), "refused");
}

TEST(C64, TakesTheLowestBitFirst)
{
    for (const auto &[bytes, text] : {std::pair{"", ""}, {"\xFF", "_3"}, {"\xFE\xFF", "-_F"}, {"abc", "X9sO"}})
        EXPECT_EQ(C64Codec::encode(bytes), text);
}

TEST(InfoCodec, AServerRecoversTheCipherTextAndTheTag)
{
    for (const int size : {1, 9, 16, 17, 20, 32, 33, 80, 260}) {
        SCOPED_TRACE(size);
        const QByteArray record = randomBytes(size, quint32(size));
        std::vector<unsigned char> text = {'o', 'l', 'd'};
        ASSERT_TRUE(
            zrt::infocodec::encode(asBytes(record).data(), quint32(size), asBytes(kIdeaKey).data(), 0xA5, text));

        const QByteArray padded = record + QByteArray((16 - size % 16) % 16, '\0');
        const ProcessResult server = run("python3", {sourcePath("tests/support/info_record.py")},
                                         QByteArray::fromStdString({text.begin(), text.end()}));
        EXPECT_EQ(server.output, ideaOf(padded).toHex() + " a5");
    }
}

TEST(InfoCodec, RefusesMissingInput)
{
    const unsigned char *const bytes = asBytes(kIdeaKey).data();
    std::vector<unsigned char> text = {'x'};
    EXPECT_FALSE(zrt::infocodec::encode(bytes, 0, bytes, 1, text));
    EXPECT_FALSE(zrt::infocodec::encode(nullptr, 1, bytes, 1, text));
    EXPECT_FALSE(zrt::infocodec::encode(bytes, 1, nullptr, 1, text));
    EXPECT_THAT(text, testing::ElementsAre('x'));
}
