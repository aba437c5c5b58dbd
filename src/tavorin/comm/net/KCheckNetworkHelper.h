#pragma once

#include <tavorin/Export.h>

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

namespace tavorin {

/// Tells whether a reply that the caller has issued finished without an error in time.
///
/// The probe neither reads the reply nor deletes it or itself: the caller's manager owns the reply, and the caller
/// deletes the probe with deleteLater() when checkResult() arrives. For the thread of the reply's manager.
class TAVORIN_EXPORT KCheckNetworkHelper : public QObject
{
    Q_OBJECT

public:
    /// A helper that watches no reply yet.
    explicit KCheckNetworkHelper(QObject *parent);

    /// `tag` comes back with the result. A time-out of 0 or less sets no limit.
    void start(QNetworkReply *reply, const QString &tag, int timeoutMs);

Q_SIGNALS:
    /// Emitted at most once for each start(): `ok` only when the reply finished before an error or the time-out.
    void checkResult(KCheckNetworkHelper *self, bool ok, const QString &tag);

public Q_SLOTS:
    /// Connected by start() to the reply and to the timer: the first of them to come decides the result.
    ///@{
    void error(QNetworkReply::NetworkError code);
    void finished();
    void timeout();
    ///@}

private:
    void report(bool ok);

    QTimer m_timer;
    QString m_tag;
    bool m_reported = false;
};

} // namespace tavorin
