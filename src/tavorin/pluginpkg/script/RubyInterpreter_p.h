#pragma once

#include <QByteArray>
#include <QString>

/// The one Ruby interpreter of the process, reached through the entry points of the plug-in's module. Use it on the
/// thread of the application object.
namespace tavorin::ruby {

/// Starts the interpreter from the plug-in "ruby" in `pluginFolder`: loads its module, resolves the entry points,
/// prepares the load path, defines "tavverify" and requires the suite's library "Tav". Only the first call does
/// this; every later one answers its result. `argc` and `argv` must outlive the process's use of Ruby.
[[nodiscard]] bool start(const QString &pluginFolder, int &argc, char **&argv);

/// Whether start() has succeeded.
[[nodiscard]] bool isReady();

/// Evaluates UTF-8 code at the top level, under the file name `file` unless it is empty. A Ruby exception, `raise` or
/// `exit` ends only this code. Does nothing before the interpreter runs.
void evaluate(const QByteArray &code, const QString &file = {});

/// Asks the script that runs now to stop, as Ctrl-C would: it raises Interrupt at its next safe point. Nothing while
/// no script runs, or before the interpreter has started. Safe on any thread and in a signal handler.
void interrupt();

/// From this call on, for the rest of the process, "tavverify" admits a plain ".rb" file only with a valid signature.
void requireSignedPlainScripts();

} // namespace tavorin::ruby
