#include <support/PageCache.h>
#include <support/Test.h>

#include <tavorin/platform/Paths.h>
#include <tavorin/platform/ReadAhead.h>

using namespace tavorin::test;
using tavorin::platform::readAhead;
using tavorin::platform::toPath;

namespace {

// Three requests, the last one shorter; and larger than the window that the kernel reads ahead by itself at a time,
// so that only reads that have ended make all of it cached.
constexpr qint64 kModuleSize = (25 << 20) + 4096 + 1;

TEST(ReadAhead, EveryByteIsCachedWhenItReturns)
{
    const QString path = writeFile(scratchPath("module.so"), QByteArray(kModuleSize, 'm'));
    if (!dropFromCache(path))
        GTEST_SKIP() << "The scratch folder's file system keeps its files in memory";

    EXPECT_TRUE(readAhead(toPath(path)));
    EXPECT_EQ(cachedBytes(path), kModuleSize);
}

TEST(ReadAhead, NothingToReadIsAFailure)
{
    writeFile(scratchPath("empty.so"), {});
    EXPECT_FALSE(readAhead(toPath(scratchPath("empty.so"))));
    EXPECT_FALSE(readAhead(toPath(scratchPath("missing.so"))));
    EXPECT_FALSE(readAhead(toPath(scratchPath())));
}

} // namespace
