// Runs a fuzz target under libFuzzer. The working directory is the sandbox's, so paths must be absolute.

#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <QFileInfo>

extern "C" int LLVMFuzzerRunDriver(int *argc, char ***argv, int (*target)(const std::uint8_t *, std::size_t));

namespace {

void writeSeeds(const QString &corpus)
{
    int number = 0;
    for (const QByteArray &seed : tavorin::fuzz::seeds())
        tavorin::test::writeFile(corpus + "/seed-" + QString::number(++number), seed);
}

int consumeInput(const std::uint8_t *data, std::size_t size)
{
    tavorin::fuzz::consume({data, size});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return tavorin::test::runInSandbox(argv, [&] {
        GTEST_FLAG_SET(throw_on_failure, true); // libFuzzer only notices what ends the process.
        if (const QString corpus = QString::fromLocal8Bit(argv[argc - 1]); QFileInfo(corpus).isDir())
            writeSeeds(corpus);
        return LLVMFuzzerRunDriver(&argc, &argv, consumeInput);
    });
}

/// libFuzzer checks for leaks after each input that leaves memory behind, and a list of the suppressions that were used
/// each time would bury its own output.
extern "C" Q_DECL_EXPORT const char *__lsan_default_options()
{
    return "print_suppressions=0";
}
