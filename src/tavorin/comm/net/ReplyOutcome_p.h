#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace tavorin::net {

/// What the HTTP accesses share: a reply that the caller has issued, a time-out, and the first of three ends.
///
/// Made as a member of its owner, which passes its slots to connect(). The end that comes first detaches the owner
/// from the reply and the timer, so nothing later reaches it.
class ReplyOutcome
{
public:
    enum class End { Pending, Finished, Failed, TimedOut };

    /// A time-out of 0 ends at the next turn of the event loop unless the reply is quicker; a negative one sets no
    /// limit, as a timer refuses to run for less than nothing.
    ReplyOutcome(QNetworkReply *reply, int timeoutMs);
    /// Aborts a reply that still runs and has it deleted. The owner hears nothing of the abort: its signals would
    /// reach an object that is being destroyed.
    ~ReplyOutcome();

    ReplyOutcome(const ReplyOutcome &) = delete;
    ReplyOutcome &operator=(const ReplyOutcome &) = delete;

    template<typename Owner>
    void connect(Owner *owner)
    {
        m_owner = owner;
        QObject::connect(&m_timer, &QTimer::timeout, owner, &Owner::onTimeout);
        if (m_reply) {
            QObject::connect(m_reply, &QNetworkReply::finished, owner, &Owner::onDone);
            QObject::connect(m_reply, &QNetworkReply::errorOccurred, owner, &Owner::onError);
        }
    }

    /// (Re)starts the time-out, if there is one.
    void arm()
    {
        if (m_isLimited)
            m_timer.start();
    }

    /// Records `end` if it is the first, and then reads what the reply holds. False for any later end.
    bool settle(End end);

    [[nodiscard]] End end() const { return m_end; }
    [[nodiscard]] const QByteArray &body() const { return m_body; }
    /// The body as UTF-8, up to its first zero byte.
    [[nodiscard]] QString text() const;
    /// The status of the HTTP answer, 0 without one.
    [[nodiscard]] int httpStatus() const;
    [[nodiscard]] QNetworkReply *reply() const { return m_reply; }

private:
    void detach();

    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    QObject *m_owner = nullptr;
    QByteArray m_body;
    const bool m_isLimited;
    End m_end = End::Pending;
};

} // namespace tavorin::net
