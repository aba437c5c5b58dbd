#include "TestData.h"
#include "TinyExecutables.h"

#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>

using namespace ensemble;
using namespace tavorin::test;

namespace {

PatchStatus statusOf(Bytes oldFile, Bytes patch)
{
    WriteStream result;
    return ApplyEnsemblePatchStreams(ReadStream(oldFile), ReadStream(patch), result);
}

void expectRebuilds(Bytes oldFile, Bytes patch, Bytes newFile)
{
    WriteStream result;
    EXPECT_EQ(ApplyEnsemblePatchStreams(ReadStream(oldFile), ReadStream(patch), result), StatusOk);
    EXPECT_TRUE(std::ranges::equal(result.bytes(), newFile));
}

/// A correction that turns the packed form of `executable` into the set of these streams.
ByteVector elementCorrectionTo(Bytes executable, const std::vector<std::string> &streams)
{
    WriteStreamSet element;
    WriteStreamSet elements;
    WriteStream source;
    EXPECT_EQ(PatcherX86_32(executable).Transform({}, element), StatusOk);
    EXPECT_TRUE(elements.WriteNestedSet(element) && elements.Serialize(source));
    return makeInnerPatch(source.bytes(), streamSetOf(streams));
}

} // namespace

TEST(EnsemblePatch, ElementMakesThePatchOfAnExecutableSmaller)
{
    for (const Fixture &fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const ByteVector oldFile = fixture.load(1);
        const ByteVector newFile = fixture.load(2);
        const ByteVector withElement = makeEnsemblePatch(oldFile, newFile);
        const ByteVector withoutElement = EnsemblePatch::make(oldFile, newFile, {}).value().serialized();
        expectRebuilds(oldFile, withElement, newFile);
        expectRebuilds(oldFile, withoutElement, newFile);
        EXPECT_LT(withElement.size(), withoutElement.size());
        EXPECT_EQ(statusOf(newFile, withElement), StatusBadCrc);
    }
}

TEST(EnsemblePatch, ElementCorrectionNeedsEveryFieldOfThePackedElement)
{
    const Fixture fixture = fixtures().front();
    const ByteVector oldFile = fixture.load(1);
    const ByteVector patch = makeEnsemblePatch(oldFile, fixture.load(2));
    qputenv("A_FIELDS", "0");
    EXPECT_EQ(statusOf(oldFile, patch), StatusGeneralError);
    qputenv("A_FIELDS", "");
    EXPECT_EQ(statusOf(oldFile, patch), StatusOk);
}

TEST(EnsemblePatch, ElementsMayLieAnywhereAndInAnyOrder)
{
    ByteVector oldFile;
    ByteVector newFile;
    std::vector<ByteVector> newExecutables;
    std::vector<PatchElement> elements;
    for (const Fixture &fixture : fixtures()) {
        const ByteVector executable = fixture.load(1);
        oldFile.push_back('-');
        newExecutables.push_back(fixture.load(2));
        elements.insert(elements.begin(),
                        {std::uint32_t(oldFile.size()), std::uint32_t(executable.size()), newExecutables.back()});
        oldFile = oldFile + executable;
        newFile = newFile + newExecutables.back() + fromHex("AA");
    }
    expectRebuilds(oldFile, EnsemblePatch::make(oldFile, newFile, elements).value().serialized(), newFile);
}

TEST(EnsemblePatch, LastCorrectionRepairsWhatAssemblingLoses)
{
    const std::string code = "20 10 00 00  24 10 00 00";
    const ByteVector oldFile = tinyElf::make(EM_ARM, code);
    const ByteVector newFile = tinyElf::make(EM_ARM, code, {{0x1004, R_ARM_RELATIVE}, {0x1000, R_ARM_RELATIVE}});
    const EnsemblePatch patch = EnsemblePatch::make(oldFile, newFile, {{0, 172, newFile}}).value();
    EXPECT_EQ(patch.sizePrediction, oldFile.size() + newFile.size() - sizeof(Elf32_Rel));
    expectRebuilds(oldFile, patch.serialized(), newFile);
}

TEST(EnsemblePatch, JudgesItsHeader)
{
    const std::string start = "C3 DE D5 03  88 B7 CB 09";
    const std::string forEmptyFile = start + "FF FF FF FF 0F  00  00";
    const std::pair<ByteVector, PatchStatus> cases[] = {
        {{}, StatusBadMagic},
        {fromHex("C3 DE D5 04  88 B7 CB 09"), StatusBadMagic},
        {fromHex("C3 DE D5 03  89 B7 CB 09"), StatusBadVersion},
        {fromHex(start + "00 00"), StatusBadHeader},
        {fromHex(start + "00 00 00"), StatusBadCrc},
        {fromHex(forEmptyFile), StatusBadHeader},
        {fromHex(forEmptyFile) + streamSetOf({"00", "", ""}), StatusBadHeader},
        {fromHex(forEmptyFile) + streamSetOf({"00", "", "", ""}), StatusGeneralError},
    };
    for (const auto &[patch, expected] : cases)
        EXPECT_EQ(statusOf({}, patch), expected) << toHex(patch);
}

