#include <support/Benchmark.h>
#include <support/Sandbox.h>

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/runtime/log/LogSwitches_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <filesystem>

using namespace tavorin;

namespace {

constexpr std::size_t kMessageLength = 60;

/// With daily files on, so that our lines reach a file as the peer's do.
void writeToOurLog(benchmark::State &state)
{
    KCommonSettings settings;
    settings.setValue("InstallRoot", test::sandboxRoot());
    settings.setValue("disablefulllog", "0");
    if (!LogSwitches::read().storesRecords)
        state.SkipWithError("The log is switched off");

    const std::wstring tag = L"Benchmark";
    const std::wstring message(kMessageLength, L'x');
    for (auto _ : state)
        KxLoggerLite::writeWarning(tag, message);

    // Each run writes hundreds of megabytes. The writer may be making the folder again meanwhile.
    std::error_code ignored;
    std::filesystem::remove_all(platform::folders::privateTemp() / "klog", ignored);
}

/// A file of the day, as our log keeps, rotated at midnight and appended to, as spdlog's own daily logger does.
void writeToSpdlog(benchmark::State &state)
{
    constexpr int kRotationHour = 0;
    constexpr int kRotationMinute = 0;
    const std::filesystem::path folder = test::scratchPath("spdlog").toStdString();
    {
        spdlog::logger logger("Benchmark",
                              std::make_shared<spdlog::sinks::daily_file_sink_mt>((folder / "daily.txt").string(),
                                                                                  kRotationHour, kRotationMinute));
        logger.set_pattern("%Y-%m-%d %H:%M:%S.%e\t%l\t%t\t%n\t%v");

        const std::string message(kMessageLength, 'x');
        for (auto _ : state)
            logger.warn(message);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

TAVORIN_COMPARE("log-write", writeToOurLog, writeToSpdlog);
