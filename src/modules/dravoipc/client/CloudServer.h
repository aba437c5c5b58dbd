#pragma once

#include "Accounts.h"

#include <tavorin/comm/ipc/KLocalServer.h>
#include <tavorin/comm/services/DravoEnums.h>

#include <CloudEvents.h>

#include <QMutex>
#include <QStringList>

/// The cloud client's service and its login state. Connections call it from their threads; it lives on the GUI
/// thread, which broadcasts every change of the account to all connected processes.
class CloudServer : public KLocalServer
{
    Q_OBJECT

public:
    struct Settings
    {
        /// Only addresses in it get the session (isWithinDomain()).
        QString domain;
        /// The program that opens an address, with the address as its one argument.
        QString browser;
    };

    CloudServer(Accounts accounts, Settings settings, QObject *parent = nullptr);
    ~CloudServer() override;

    // Safe on any thread.
    [[nodiscard]] dravocloud::Account account() const;
    qpx::dravo::CallResult logIn(const QString &userName, const QString &password);
    qpx::dravo::CallResult logOut();
    /// Opens a web address, with the session only within the domain, and answers it as opened; empty for any other.
    QString openAutoLoginUrl(const QString &url);
    void setContentSearch(bool on);
    [[nodiscard]] bool contentSearch() const;
    /// Hands a command line to the GUI thread.
    void takeCommand(const QStringList &arguments);

    /// Tells every process that the login window has been closed without a login. For the GUI thread.
    void announceLoginCanceled();

Q_SIGNALS:
    void accountChanged();
    void commandArrived(const QStringList &arguments);

protected:
    std::shared_ptr<KIPCServerConnection> createConnection(quintptr socketDescriptor) override;

private:
    void setAccount(dravocloud::Account account);
    void broadcastAccount();
    /// Writes the user logged in into the registry, with the folder of their cloud documents, for the suite's file
    /// dialog and its cloud extension; the user is emptied at logout.
    static void recordUser(const dravocloud::Account &current);

    const Accounts m_accounts;
    const Settings m_settings;
    mutable QMutex m_mutex;
    dravocloud::Account m_account;
    bool m_contentSearch = false;
    /// Reaches every connected process.
    std::unique_ptr<dravocloud::CloudEventsCobClient> m_everybody;
};
