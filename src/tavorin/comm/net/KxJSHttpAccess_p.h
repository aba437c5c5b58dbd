#pragma once

#include <tavorin/Export.h>

#include <QNetworkReply>
#include <QObject>
#include <QSslError>

#include <memory>

namespace tavorin::net {
class ReplyOutcome;
}

/// The access of one request of the page namespace "common.network": as tavorin::KCommonHttpAccess, armed at once,
/// and it keeps the HTTP status and the network error.
///
/// After a time-out statusCode() is still 200 and networkError() 0, so read isTimeout() first.
class TAVORIN_AUTOTEST_EXPORT KxJSHttpAccess : public QObject
{
    Q_OBJECT

public:
    /// `reply` must not be null. The time-out starts now; 0 ends the access at the next turn of the event loop unless
    /// the reply is quicker, and a negative time-out sets no limit. The two flags are the caller's own.
    KxJSHttpAccess(QNetworkReply *reply, const QString &callback, int timeoutMs, bool toJson, bool isResultBase64);
    ~KxJSHttpAccess() override;

    /// Starts the time-out again.
    void go();

    [[nodiscard]] const QString &callback() const { return m_callback; }
    /// The body up to its first zero byte, as UTF-8.
    [[nodiscard]] QString result() const;
    [[nodiscard]] bool isTimeout() const;
    [[nodiscard]] bool isNetworkError() const;
    /// 200 until the reply ends; then its status, or 0 when there was no HTTP answer.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    /// A QNetworkReply::NetworkError.
    [[nodiscard]] int networkError() const { return m_networkError; }
    [[nodiscard]] bool isToJson() const { return m_toJson; }
    [[nodiscard]] bool isResultBase64() const { return m_isResultBase64; }

Q_SIGNALS:
    void done(KxJSHttpAccess *access);

public Q_SLOTS:
    void onDone();
    void onError(QNetworkReply::NetworkError code);
    void onTimeout();
    /// Leaves the errors in force, so that the reply fails through onError().
    void onSSLErrorHandler(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    static constexpr int kStatusBeforeTheEnd = 200;

    const std::unique_ptr<tavorin::net::ReplyOutcome> m_outcome;
    const QString m_callback;
    const bool m_toJson;
    const bool m_isResultBase64;
    int m_networkError = QNetworkReply::NoError;
    int m_statusCode = kStatusBeforeTheEnd;
};
