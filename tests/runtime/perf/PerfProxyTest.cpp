#include <support/Test.h>

#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <array>
#include <stdexcept>
#include <thread>

using namespace PerfProxy;
using namespace tavorin;
using namespace tavorin::test;

namespace {

void configureTool(int enable, const QString &folder)
{
    platform::RegistrySettings settings(R"(HKCU\Software\Fennick\Office\6.0\plugins\perftool)");
    settings.setValue("enable", enable);
    settings.setValue("dir", folder);
}

QString recordingPath()
{
    std::array<unsigned short, 1024> path;
    return QString::fromUtf16(path.data(), PerfEnvGetLogFilePath(path.data(), path.size()));
}

/// Each line without its time and thread.
QStringList recording(const QString &path = recordingPath())
{
    QStringList events;
    for (const QString &line : QString::fromUtf8(readFile(path)).split(u'\n', Qt::SkipEmptyParts))
        events.append(line.section(u'\t', 2).replace(u'\t', u' ').trimmed());
    return events;
}

void measured()
{
    TAVORIN_PERF_SCOPE("measured");
}

void failing()
{
    TAVORIN_PERF_SCOPE("failing");
    measured();
    throw std::runtime_error("failed");
}

const QStringList kMeasured = {"begin 1 measured", "end 1 measured"};

} // namespace

TEST(PerfProxy, StaysOffUnlessAskedForAndFound)
{
    const std::pair<int, QString> cases[] = {{0, installationPath()}, {1, ""}, {1, scratchPath()}, {1, "../suite6"}};
    for (const auto &[enable, folder] : cases) {
        configureTool(enable, folder);
        PerfEnvInitImpl(installationPath().toStdWString());
        EXPECT_FALSE(g_perfToolEnabled) << folder;
        EXPECT_EQ(KEnvState("name", "detail").nameId, 0);
        EXPECT_EQ(recordingPath(), "");
        PerfEnvTermImpl();
    }
}

TEST(PerfProxy, RecordsScopesHoweverTheyEnd)
{
    measured();
    configureTool(1, installationPath().replace(u'/', u'\\'));
    PerfEnvInitImpl({});
    EXPECT_THROW(failing(), std::runtime_error);
    unsigned short nameId = 0;
    unsigned short detailId = 0;
    PerfLogBegin2(2, "load", "a\tb", &nameId, &detailId);
    PerfStubBegin("stub", 3);
    PerfStubEnd("stub", 3);
    PerfLogEnd2(2, "load", "a\tb", &nameId, &detailId);
    PerfEnvTermImpl();

    EXPECT_EQ(recording(),
              QStringList({"begin 1 failing", "begin 1 measured", "end 1 measured", "end 1 failing", "begin 2 load a b",
                           "begin 3 stub", "end 3 stub", "end 2 load a b"}));
    EXPECT_EQ(nameId, KEnvState("load", "").nameId);
    std::array<unsigned short, 4> tooSmall;
    EXPECT_EQ(PerfEnvGetLogFilePath(tooSmall.data(), tooSmall.size()), 0);
}

TEST(PerfProxy, StartsAreCountedAndForceIgnoresTheCount)
{
    configureTool(1, installationPath());
    PerfEnvInitImpl({});
    PerfEnvInitImpl({});
    PerfEnvTermImpl();
    measured();
    PerfEnvTermForce();
    PerfEnvInitImpl({});
    EXPECT_FALSE(g_perfToolEnabled);
    measured();
    EXPECT_EQ(recording(), kMeasured);

    PerfEnvTermImpl();
    PerfEnvTermImpl();
    PerfEnvInitImpl({});
    measured();
    PerfEnvTermImpl();
    EXPECT_EQ(recording(), kMeasured + kMeasured);
}

TEST(PerfProxy, AToolThatCannotStopIsUnloadedAndForgotten)
{
    writeFile(scratchPath("perftool.so"), readFile(buildPath("tests/runtime/perf/partial_perftool.so")));
    configureTool(1, scratchPath());
    PerfEnvInitImpl({});
    EXPECT_TRUE(g_perfToolEnabled);
    EXPECT_EQ(PerfToolGetBeginPerfCount(), 42);
    measured();
    PerfLogBegin2(1, "name", "detail", nullptr, nullptr);

    PerfEnvTermImpl();
    EXPECT_FALSE(platform::Module::isLoaded("perftool.dll"));
    EXPECT_FALSE(g_perfToolEnabled);
    EXPECT_EQ(PerfToolGetBeginPerfCount(), 0);
}

constexpr int kRunsPerThread = 5000;

TAVORIN_TEST_ROLE(measureWithoutStopping)
{
    PerfEnvInitImpl(arguments.value(1).toStdWString());
    const auto repeat = [] {
        for (int run = 0; run < kRunsPerThread; ++run)
            measured();
    };
    const std::jthread other(repeat);
    repeat();
    say(recordingPath());
    return 0;
}

TEST(PerfProxy, TheCommandLineSwitchFindsTheToolBesideTheLibraryOrInTheHostsFolder)
{
    const auto recordingWith = [](const QStringList &arguments) {
        return QString::fromUtf8(runRole("measureWithoutStopping", arguments).output.trimmed());
    };
    const QStringList events = recording(recordingWith({"--x-PerfTool=1"}));
    EXPECT_EQ(events.count(kMeasured.first()), 2 * kRunsPerThread);
    EXPECT_EQ(events.count(kMeasured.last()), 2 * kRunsPerThread);

    EXPECT_NE(recordingWith({"-PerfTool", installationPath()}), "");
    EXPECT_EQ(recordingWith({"-PerfTool", scratchPath()}), "");
    EXPECT_EQ(recordingWith({"-perftool"}), "");
}
