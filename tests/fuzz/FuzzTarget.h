#pragma once

#include <tavorin/platform/Bytes.h>

#include <QByteArray>
#include <QList>

/// A fuzz target is one source file that defines these two functions, and one tavorin_add_fuzzer() call. Both
/// functions run in a test sandbox, and may use the test support and GoogleTest's assertions.
namespace tavorin::fuzz {

/// Valid inputs to start from. Make them small and various.
[[nodiscard]] QList<QByteArray> seeds();

/// Gives one input to the code under test. Refusing it is fine; a crash, a leak, a hang or a failed assertion is not.
void consume(Bytes input);

} // namespace tavorin::fuzz
