// The interpreter module of the plug-in "ruby": the embedding calls that the library resolves by name, over the
// system's libruby. Those that libruby has as they are (ruby_sysinit, ruby_script, rb_define_global_function,
// rb_enc_get_index) are found through this module's dependency; this file defines the others and replaces
// ruby_setup and ruby_init_loadpath.

#include <tavorin/pluginpkg/script/KxRubyPluginCommunicator.h>
#include <tavorin/pluginpkg/script/RubyModule_p.h>

#include <QCoreApplication>
#include <QVariant>

#include <ruby.h>
#include <ruby/encoding.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <optional>
#include <utility>

#define TAV_RUBY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

static_assert(sizeof(VALUE) == sizeof(tavorin::ruby::Value));
static_assert(Qfalse == tavorin::ruby::kFalse && Qnil == tavorin::ruby::kNil && Qtrue == tavorin::ruby::kTrue);

/// ruby_setup alone leaves out the prelude and much of the core (Time.now, Object#class, Array#pack, Dir.glob,
/// GC.start); processing a command line with an empty script brings them in without running anything.
constexpr std::array kOptions = {"tav", "--disable-gems", "--disable-rubyopt", "-EUTF-8", "-e", ""};

/// Which handlers stay the interpreter's: it switches its threads with SIGVTALRM, and KILL and STOP have none. Every
/// other signal keeps the meaning that the process gave it, so that SIGTERM still ends the host.
bool staysWithRuby(int signal)
{
    return signal == SIGVTALRM || signal == SIGKILL || signal == SIGSTOP;
}

/// SIGCHLD needs both: Ruby waits for its children (`system`) through its handler, and a process that watched its
/// own children before, as QProcess does, through its own.
struct sigaction rubyChildHandler;
struct sigaction processChildHandler;

void callHandler(const struct sigaction &handler, int signal, siginfo_t *info, void *context)
{
    if (handler.sa_flags & SA_SIGINFO)
        handler.sa_sigaction(signal, info, context);
    else if (handler.sa_handler != SIG_DFL && handler.sa_handler != SIG_IGN)
        handler.sa_handler(signal);
}

void onChild(int signal, siginfo_t *info, void *context)
{
    callHandler(rubyChildHandler, signal, info, context);
    callHandler(processChildHandler, signal, info, context);
}

bool isFunction(const struct sigaction &handler)
{
    return (handler.sa_flags & SA_SIGINFO) || (handler.sa_handler != SIG_DFL && handler.sa_handler != SIG_IGN);
}

void shareChildSignal(const struct sigaction &processHandler)
{
    ::sigaction(SIGCHLD, nullptr, &rubyChildHandler);
    if (!isFunction(processHandler) || !isFunction(rubyChildHandler))
        return;
    processChildHandler = processHandler;
    struct sigaction both = {};
    both.sa_sigaction = onChild;
    both.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigfillset(&both.sa_mask);
    ::sigaction(SIGCHLD, &both, nullptr);
}

/// A script is asked to stop as Ctrl-C would stop it: the interpreter's own handler of SIGINT, called in place of the
/// signal, marks the interpreter's thread, which then runs the trap below at its next safe point (a method call, a
/// loop's turn, a wait), and its Interrupt unwinds the script through its ensure clauses. The process's own handler of
/// SIGINT stays in place; the interpreter's is only called from here.
struct sigaction interpreterInterruptHandler;
/// The protected evaluations under way, nested ones counted, in the low half, and in the high half the number of the
/// outermost one, which each outermost evaluation takes anew. One word, so that a stop asked for on another thread
/// sees a script and its number together: a stop meant for a script that has just ended cannot end the next one.
std::atomic<std::uint64_t> evaluations = 0;
constexpr int kScriptNumberShift = 32;
constexpr std::uint64_t kDepthMask = (std::uint64_t(1) << kScriptNumberShift) - 1;
/// The number of the script that a stop was asked for, or 0.
std::atomic<std::uint32_t> interruptedScript = 0;
static_assert(decltype(evaluations)::is_always_lock_free && decltype(interruptedScript)::is_always_lock_free,
              "a stop is asked for from signal handlers");

std::uint32_t scriptNumber(std::uint64_t state)
{
    return std::uint32_t(state >> kScriptNumberShift);
}

std::uint64_t depth(std::uint64_t state)
{
    return state & kDepthMask;
}

void beginEvaluation()
{
    std::uint64_t state = evaluations.load();
    std::uint64_t next = 0;
    do {
        // An outermost evaluation takes the next number, never 0, which means that no stop is wanted.
        const std::uint32_t number = std::max<std::uint32_t>(scriptNumber(state) + 1, 1);
        next = depth(state) != 0 ? state + 1 : (std::uint64_t(number) << kScriptNumberShift) | 1;
    } while (!evaluations.compare_exchange_weak(state, next));
}

