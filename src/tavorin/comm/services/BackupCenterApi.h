#pragma once

#include <QVariantMap>

// What the module "backupdesk" exports and KBackupCenterMgr calls, on the GUI thread. The library looks it up and does
// not link to it.

QT_WARNING_PUSH
// C linkage only keeps the name plain; both sides are C++.
QT_WARNING_DISABLE_CLANG("-Wreturn-type-c-linkage")

extern "C" {

/// Opens the backup centre on the page `page`, a KBackupCenterMgr::PageType, or brings it forward on that page.
/// Answers whether the window is shown. The module reads no keys of `params` yet.
Q_DECL_EXPORT bool bk_OpenBackupCenter(int page, QVariantMap params);
}

QT_WARNING_POP
