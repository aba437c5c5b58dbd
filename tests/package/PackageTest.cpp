#include <runtime/log/LogReader.h>
#include <support/Test.h>

#include <tavorin/platform/registry/RegistrySettings.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

using namespace tavorin;
using namespace tavorin::test;

namespace {

testing::AssertionResult cmake(const QStringList &arguments)
{
    const ProcessResult result = run("cmake", arguments);
    return testing::AssertionResult(result.exitCode == 0) << result.output.constData();
}

QString cacheEntry(const QString &name)
{
    return QSettings(buildPath("CMakeCache.txt"), QSettings::IniFormat).value(name).toStringList().join(u',');
}

/// Configures and builds the project at `source` in the scratch folder `folder`, against the library installed in
/// "usr".
testing::AssertionResult buildHost(const QString &source, const QString &folder)
{
    // A library that is built with sanitizers needs a host that is.
    const QString sanitizers = cacheEntry("TAVORIN_SANITIZERS:STRING");
    const testing::AssertionResult configured =
        cmake({"-G", "Ninja", "-S", source, "-B", folder, "-DCMAKE_PREFIX_PATH=" + scratchPath("usr"),
               "-DCMAKE_CXX_COMPILER=" + cacheEntry("CMAKE_CXX_COMPILER:FILEPATH"),
               "-DCMAKE_CXX_FLAGS=" + (sanitizers.isEmpty() ? QString() : "-fsanitize=" + sanitizers)});
    return configured ? cmake({"--build", folder}) : configured;
}

void expectOnlyInstalledIncludes(const FileTree &headers)
{
    const QRegularExpression include("#include <(tavorin/.*)>");
    for (auto header = headers.begin(); header != headers.end(); ++header) {
        for (auto matches = include.globalMatch(QString::fromUtf8(*header)); matches.hasNext();) {
            const QString name = matches.next().captured(1);
            EXPECT_TRUE(headers.contains(name)) << header.key() << " includes " << name;
        }
    }
}

} // namespace

TEST(Package, AHostOutsideTheTreeBuildsAndRunsAgainstTheInstallation)
{
    qunsetenv("LD_LIBRARY_PATH");
    ASSERT_TRUE(cmake({"--install", buildPath({}), "--prefix", scratchPath("usr")}));

    const QString programFolder = scratchPath("usr/" + cacheEntry("CMAKE_INSTALL_LIBDIR:PATH") + "/tavorin/suite6");
    EXPECT_EQ(readTree(programFolder).keys(), readTree(buildPath("stage/suite6")).keys());
    expectOnlyInstalledIncludes(readTree("usr/include"));

    ASSERT_TRUE(buildHost(sourcePath("tests/package/host"), "host"));

    // A host asks for the library by its major version, and an abandoned thread's code can never be unmapped.
    EXPECT_THAT(run("readelf", {"--dynamic", "host/host"}).output.toStdString(),
                testing::HasSubstr("Shared library: [libtavorin.so.1]"));
    const std::string library = run("readelf", {"--dynamic", programFolder + "/libtavorin.so"}).output.toStdString();
    EXPECT_THAT(library, testing::HasSubstr("NODELETE"));
    // Thrift, and the OpenSSL that it brings, are for the processes that speak IPC alone.
    EXPECT_THAT(library, testing::Not(testing::HasSubstr("libthrift")));

    const ProcessResult host = run("host/host");
    EXPECT_EQ(host.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(host.output), programFolder + "\nPersonal");

    const ProcessResult ipc = run("host/ipc");
    EXPECT_EQ(ipc.exitCode, 0);
    EXPECT_EQ(ipc.output, "20"); // The size of a frame's header.

    // The example host, which a newcomer copies: it finds a shipped skin and shows its window. Outside the program
    // folder, its log takes records once the registry names the installation, as the README says.
    ASSERT_TRUE(buildHost(sourcePath("examples/host"), "example"));
    const auto startExample = [] {
        const ProcessResult example = run("example/host", {"--quit"});
        EXPECT_EQ(example.exitCode, 0);
        EXPECT_THAT(example.output.toStdString(), testing::StartsWith("skin daylight\n"));
        const QString logFolder = QString::fromUtf8(example.output).section("\nlog ", 1).trimmed();
        return readLog({logFolder + "/log_qpx"}).filter("The host has started");
    };
    EXPECT_THAT(startExample(), testing::IsEmpty());
    platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)")
        .setValue("InstallRoot", QFileInfo(programFolder).path());
    EXPECT_THAT(startExample(), testing::SizeIs(1));
}
