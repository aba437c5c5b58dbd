#pragma once

#include <support/ChildProcess.h>

#include <QMap>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QVector>

namespace tavorin::test {

/// Runs tools/plugin_server.py over a folder of its own, on a free port. It needs no application object.
///
/// A `pathPart` stands for every request whose path contains it. Of several faults that fit, the latest counts.
class LoopbackServer
{
public:
    struct Request
    {
        QString method;
        QString path;
        /// By their names in lower case.
        QMap<QString, QString> headers;
        QByteArray body;
    };

    /// For `times`: until heal().
    static constexpr int kAlways = -1;
    /// For `offset`: before even the status line.
    static constexpr int kAtOnce = -1;

    LoopbackServer();

    /// "http://127.0.0.1:PORT", followed by `path`, which starts with "/".
    [[nodiscard]] QString url(const QString &path = {}) const;
    /// The file that is served for `path`.
    [[nodiscard]] QString filePath(const QString &path = {}) const;

    /// Serves `content` under `path` and answers its URL.
    QString put(const QString &path, const QByteArray &content);
    /// Dates a file in the past, yet later than any before: Last-Modified would not show a change within a second.
    void touch(const QString &path);

    void answer(const QString &pathPart, const QByteArray &body, int times = kAlways);
    void fail(const QString &pathPart, int status, int times = kAlways);
    void redirect(const QString &pathPart, const QString &location, int times = kAlways);
    /// Sends `offset` bytes of the body and holds back the rest until heal().
    void stall(const QString &pathPart, int offset = kAtOnce, int times = kAlways);
    /// Sends `offset` bytes of the body and closes the connection.
    void cut(const QString &pathPart, int offset = kAtOnce, int times = kAlways);
    /// Inverts the byte of the body at `offset`.
    void corrupt(const QString &pathPart, int offset, int times = kAlways);
    /// Ends all faults. Stalled answers go on.
    void heal();

    /// From now on connections are refused. The requests stay known.
    void stop();

    /// Oldest first. A request counts from its arrival, so also while it is stalled.
    [[nodiscard]] QVector<Request> requests(const QString &pathPart = {}) const;
    [[nodiscard]] int count(const QString &pathPart = {}) const;

private:
    void inject(const QString &pathPart, int times, QVariantMap fault);
    void command(const QVariantMap &command);

    QTemporaryDir m_folder;
    ChildProcess m_process;
    QString m_url;
    int m_touches = 0;
};

} // namespace tavorin::test