VALUE onInterruptTrap(VALUE, VALUE, int, const VALUE *, VALUE)
{
    // Outside a script (the load path's set-up runs Ruby too) a trap left behind raises nothing.
    const std::uint64_t state = evaluations.load();
    std::uint32_t wanted = scriptNumber(state);
    if (depth(state) != 0 && interruptedScript.compare_exchange_strong(wanted, 0))
        rb_exc_raise(rb_class_new_instance(0, nullptr, rb_eInterrupt));
    return Qnil;
}

VALUE trapInterrupt(VALUE)
{
    const VALUE trap = rb_proc_new(onInterruptTrap, Qnil);
    return rb_funcall(rb_const_get(rb_cObject, rb_intern("Signal")), rb_intern("trap"), 2, rb_str_new_cstr("INT"),
                      trap);
}

/// What Tav.call could not do. It is raised only once the C++ objects of the call have gone: a Ruby exception leaves
/// its frame without their destructors.
enum class CallFailure {
    None,
    NoCommunicator,
    UnsupportedArgument,
    HostFailed,
};

/// A value that crosses between a script and its host: nil, true, false, an Integer of the interpreter's immediate
/// kind (62 bits and a sign), a Float, a String or a Symbol. Empty for any other.
std::optional<QVariant> toVariant(VALUE value)
{
    if (NIL_P(value))
        return QVariant();
    if (value == Qtrue || value == Qfalse)
        return QVariant(value == Qtrue);
    if (FIXNUM_P(value))
        return QVariant(qlonglong(FIX2LONG(value)));
    if (RB_FLOAT_TYPE_P(value))
        return QVariant(rb_float_value(value));
    if (SYMBOL_P(value))
        value = rb_sym2str(value);
    if (RB_TYPE_P(value, T_STRING)) {
        const QByteArray bytes(RSTRING_PTR(value), RSTRING_LEN(value));
        return QVariant(rb_enc_get_index(value) == rb_utf8_encindex() || rb_enc_str_asciionly_p(value)
                            ? QString::fromUtf8(bytes)
                            : QString::fromLatin1(bytes));
    }
    return std::nullopt;
}

/// The host's answer for the script: numbers and truth as they are, nothing as nil, anything else as its text.
VALUE fromVariant(VALUE argument)
{
    const QVariant &value = *reinterpret_cast<const QVariant *>(argument);
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return Qnil;
    case QMetaType::Bool:
        return value.toBool() ? Qtrue : Qfalse;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return LL2NUM(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ULL2NUM(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return DBL2NUM(value.toDouble());
    default:
        const QByteArray text = value.toString().toUtf8();
        return rb_utf8_str_new(text.constData(), text.size());
    }
}

/// Tav.call(communicator, operation, argument = nil): runs the operation of the host's communicator of that name,
/// a child of the application object, and answers its result. Only on the interpreter's main thread, which is the
/// application's: the host's objects belong to it.
VALUE callHost(int argc, VALUE *argv, VALUE)
{
    rb_check_arity(argc, 2, 3);
    if (rb_thread_current() != rb_thread_main())
        rb_raise(rb_eThreadError, "the host is called from the main thread only");
    VALUE communicatorName = argv[0];
    VALUE operation = argv[1];
    StringValue(communicatorName);
    StringValue(operation);
    const VALUE argument = argc > 2 ? argv[2] : Qnil;

    CallFailure failure = CallFailure::None;
    int state = 0;
    VALUE result = Qnil;
    {
        const QString name = QString::fromUtf8(RSTRING_PTR(communicatorName), RSTRING_LEN(communicatorName));
        QCoreApplication *application = QCoreApplication::instance();
        auto *communicator = application
            ? application->findChild<KxRubyPluginCommunicator *>(name, Qt::FindDirectChildrenOnly)
            : nullptr;
        const std::optional<QVariant> value = toVariant(argument);
        if (!communicator) {
            failure = CallFailure::NoCommunicator;
        } else if (!value) {
            failure = CallFailure::UnsupportedArgument;
        } else {
            try {
                const QVariant answer =
                    communicator->call(QString::fromUtf8(RSTRING_PTR(operation), RSTRING_LEN(operation)), *value);
                result = rb_protect(fromVariant, reinterpret_cast<VALUE>(&answer), &state);
            } catch (...) {
                failure = CallFailure::HostFailed;
            }
        }
    }
    if (state != 0)
        rb_jump_tag(state);
    switch (failure) {
    case CallFailure::NoCommunicator:
        rb_raise(rb_eArgError, "the host has no communicator %" PRIsVALUE, communicatorName);
    case CallFailure::UnsupportedArgument:
        rb_raise(rb_eTypeError, "no host value for %" PRIsVALUE, rb_obj_class(argument));
    case CallFailure::HostFailed:
        rb_raise(rb_eRuntimeError, "the host failed in %" PRIsVALUE, operation);
    case CallFailure::None:
        break;
    }
    return result;
}

VALUE defineHostCalls(VALUE)
{
    rb_define_module_function(rb_define_module("Tav"), "call", callHost, -1);
    return Qnil;
}

constexpr int kFirstLine = 1;

struct Source
{
    const char *code;
    const char *file;
};

/// Kernel#eval of a UTF-8 string: rb_eval_string reads its source as binary, so that 'é'.length would be 2.
VALUE evaluate(VALUE argument)
{
    const auto *source = reinterpret_cast<const Source *>(argument);
    const VALUE binding = rb_const_get(rb_cObject, rb_intern("TOPLEVEL_BINDING"));
    return rb_funcall(rb_mKernel, rb_intern("eval"), 4, rb_utf8_str_new_cstr(source->code), binding,
                      rb_utf8_str_new_cstr(source->file), INT2FIX(kFirstLine));
}

VALUE appendToLoadPath(VALUE argument)
{
    return rb_ary_push(rb_gv_get("$:"), rb_utf8_str_new_cstr(reinterpret_cast<const char *>(argument)));
}

/// Runs `body` so that no Ruby exception unwinds the caller's C++ frames, and forgets the exception.
VALUE protect(VALUE (*body)(VALUE), VALUE argument, int *state)
{
    int status = 0;
    VALUE result = rb_protect(body, argument, &status);
    if (status != 0) {
        rb_set_errinfo(Qnil);
        result = Qnil;
    }
    if (state)
        *state = status;
    return result;
}

} // namespace

