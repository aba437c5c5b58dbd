#pragma once

#include <tavorin/Export.h>

class KLiteSkin;

namespace tavorin {

/// The skin that the process paints with, or null. It is not owned, and is for the GUI thread only.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT KLiteSkin *currentSkin();
void setCurrentSkin(KLiteSkin *skin);

} // namespace tavorin
