#pragma once

#include <support/Test.h>

namespace tavorin::test {

/// Runs echo_server.py on a free loopback port: /echo answers what it was sent, /answer what it is asked to, /slow
/// late or never, and /redirect elsewhere.
class EchoServer
{
public:
    EchoServer()
        : m_process(sourcePath("tests/jsbridge/handlers/echo_server.py"))
        , m_url(QString::fromLatin1(m_process.nextLine()))
    {
        EXPECT_FALSE(m_url.isEmpty()) << "The echo server did not start";
    }

    /// "http://127.0.0.1:PORT", without a slash at the end.
    [[nodiscard]] const QString &url() const { return m_url; }

private:
    ChildProcess m_process;
    QString m_url;
};

} // namespace tavorin::test
