#pragma once

#include <QDialog>

class CloudServer;
class QLabel;
class QLineEdit;

/// The client's login page: a user name and a password, checked against the accounts of the deployment. Closing it
/// without a login tells the processes that asked for it.
class LoginWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LoginWindow(CloudServer *server);

    void showForLogin();

    void reject() override;

private:
    void logIn();
    void onAccountChanged();

    CloudServer *const m_server;
    QLineEdit *const m_userName;
    QLineEdit *const m_password;
    QLabel *const m_problem;
};