TEST(EnsemblePatch, NamesTheStepThatFailed)
{
    const ByteVector oldFile = tinyElf::make(EM_386, "90"); // 165 bytes
    const ByteVector newFile = tinyElf::make(EM_386, "90 C3");
    const EnsemblePatch sound = EnsemblePatch::make(oldFile, newFile, {{0, 165, newFile}}).value();

    const ByteVector predicted = streamSetOf({"00", "", "", "", "", "", "", "", "", ""});
    const auto parameters = [&](const std::vector<std::string> &to) {
        return makeInnerPatch(predicted, streamSetOf(to));
    };
    const auto elements = [&](const std::vector<std::string> &to) { return elementCorrectionTo(oldFile, to); };
    const std::string lengths = "08  02 02 01 01 01 01 01 01";
    const struct
    {
        ByteVector EnsemblePatch::*piece;
        ByteVector content;
        PatchStatus expected;
    } cases[] = {
        {&EnsemblePatch::descriptions, fromHex("01 04 00 A5 01"), StatusOk},
        {&EnsemblePatch::descriptions, fromHex("01 05 00 A5 01"), StatusBadHeader},
        {&EnsemblePatch::descriptions, fromHex("FF FF FF FF 0F 01"), StatusBadHeader},
        {&EnsemblePatch::descriptions, fromHex("01 02 00 A5 01 00"), StatusBadHeader},
        {&EnsemblePatch::descriptions, fromHex("01 02 01 A5 01"), StatusBadTransform},
        {&EnsemblePatch::descriptions, fromHex("01 02 01 FF FF FF FF 0F"), StatusBadTransform},
        {&EnsemblePatch::descriptions, fromHex("01 02 A5 01 00"), StatusNotRecognized},
        {&EnsemblePatch::parameterCorrection, makeInnerPatch(ByteVector(predicted.size()), {}), StatusInnerCrcError},
        {&EnsemblePatch::parameterCorrection, makeInnerPatch(predicted, {}), StatusStreamError},
        {&EnsemblePatch::parameterCorrection, parameters({}), StatusStreamError},
        {&EnsemblePatch::parameterCorrection, parameters({"01 01 AA"}), StatusGeneralError},
        {&EnsemblePatch::parameterCorrection, parameters({"00 00"}), StatusStreamNotConsumed},
        {&EnsemblePatch::elementCorrection, elements({"00"}), StatusDecodeFailed},
        {&EnsemblePatch::elementCorrection, elements({lengths + "00 00", "01 02", "00", "00", "00", "00", "00", "00"}),
         StatusAssemblyFailed},
        {&EnsemblePatch::elementCorrection,
         elements({lengths + "00 00", "01 05", "00", "00", "00", "00", "00", "00", "AA"}), StatusStreamNotConsumed},
        {&EnsemblePatch::ensembleCorrection, makeInnerPatch(oldFile + newFile, oldFile), StatusBadCrc},
    };
    for (const auto &[piece, content, expected] : cases) {
        EnsemblePatch patch = sound;
        patch.*piece = content;
        EXPECT_EQ(statusOf(oldFile, patch.serialized()), expected) << toHex(content);
    }
}

TEST(EnsemblePatch, OnlySuccessWritesTheFileAndReportsProgress)
{
    writeFile("empty", {});
    writeFile("other", "other");
    writeFile("patch", toByteArray(makeEnsemblePatch({}, fromHex("6E 65 77"))));
    writeFile("folder/new", "before");
    const FileTree before = readTree(scratchPath());

    testing::StrictMock<testing::MockFunction<void(const std::filesystem::path &, unsigned)>> progress;
    const std::tuple<const char *, const char *, const char *, PatchStatus> failures[] = {
        {"missing", "empty", "folder/new", StatusReadOpenError}, {"other", "missing", "folder/new", StatusBadMagic},
        {"patch", "missing", "folder/new", StatusReadError},     {"patch", "folder", "folder/new", StatusReadError},
        {"patch", "other", "folder/new", StatusBadCrc},          {"patch", "empty", "folder", StatusReadOpenError},
    };
    for (const auto &[patch, oldFile, newFile, expected] : failures) {
        EXPECT_EQ(ApplyEnsemblePatchFiles(patch, oldFile, newFile), expected);
        EXPECT_FALSE(ApplyEnsemblePatch(patch, oldFile, newFile, progress.AsStdFunction()));
    }
    EXPECT_EQ(readTree(scratchPath()), before);

    EXPECT_CALL(progress, Call(std::filesystem::path("folder/new"), 100));
    EXPECT_TRUE(ApplyEnsemblePatch("patch", "empty", "folder/new", progress.AsStdFunction()));
    EXPECT_EQ(readFile("folder/new"), "new");
}
