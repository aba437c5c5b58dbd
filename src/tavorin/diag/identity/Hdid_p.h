#pragma once

#include <tavorin/Export.h>

// The device identity: 32 lower-case hexadecimal digits that stand for this machine, in two generations.
//
// Each function copies it into `buffer`, which holds `size` characters, with a terminator, and answers its length.
// When there is none yet or it does not fit, the answer is 0 and the buffer is untouched. For any thread; the very
// first call of a user waits for the computation, five seconds at most.

TAVORIN_AUTOTEST_EXPORT unsigned int hdidGetString(wchar_t *buffer, unsigned int size);
TAVORIN_AUTOTEST_EXPORT unsigned int hdid2GetString(wchar_t *buffer, unsigned int size);
