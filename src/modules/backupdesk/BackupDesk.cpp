#include "BackupCenterWindow.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/BackupCenterApi.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QPointer>

namespace {

/// Adds the plug-in's texts to the application's translators, once they exist.
void installTranslations()
{
    static bool installed = false;
    KCoreApplication *const application = KCoreApplication::instance();
    if (installed || !application || !application->translator()->isInstalled())
        return;
    application->translator()->installTranslation(zrt::getPluginPath("backupdesk") + "/mui/", {"backupdesk"});
    installed = true;
}

} // namespace

bool bk_OpenBackupCenter(int page, QVariantMap)
{
    // One centre for the process: asking again brings it forward on the page asked for.
    static QPointer<BackupCenterWindow> window;
    if (!window) {
        installTranslations();
        window = new BackupCenterWindow;
    }
    window->showPage(KBackupCenterMgr::PageType(page));
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}
