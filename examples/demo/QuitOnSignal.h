#pragma once

#include <QObject>

class QSocketNotifier;

/// Lets SIGTERM end the host as its quit does: the desktop's session sends it at log-out, and without this the kernel
/// would end the process at once, leaving the cloud client that it started running and its log unsaved.
/// A Ruby script that runs meanwhile is stopped, since it holds the event loop. A second SIGTERM ends the process at
/// once, as the kernel would: the first waits for the event loop, which other long work on the GUI thread may hold.
/// One per process; the signal's former handler comes back with the object.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
};
