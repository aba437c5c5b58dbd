#pragma once

#include <tavorin/Export.h>

#include <QObject>

namespace tavorin::filedialog {
Q_NAMESPACE_EXPORT(TAVORIN_EXPORT)

/// The ids of the file dialog's controls. The dialog's commands arrive with them, and each control also carries its
/// id's name as its object name.
enum ControlId : int {
    RecentTypeSwitch = 2001, ///< the file-type filter of the recent list
    FileTypeCombo = 8013, ///< the file-type box over the dialog's own
    PathCombo = 8021, ///< the path box over the look-in box
};
Q_ENUM_NS(ControlId)

} // namespace tavorin::filedialog
