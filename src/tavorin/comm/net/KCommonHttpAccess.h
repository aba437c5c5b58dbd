#pragma once

#include <tavorin/Export.h>

#include <QNetworkReply>
#include <QObject>

#include <memory>

namespace tavorin {

namespace net {
class ReplyOutcome;
}

/// Turns a reply that the caller has issued into one final outcome: it finished, it failed, or the time-out ran out,
/// whichever comes first.
///
///     auto *access = new tavorin::KCommonHttpAccess(manager->get(request), callback, "json", 5000);
///     connect(access, &tavorin::KCommonHttpAccess::done, this, &Page::onHttpAccessDone);
///     access->go();
///
/// done() is emitted exactly once, directly, on the thread of the reply's manager; nothing here is thread-safe. The
/// caller owns the access and deletes it after done(), which aborts a reply that still runs and deletes the reply.
/// A reply that is deleted elsewhere is never touched again.
class TAVORIN_EXPORT KCommonHttpAccess : public QObject
{
    Q_OBJECT

public:
    /// `reply` must not be null. `callback` and `type` are the caller's own, handed back unchanged. The time-out does
    /// not run until go(); 0 ends the access at the next turn of the event loop unless the reply is quicker, and a
    /// negative time-out sets no limit.
    explicit KCommonHttpAccess(QNetworkReply *reply = nullptr, const QString &callback = {}, const QString &type = {},
                               int timeoutMs = 0);
    ~KCommonHttpAccess() override;

    /// Starts the time-out. Connect done() first.
    void go();

    /// The body up to its first zero byte, as UTF-8. Empty after a time-out; an error page after an HTTP error.
    [[nodiscard]] QString result() const;
    /// The body as it arrived.
    [[nodiscard]] const QByteArray &rawResult() const;

    /// Both false after a normal finish.
    ///@{
    [[nodiscard]] bool isTimeout() const;
    [[nodiscard]] bool isNetworkError() const;
    ///@}

    /// The two texts given to the constructor.
    ///@{
    [[nodiscard]] const QString &callback() const { return m_callback; }
    [[nodiscard]] const QString &type() const { return m_type; }
    ///@}

Q_SIGNALS:
    /// The outcome is known; see the class.
    void done(tavorin::KCommonHttpAccess *access);

public Q_SLOTS:
    /// The reply's end, its failure and the time-out, which the access follows: the first decides.
    ///@{
    void onDone();
    void onError(QNetworkReply::NetworkError code);
    void onTimeout();
    ///@}

private:
    const std::unique_ptr<net::ReplyOutcome> m_outcome;
    const QString m_callback;
    const QString m_type;
};

} // namespace tavorin
