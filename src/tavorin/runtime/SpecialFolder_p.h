#pragma once

#include <QString>

namespace tavorin {

/// The folders of the system that the suite's data folders lie in.
enum class SpecialFolder { AppData, CommonAppData, Documents, CommonDocuments };

/// Where the desktop puts the user's @p folder, and the deployment that of all users. Never empty.
[[nodiscard]] QString desktopFolder(SpecialFolder folder);

/// The same, except that with "Support/GetWinSpecialFoldersFromReg" a path in the registry comes first.
[[nodiscard]] QString specialFolder(SpecialFolder folder);

} // namespace tavorin
