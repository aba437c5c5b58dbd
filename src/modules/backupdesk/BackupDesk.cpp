#include "BackupCenterWindow.h"

#include <tavorin/comm/services/BackupCenterApi.h>

#include <QPointer>

bool bk_OpenBackupCenter(int page, QVariantMap)
{
    // One centre for the process: asking again brings it forward on the page asked for.
    static QPointer<BackupCenterWindow> window;
    if (!window)
        window = new BackupCenterWindow;
    window->showPage(KBackupCenterMgr::PageType(page));
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}
