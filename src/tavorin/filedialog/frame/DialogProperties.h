#pragma once

#include <QObject>
#include <QVariant>

/// The dynamic properties of the file dialog's window, which outside components read and set.
namespace tavorin::filedialog {

/// Non-zero lets an outside component hand the dialog a chosen path (FDM_CHOOSEPATH); the host's "returnFilePath".
inline constexpr char kReturnFilePathProperty[] = "ReturnFilePath";
/// Set by the cloud's extension: the next change of folder closes the dialog as if Open had been pressed.
inline constexpr char kCloseByQpxCloudProperty[] = "CloseByQpxCloud";
/// Set from outside: Cancel still gives the caller the stored cloud name.
inline constexpr char kNewCloudFileSaveAsSameNameProperty[] = "NewCloudFileSaveAsSameName";
/// 1 on a dialog that picks folders.
inline constexpr char kSelectFolderDialogProperty[] = "SelectFolderDialog";

/// Whether an outside component has set the flag `name` on the dialog's window: a property that is absent, 0, false
/// or empty is not set, so that a sender can also clear it.
[[nodiscard]] inline bool isDialogFlagSet(const QObject *window, const char *name)
{
    return window && window->property(name).toBool();
}

} // namespace tavorin::filedialog
