/*
 * Loads a small library built for the test and checks how names ending in .dll or .exe lead to
 * native files.
 */
#include <support/Test.h>

#include <tavorin/platform/Module.h>

using namespace tavorin::test;
using namespace tavorin::platform;

TEST(Module, LoadsByItsListedNameAndOnlyByAnAbsolutePath)
{
    ASSERT_TRUE(QFile::copy(buildPath("tests/platform/answer.so"), scratchPath("answer.so")));

    QString error;
    // The path is relative, so it is refused with a message.
    EXPECT_FALSE(Module::load("./answer.dll", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Module::isLoaded("answer.dll"));

    // Only answer.so exists; the .dll name has to lead to it.
    auto module = Module::load(scratchPath("answer.dll"));
    ASSERT_TRUE(module);
    EXPECT_TRUE(Module::isLoaded("answer.dll"));
    EXPECT_EQ(module->resolve<int()>("answer")(), 42);
    EXPECT_EQ(module->resolve<int()>("question"), nullptr);

    module->unload();
    EXPECT_FALSE(Module::isLoaded("answer.dll"));
}

TEST(Module, NameFallsBackToTheOneGiven)
{
    writeTree(scratchPath(), {{"tool", ""}, {"data.dll", ""}, {"folder/file", ""}});

    // The ending is dropped only if that names a file: "folder.exe" stays, because "folder" is a
    // folder.
    EXPECT_EQ(nativeBinaryPath(scratchPath("tool.EXE")), scratchPath("tool"));
    EXPECT_EQ(nativeBinaryPath(scratchPath("data.dll")), scratchPath("data.dll"));
    EXPECT_EQ(nativeBinaryPath(scratchPath("folder.exe")), scratchPath("folder.exe"));
}
