#pragma once

#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>

/// One request of KFileIconProvider::getIconAsync(). It holds texts rather than a QFileInfo, whose copies share a
/// cache that each thread would fill.
struct KFileIconProviderTask
{
    QObject *observer = nullptr;
    QString absolutePath;
    QString suffix;
    bool byName = false;
};
Q_DECLARE_METATYPE(KFileIconProviderTask)

/// Finds the MIME types of files for KFileIconProvider, in the order asked. Icons themselves are made on the GUI
/// thread, since neither the icon theme nor QPixmap may be used elsewhere.
class KFileIconProviderThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    ~KFileIconProviderThread() override;

    void post(const KFileIconProviderTask &task);
    /// Ends the thread after the task at hand; the ones still queued are dropped.
    void stop();

    /// Whether the file is looked at itself rather than only at its name. Asked so that one system call answers.
    static bool isLinkOrExecutable(const QFileInfo &info);
    /// The MIME type that decides the icon: for a link or an executable, and unless `byName`, its content too.
    static QString mimeTypeOf(const QFileInfo &info, bool byName = false);

Q_SIGNALS:
    void mimeTypeFound(const KFileIconProviderTask &task, const QString &mimeType);

protected:
    void run() override;

private:
    std::atomic_bool m_quit = false;
    QSemaphore m_semaphore;
    QMutex m_mutex;
    QList<KFileIconProviderTask> m_tasks;
};
