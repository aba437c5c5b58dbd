#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The rules for the name that a user gives an entry in the folder view, the view and its model alike; free functions,
/// so that they need no view.
namespace tavorin::filedialog {

/// Why a name typed for a folder cannot be taken.
enum class FolderNameProblem {
    None,
    Empty, ///< nothing but spaces
    Separator, ///< holds "/", which would name a path, or a null character
    Reserved, ///< "." or "..", which name this folder and the one above
    Taken, ///< another entry of the folder has that name
};

/// The problem of `name` as the new name of a folder; `taken` tells whether another entry of the folder has it.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT FolderNameProblem folderNameProblem(const QString &name, bool taken);
/// The message for the user about a refused name, the name in it as plain text; empty for FolderNameProblem::None.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString folderNameMessage(FolderNameProblem problem, const QString &name);

} // namespace tavorin::filedialog
