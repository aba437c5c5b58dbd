#include "TlsServer.h"

#include <support/Test.h>

namespace tavorin::test {

TlsServer::TlsServer()
{
    const QString key = m_folder.filePath("key.pem");
    const QString certificate = m_folder.filePath("certificate.pem");
    // A P-256 key: it is made at once, and Chromium, unlike OpenSSL, takes no Ed25519 certificate.
    const ProcessResult made = run("openssl",
                                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc",
                                    "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
    EXPECT_EQ(made.exitCode, 0);

    // The server answers with the files of its working directory, which hold whole responses.
    m_process.emplace("env",
                      QStringList{"--chdir", m_folder.path(), "openssl", "s_server", "-HTTP", "-no_dhe", "-accept",
                                  "127.0.0.1:0", "-key", key, "-cert", certificate});
    const QByteArray greeting = m_process->nextLine();
    EXPECT_TRUE(greeting.startsWith("ACCEPT ")) << greeting.toStdString();
    m_url = "https://" + QString::fromLatin1(greeting.split(' ').last());
}

QString TlsServer::put(const QString &path, const QByteArray &contentType, const QByteArray &content)
{
    const QByteArrayList lines{"HTTP/1.0 200 OK",
                               "Content-Type: " + contentType,
                               "Content-Length: " + QByteArray::number(content.size()),
                               "Cache-Control: max-age=3600",
                               "",
                               content};
    writeFile(m_folder.path() + path, lines.join("\r\n"));
    return m_url + path;
}

} // namespace tavorin::test
