#pragma once

#include <tavorin/pluginpkg/Attribute.h>

/// What the text fields of a record mean for a load.
namespace tavorin::plugintraits {

[[nodiscard]] bool isSetup(const Attribute &record);
[[nodiscard]] bool isListedAsOnline(const Attribute &record);
[[nodiscard]] bool isOnlyLocal(const Attribute &record);
[[nodiscard]] bool hasPreDownload(const Attribute &record);
[[nodiscard]] bool hasPeerPreDownload(const Attribute &record);
[[nodiscard]] bool continuesOnFlowFailure(const Attribute &record);

/// Both are false in an intranet edition, which has no flow server.
[[nodiscard]] bool hasFlowControl(const Attribute &record);
[[nodiscard]] bool hasDynamicUrl(const Attribute &record);

} // namespace tavorin::plugintraits
