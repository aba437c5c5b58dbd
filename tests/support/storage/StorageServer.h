#pragma once

#include <support/ChildProcess.h>

#include <QMap>
#include <QTemporaryDir>
#include <QVector>

namespace tavorin::test {

/// Runs storage_server.py, the authorisation service and the storage of cloud uploads, on a free loopback port.
/// Its tokens sign what an upload will send, and its storage takes an upload only with the token of what it sent.
class StorageServer
{
public:
    struct Request
    {
        QString method;
        QString host;
        /// As sent, still percent-encoded.
        QString path;
        QMap<QString, QString> query;
        /// By their names in lower case.
        QMap<QString, QString> headers;
        qint64 bodySize = 0;
    };

    StorageServer();

    /// The authorisation service's address, for "Server/FeedbackServer".
    [[nodiscard]] const QString &url() const { return m_url; }
    /// For "Server/BrisaStorageDomain".
    [[nodiscard]] QString domain() const;

    /// What the storage keeps as `name` in `bucket`; empty when nothing.
    [[nodiscard]] QByteArray object(const QString &bucket, const QString &name) const;

    /// From now on the authorisation service answers `body` and signs nothing.
    void answerTokens(const QByteArray &body);

    /// Oldest first.
    [[nodiscard]] QVector<Request> requests() const;

private:
    QTemporaryDir m_folder;
    ChildProcess m_process;
    QString m_url;
};

} // namespace tavorin::test
