#include <support/Test.h>

#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <lzma.h>

namespace tavorin::test {

TEST(Crc32, GivesTheCheckValues)
{
    EXPECT_EQ(KCrc32::calc(asBytes(QByteArray("123456789"))), 0xCBF43926);
    EXPECT_EQ(KCrc32::calcComplemented(asBytes(QByteArray("abc"))), 0xCADBBE3D);
    EXPECT_EQ(KCrc32::calc({}), 0U);
}

TEST(Crc32, EqualsLiblzmasWhereverTheDataIsSplit)
{
    const QByteArray data = randomBytes(100);
    const Bytes bytes = asBytes(data);
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        EXPECT_EQ(~KCrc32::update(KCrc32::calcComplemented(bytes.first(split)), bytes.subspan(split)),
                  lzma_crc32(bytes.data(), bytes.size(), 0));
    }
}

} // namespace tavorin::test
