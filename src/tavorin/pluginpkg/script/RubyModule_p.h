#pragma once

#include <cstdint>

/// What the library and the module "ruby.dll" of the plug-in "ruby" agree on, so that the library never links the
/// interpreter. The module exports these functions as `extern "C"`, under the names of the interpreter's embedding
/// interface; those that the interpreter has as they are come straight from it, through the module's dependency.
namespace tavorin::ruby {

/// The interpreter's `VALUE`: an object reference or an immediate value, the width of a pointer.
using Value = std::uintptr_t;

/// The immediate values of this interpreter build (64 bits, with flonums).
inline constexpr Value kFalse = 0x00;
inline constexpr Value kNil = 0x08;
inline constexpr Value kTrue = 0x14;

/// The index that `rb_enc_get_index` answers for UTF-8.
inline constexpr int kUtf8EncodingIndex = 1;

/// A global function of one argument, as "tavverify" is: (the receiver, the argument).
using GlobalFunction = Value(Value self, Value argument);

using SysinitFunction = void(int *argc, char ***argv);
/// 0 when the interpreter started. The module's version also gives it the core classes in full and gives the
/// process's signal handlers back.
using SetupFunction = int();
using InitLoadpathFunction = void();
using ScriptFunction = void(const char *name);
/// Appends a folder to the load path.
using IncpushFunction = void(const char *utf8Folder);
using DefineGlobalFunctionFunction = void(const char *name, GlobalFunction *function, int arity);
/// Evaluates UTF-8 code at the top level. No Ruby exception leaves the call: it ends the evaluation, sets `state`
/// (when given) to non-zero and the answer to nil.
using EvalFunction = Value(const char *utf8Code, int *state);
/// The same, with the file name that backtraces and `__FILE__` show.
using EvalFromFileFunction = Value(const char *utf8Code, const char *utf8File, int *state);
using EncodingIndexFunction = int(Value string);
using StopTimerThreadFunction = void(int);
/// The bytes of a Ruby string and their count; null for any other value.
using StringBytesFunction = const char *(Value value, long *size);

inline constexpr char kStringBytesName[] = "tav_string_bytes";

/// Asks the script that runs now to stop: at its next safe point it raises Interrupt, which unwinds it through its
/// ensure clauses and ends its evaluation. Nothing while no script runs. Safe on any thread and in a signal handler.
using InterruptFunction = void();
inline constexpr char kInterruptName[] = "tav_interrupt";

} // namespace tavorin::ruby
