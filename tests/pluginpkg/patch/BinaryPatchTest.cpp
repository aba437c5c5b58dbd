#include <support/LogCapture.h>
#include <support/Test.h>

#include <tavorin/pluginpkg/patch/BinaryPatch_p.h>
#include <tavorin/pluginpkg/patch/Bzip2Reader_p.h>

using namespace tavorin::test;

namespace {

/// A patch that Python writes, so that the format is not only ever checked against our own writer.
QByteArray pythonPatch(const char *arguments)
{
    const QString script = QStringLiteral(R"(
import bz2, sys
def number(n): return (abs(n) | (n < 0) << 63).to_bytes(8, "little")
def patch(size, steps, difference=b"", extra=b""):
    control = bz2.compress(b"".join(number(n) for step in steps for n in step))
    difference = bz2.compress(difference)
    sizes = number(len(control)) + number(len(difference)) + number(size)
    return b"BSDIFF40" + sizes + control + difference + bz2.compress(extra)
sys.stdout.buffer.write(patch(%1))
)");
    return run("python3", {"-c", script.arg(QLatin1String(arguments))}).output;
}

class BinaryPatchFile : public testing::Test
{
protected:
    BinaryPatchResult apply(const QByteArray &patch, const char *oldFile = "old", const char *newFile = "out/new")
    {
        writeTree(scratchPath(), {{"old", "abcdef"}, {"patch", patch}});
        QDir().mkdir("out");
        percents.clear();
        return applyBinaryPatch("patch", oldFile, newFile, [&](auto &, unsigned percent) { percents += percent; });
    }

    QVector<unsigned> percents;
};

} // namespace

TEST_F(BinaryPatchFile, SeeksBothWaysAndPastBothEndsOfTheOldFile)
{
    EXPECT_EQ(apply(pythonPatch(R"(10, [(2, 1, -4), (3, 0, 4), (3, 1, 0)], b"\0\1XY\0\xffZW", b"+!")")),
              BinaryPatchResult::Applied);
    EXPECT_EQ(readFile("out/new"), "ac+XYaeZW!");
    EXPECT_THAT(percents, testing::ElementsAre(0, 0, 30, 60, 100));
}

TEST_F(BinaryPatchFile, AnEmptyResultNeedsNoStep)
{
    EXPECT_EQ(apply(pythonPatch("0, []")), BinaryPatchResult::Applied);
    EXPECT_EQ(readTree("out"), (FileTree{{"new", ""}}));
    EXPECT_THAT(percents, testing::ElementsAre(0, 100));
}

TEST_F(BinaryPatchFile, ReadsOnlyTheLowFourBytesAndTheSignOfANumber)
{
    EXPECT_EQ(apply(pythonPatch(R"(4 + (0x7f << 32), [(2 + (1 << 48), 2, 0)], b"\0\0", b"xy")")),
              BinaryPatchResult::Applied);
    EXPECT_EQ(readFile("out/new"), "abxy");
}

TEST_F(BinaryPatchFile, AnOldPositionPastFourGigabytesDoesNotWrapAround)
{
    // Each move fits in 32 bits, and together they make 2^32.
    EXPECT_EQ(apply(pythonPatch(R"(2, [(0, 0, 2**31 - 1), (0, 0, 2**31 - 1), (0, 0, 2), (2, 0, 0)], b"\1\1")")),
              BinaryPatchResult::Applied);
    EXPECT_EQ(readFile("out/new"), QByteArray(2, 1));
}

TEST_F(BinaryPatchFile, APatchThatMakesNoProgressIsRefusedAtOnce)
{
    // Steps that produce nothing compress to almost nothing, so a small patch can hold millions of them.
    const std::pair<const char *, const char *> cases[] = {
        {"a few empty steps", "10, [(0, 0, 0)] * 100"},
        {"a hundred thousand empty steps", "2**31 - 1, [(0, 0, 0)] * 10**5"},
        {"a hundred thousand moves", "2**31 - 1, [(0, 0, 1)] * 10**5"},
        {"moves after each byte", R"(10, [(1, 0, 0)] + [(0, 0, 1)] * 10**5, b"\0")"},
    };
    for (const auto &[name, steps] : cases) {
        EXPECT_EQ(apply(pythonPatch(steps)), BinaryPatchResult::PatchCorrupt) << name;
        // One call of the progress function before each step.
        EXPECT_LE(percents.size(), 10) << name;
        EXPECT_EQ(readTree("out"), FileTree()) << name;
    }

    // A writer opens with a step that only moves when the files begin alike.
    EXPECT_EQ(apply(pythonPatch(R"(4, [(0, 0, 0), (0, 0, 2), (4, 0, -2)], b"\0\0\0\1")")), BinaryPatchResult::Applied);
    EXPECT_EQ(readFile("out/new"), "cdeg");
}

TEST_F(BinaryPatchFile, ACorruptPatchLeavesNoFile)
{
    const QByteArray good = pythonPatch(R"(4, [(2, 2, 0)], b"\0\0", b"xy")");
    const std::pair<const char *, QByteArray> cases[] = {
        {"short header", good.left(31)},
        {"wrong magic", QByteArray(good).replace("BSDIFF40", "BSDIFF41")},
        {"cut stream", good.chopped(20)},
        {"negative size", pythonPatch("-1, []")},
        {"negative count", pythonPatch("4, [(-1, 0, 0)]")},
        {"count past the end", pythonPatch(R"(4, [(5, 0, 0)], b"\0" * 5)")},
        {"too few steps", pythonPatch(R"(4, [(2, 0, 0)], b"\0\0")")},
        {"a size without the data", pythonPatch("2**31 - 1, [(2**31 - 1, 0, 0)]")},
    };
    for (const auto &[name, patch] : cases) {
        EXPECT_EQ(apply(patch), BinaryPatchResult::PatchCorrupt) << name;
        EXPECT_EQ(readTree("out"), FileTree()) << name;
    }

    EXPECT_EQ(apply(good, "missing"), BinaryPatchResult::OldFileNotRead);
    EXPECT_EQ(apply(good, "old", "out"), BinaryPatchResult::NewFileNotWritten);
    EXPECT_EQ(applyBinaryPatch("missing", "old", "new", [](auto &, unsigned) {}), BinaryPatchResult::PatchNotOpened);
}

TEST(Bzip2Library, TheFirstFailureToLoadItIsLoggedWithTheReason)
{
    const LogCapture log;
    EXPECT_TRUE(tavorin::loadBzip2("bz2"));
    EXPECT_EQ(log.records(), QVector<LogCapture::Record>());

    EXPECT_FALSE(tavorin::loadBzip2("tavorin-missing-bz2"));
    ASSERT_EQ(log.records().size(), 1) << log.text();
    EXPECT_EQ(log.records()[0].level, "Warning");
    EXPECT_TRUE(log.contains("Warning", "bzip2 library tavorin-missing-bz2 (version 1.0)")) << log.text();
    EXPECT_TRUE(log.contains("Warning", "cannot open shared object file")) << log.text();

    EXPECT_FALSE(tavorin::loadBzip2("tavorin-missing-bz2"));
    EXPECT_EQ(log.records().size(), 1) << log.text();
}
