#pragma once

#include <QString>

#include <functional>

/// Much of the library's state is per process, so each test is a process with a world of its own: a temporary home,
/// temporary folder and machine configuration, and a temporary installation that it loads the library from.
/// Processes that the test starts share that world. It is removed when the test has ended, also after a crash.
namespace tavorin::test {

/// A path in the test's scratch folder, which starts empty and is the working directory.
[[nodiscard]] QString scratchPath(const QString &relative = {});

/// A path in the temporary "suite6". It holds links to the staged files, so change one only with writeFile().
/// What the library reads once per process must be written before its first use.
[[nodiscard]] QString installationPath(const QString &relative = {});

/// The folder that holds all of the sandbox. It is the parent of "suite6", and so the installation's "InstallRoot".
[[nodiscard]] QString sandboxRoot();

/// The body of a main(): starts this program again in a new sandbox, and runs `body` there.
/// A debugger must follow the child; in gdb, "set follow-fork-mode child".
[[nodiscard]] int runInSandbox(char **argv, const std::function<int()> &body);

} // namespace tavorin::test
