#pragma once

#include <tavorin/Export.h>

#include <QObject>

namespace tavorin::filedialog {
Q_NAMESPACE_EXPORT(TAVORIN_EXPORT)

/// The ids of the file dialog's controls. The dialog's commands arrive with them, and each control also carries its
/// id's name as its object name.
enum ControlId : int {
    ShellList = 1, ///< the folder view's list, in the focus order
    FolderViewHost = 1121, ///< the folder view
    NameCombo = 1148, ///< the file-name box
    RecentList = 2000, ///< the recent documents
    RecentTypeSwitch = 2001, ///< the file-type filter of the recent list
    FolderBackButton = 8000,
    UpButton = 8001,
    NewFolderButton = 8002,
    ViewMenuButton = 8008,
    NavigationPane = 8009,
    ConfirmButton = 8010, ///< Open or Save
    CancelButton = 8011,
    FileTypeCombo = 8013, ///< the file-type box
    MaximizeButton = 8014,
    CloseButton = 8015,
    EncryptButton = 8019,
    PathCombo = 8021, ///< the path box, the look-in list
    OpenSavedCheck = 8022,
    UserLocationButton = 8023,
    SearchPage = 8025, ///< the search box
    SearchResultList = 8026,
    SearchBox = 8027, ///< the search box's edit
    SearchButton = 8029,
    ClearSearchButton = 8030,
    CompatibilityCheck = 8031,
    LastOriginButton = 8036,
    EncryptedDocCheck = 8037,
    MobilePictureButton = 8038,
    CloudSyncCheck = 8039,
    RecentPage = 80034,
};
Q_ENUM_NS(ControlId)

} // namespace tavorin::filedialog
