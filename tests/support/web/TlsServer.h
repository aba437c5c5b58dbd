#pragma once

#include <support/ChildProcess.h>

#include <QTemporaryDir>

#include <optional>

namespace tavorin::test {

/// Runs "openssl s_server" on a free loopback port, with a self-signed certificate that nobody trusts.
class TlsServer
{
public:
    TlsServer();

    /// Serves `content` under `path`, which starts with "/", as fit for any cache. Answers its URL.
    QString put(const QString &path, const QByteArray &contentType, const QByteArray &content);

private:
    QTemporaryDir m_folder;
    std::optional<ChildProcess> m_process;
    QString m_url;
};

} // namespace tavorin::test
