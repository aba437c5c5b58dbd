#include "RubyInterpreter_p.h"

#include "RubyModule_p.h"
#include "RubyScripts_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <atomic>
#include <optional>

namespace tavorin::ruby {
namespace {

constexpr char kSettingsKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\ruby)";
constexpr char kScriptName[] = "tav";
constexpr char kVerifyFunction[] = "tavverify";
constexpr int kVerifyArity = 1;

/// The ten entry points, in the order in which they are looked up, and the module's string accessor.
struct EntryPoints
{
    SysinitFunction *sysinit = nullptr;
    SetupFunction *setup = nullptr;
    InitLoadpathFunction *initLoadpath = nullptr;
    ScriptFunction *script = nullptr;
    IncpushFunction *incpush = nullptr;
    DefineGlobalFunctionFunction *defineGlobalFunction = nullptr;
    EvalFunction *eval = nullptr;
    EvalFromFileFunction *evalFromFile = nullptr;
    EncodingIndexFunction *encodingIndex = nullptr;
    StopTimerThreadFunction *stopTimerThread = nullptr;
    StringBytesFunction *stringBytes = nullptr;
    InterruptFunction *interrupt = nullptr;

    bool resolve(const platform::Module &module)
    {
        return module.resolve("ruby_sysinit", sysinit) && module.resolve("ruby_setup", setup)
            && module.resolve("ruby_init_loadpath", initLoadpath) && module.resolve("ruby_script", script)
            && module.resolve("ruby_incpush_utf8", incpush)
            && module.resolve("rb_define_global_function", defineGlobalFunction)
            && module.resolve("rb_eval_string_protect_utf8", eval)
            && module.resolve("rb_eval_string_from_file_protect_utf8", evalFromFile)
            && module.resolve("rb_enc_get_index", encodingIndex)
            && module.resolve("rb_thread_stop_timer_thread", stopTimerThread)
            && module.resolve(kStringBytesName, stringBytes) && module.resolve(kInterruptName, interrupt);
    }
};

EntryPoints entryPoints;
/// Whether the interpreter runs: from a successful ruby_setup on.
bool running = false;
/// Whether the start-up, once tried, got as far as the suite's library.
std::optional<bool> started;
std::atomic<bool> signedPlainScripts = false;
/// The module's interrupt, once the interpreter runs: it may be asked for on any thread.
std::atomic<InterruptFunction *> interruptEntry = nullptr;

std::optional<QString> textOf(Value value)
{
    long size = 0;
    const char *bytes = entryPoints.stringBytes(value, &size);
    if (!bytes)
        return std::nullopt;
    return entryPoints.encodingIndex(value) == kUtf8EncodingIndex ? QString::fromUtf8(bytes, size)
                                                                  : QString::fromLatin1(bytes, size);
}

/// Called by the suite's library before it loads a file: true admits it, nil means that it has run here, false
/// refuses it.
Value verify(Value, Value argument)
{
    const std::optional<QString> path = textOf(argument);
    if (!path)
        return kFalse;
    if (hasSuffix(*path, QLatin1String("rb")))
        return !signedPlainScripts || isSignedPlainScriptFile(*path) ? kTrue : kFalse;
    if (hasSuffix(*path, QLatin1String("rbx"))) {
        const std::optional<QByteArray> code = decipherScriptFile(*path);
        if (!code)
            return kFalse;
        evaluate(*code, *path);
        return kNil;
    }
    return kTrue;
}

bool startFrom(const QString &pluginFolder, int &argc, char **&argv)
{
    TAVORIN_PERF_SCOPE("KxRubyEnv::loadRuntime");
    QString reason;
    const auto module = platform::Module::load(pluginFolder + "/ruby.dll", &reason);
    if (!module) {
        pluginlog::warning("KxRubyEnv::loadRuntime cannot load the interpreter: %1", reason);
        return false;
    }
    if (!entryPoints.resolve(*module)) {
        pluginlog::warning("KxRubyEnv::loadRuntime the interpreter in %1 lacks an entry point", pluginFolder);
        return false;
    }

    entryPoints.sysinit(&argc, &argv);
    if (entryPoints.setup() != 0) {
        pluginlog::warning("KxRubyEnv::loadRuntime the interpreter did not start");
        KPluginReport::writeInfoCollect(KPluginReport::ScriptInfo, KPluginReport::SCRIPT_RUNTIME_SETUP_FAILED);
        return false;
    }
    running = true;
    interruptEntry = entryPoints.interrupt;
    if (!platform::RegistrySettings(kSettingsKey).value("timerthread", false).toBool())
        entryPoints.stopTimerThread(0);
    entryPoints.initLoadpath();
    entryPoints.script(kScriptName);

    const QString libraryFolder = pluginFolder + "/script/ruby/tav";
    for (const QString &folder :
         {zrt::dirs::office(), pluginFolder, pluginFolder + "/script/ruby/lib", libraryFolder, libraryFolder + "/Qt"})
        entryPoints.incpush(folder.toUtf8().constData());
    entryPoints.defineGlobalFunction(kVerifyFunction, verify, kVerifyArity);

    int state = 0;
    return entryPoints.eval("require 'Tav'", &state) == kTrue;
}

} // namespace

bool start(const QString &pluginFolder, int &argc, char **&argv)
{
    if (!started)
        started = startFrom(pluginFolder, argc, argv);
    return *started;
}

bool isReady()
{
    return started.value_or(false);
}

void evaluate(const QByteArray &code, const QString &file)
{
    if (!running)
        return;
    int state = 0;
    if (file.isEmpty())
        entryPoints.eval(code.constData(), &state);
    else
        entryPoints.evalFromFile(code.constData(), file.toUtf8().constData(), &state);
}

void interrupt()
{
    if (InterruptFunction *function = interruptEntry.load())
        function();
}

void requireSignedPlainScripts()
{
    signedPlainScripts = true;
}

} // namespace tavorin::ruby
