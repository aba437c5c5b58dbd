#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Whether the host has a cloud service, and an account is logged in there. For the GUI thread.
[[nodiscard]] TAVORIN_EXPORT bool userLogined();

/// Despite its name, the session key of that account: a secret. Empty without a cloud service. For the GUI thread.
[[nodiscard]] TAVORIN_EXPORT QString getUserId();