TAV_RUBY_EXPORT int ruby_setup(void)
{
    using Setup = int();
    // The next definition of the name after this module's is libruby's.
    static auto *const interpreterSetup = reinterpret_cast<Setup *>(::dlsym(RTLD_NEXT, "ruby_setup"));
    if (!interpreterSetup)
        return -1;

    std::array<struct sigaction, NSIG> handlers{};
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, nullptr, &handlers[signal]);

    RUBY_INIT_STACK;
    const int result = interpreterSetup();
    if (result == 0) {
        static std::array<char *, kOptions.size()> arguments;
        for (std::size_t index = 0; index < kOptions.size(); ++index)
            arguments[index] = const_cast<char *>(kOptions[index]);
        ruby_options(static_cast<int>(arguments.size()), arguments.data());
        protect(trapInterrupt, Qnil, nullptr);
        protect(defineHostCalls, Qnil, nullptr);
        ::sigaction(SIGINT, nullptr, &interpreterInterruptHandler);
    }

    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal == SIGCHLD)
            shareChildSignal(handlers[signal]);
        else if (!staysWithRuby(signal))
            ::sigaction(signal, &handlers[signal], nullptr);
    }
    return result;
}

/// Once: ruby_setup's processing of the command line gives the interpreter its default load path through this very
/// name, and a second time would list every folder twice.
TAV_RUBY_EXPORT void ruby_init_loadpath(void)
{
    using InitLoadpath = void();
    static auto *const interpreterInitLoadpath =
        reinterpret_cast<InitLoadpath *>(::dlsym(RTLD_NEXT, "ruby_init_loadpath"));
    static bool done = false;
    if (interpreterInitLoadpath && !std::exchange(done, true))
        interpreterInitLoadpath();
}

TAV_RUBY_EXPORT void ruby_incpush_utf8(const char *folder)
{
    protect(appendToLoadPath, reinterpret_cast<VALUE>(folder), nullptr);
}

TAV_RUBY_EXPORT VALUE rb_eval_string_from_file_protect_utf8(const char *code, const char *file, int *state)
{
    beginEvaluation();
    const Source source{code, file};
    const VALUE result = protect(evaluate, reinterpret_cast<VALUE>(&source), state);
    evaluations.fetch_sub(1);
    return result;
}

TAV_RUBY_EXPORT VALUE rb_eval_string_protect_utf8(const char *code, int *state)
{
    return rb_eval_string_from_file_protect_utf8(code, "(eval)", state);
}

/// This interpreter runs no timer thread while it has a single thread, and starts one on its own when it needs it.
TAV_RUBY_EXPORT void rb_thread_stop_timer_thread(int) { }

/// Safe on any thread and in a signal handler: it only sets a flag and calls a signal handler.
TAV_RUBY_EXPORT void tav_interrupt(void)
{
    const std::uint64_t state = evaluations.load();
    if (depth(state) == 0 || !isFunction(interpreterInterruptHandler))
        return;
    interruptedScript = scriptNumber(state);
    callHandler(interpreterInterruptHandler, SIGINT, nullptr, nullptr);
}

TAV_RUBY_EXPORT const char *tav_string_bytes(VALUE value, long *size)
{
    if (!RB_TYPE_P(value, T_STRING))
        return nullptr;
    *size = RSTRING_LEN(value);
    return RSTRING_PTR(value);
}
