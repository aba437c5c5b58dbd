#pragma once

#include "DemoRecentFiles.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>

/// A host's application object. Its overrides hand the library the services that only a host has.
class DemoApplication : public KCoreApplication
{
    Q_OBJECT

public:
    /// The exit code with which the demo asks run.py to start it again.
    static constexpr int kRestart = 75;

    DemoApplication(int &argc, char **argv);

    [[nodiscard]] static DemoApplication *instance()
    {
        return static_cast<DemoApplication *>(KCoreApplication::instance());
    }

    /// Stores the user's language. A process that has already asked for its languages keeps them.
    static void chooseLanguage(const QString &name);

    /// The cloud account, through the module "dravoipc" and the cloud client that it starts.
    KCloudSvrProxy *cloudService() override { return &m_cloud; }
    /// The recent documents, those of the desktop.
    KRecentFileProxy *recentFileProxy() override { return &m_recent; }
    /// For the unattended run: logs in with the account that run.py made, as the client's login window does once the
    /// user has typed the name and the password.
    void logInToCloud();

private:
    KCloudSvrProxy m_cloud;
    DemoRecentFiles m_recent;
};
