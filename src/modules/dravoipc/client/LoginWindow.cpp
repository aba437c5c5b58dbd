#include "LoginWindow.h"

#include "CloudServer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

/// Room for the title and an e-mail address as a user name.
constexpr int kWidthInLetters = 44;

} // namespace

LoginWindow::LoginWindow(CloudServer *server)
    : m_server(server)
    , m_userName(new QLineEdit)
    , m_password(new QLineEdit)
    , m_problem(new QLabel)
{
    setWindowTitle(tr("Log in to the cloud"));
    m_password->setEchoMode(QLineEdit::Password);
    m_problem->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton *logIn = buttons->addButton(tr("Log in"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginWindow::logIn);
    connect(buttons, &QDialogButtonBox::rejected, this, &LoginWindow::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("User name"), m_userName);
    layout->addRow(tr("Password"), m_password);
    layout->addRow(m_problem);
    layout->addRow(buttons);
    // Only a button inside the dialog can become its default.
    logIn->setDefault(true);
    setMinimumWidth(kWidthInLetters * fontMetrics().horizontalAdvance(u'x'));

    connect(server, &CloudServer::accountChanged, this, &LoginWindow::onAccountChanged);
}

void LoginWindow::showForLogin()
{
    if (m_server->account().loggedIn)
        return;
    m_password->clear();
    m_problem->hide();
    show();
    raise();
    activateWindow();
}

void LoginWindow::reject()
{
    const bool wasAsking = isVisible();
    QDialog::reject();
    if (wasAsking)
        m_server->announceLoginCanceled();
}

void LoginWindow::logIn()
{
    // The password is kept no longer than the check takes, also when the window stays.
    const qpx::dravo::CallResult result = m_server->logIn(m_userName->text(), m_password->text());
    m_password->clear();
    if (result == qpx::dravo::CallResult::Succeeded)
        return;
    m_problem->setText(tr("The user name or the password is wrong."));
    m_problem->show();
}

void LoginWindow::onAccountChanged()
{
    // Also a login through another process ends the question.
    if (m_server->account().loggedIn)
        hide();
}

#include "moc_LoginWindow.cpp"
