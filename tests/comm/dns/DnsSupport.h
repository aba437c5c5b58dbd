#pragma once

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/// Fixtures of the HTTP-DNS tests.
namespace tavorin::test {
class ChildProcess;
}

namespace tavorin::test::dns {

/// Whether this machine lets a user make the namespaces of runInPrivateNetwork().
[[nodiscard]] bool privateNetworksWork();

/// Runs the role `name` of this test program in a network namespace of its own, where it is root and may listen on
/// port 80 of any loopback address, and where /etc/hosts can be replaced. Answers its exit code.
[[nodiscard]] int runInPrivateNetwork(const char *name, const QStringList &arguments = {});

/// For a role of runInPrivateNetwork(): brings the loopback interface up and puts `lines` in the place of /etc/hosts.
void setUpPrivateNetwork(const QByteArray &hostsLines);

/// The first IPv4 address that getaddrinfo() answers for `host`, as text; empty when it fails.
[[nodiscard]] QString firstIpv4Of(const char *host);

/// An RSA key pair made by openssl for the client: the Base64 of the private key's DER form, and the public PEM file.
struct ClientKey
{
    QByteArray privateDerBase64;
    QString publicPemFile;
};
[[nodiscard]] ClientKey makeClientKey(int bits = 1024);

/// The loopback HTTP-DNS service of tests/support/httpdns_server.py, with a new client key that the installation
/// is configured with, as is the service's address. Its output has a line for each query.
struct LoopbackService
{
    ClientKey key;
    std::unique_ptr<ChildProcess> process;
};
/// Answers every query with the host list `answerJson`, or with `result` alone when that is not "ok".
[[nodiscard]] LoopbackService startHttpDnsService(const QByteArray &answerJson, const QString &result = "ok");

/// Writes "addons/kdns/cfg/gipl.dat" of the installation, or `file`, with tools/write_gipl.py.
void writeLocalList(const QStringList &hostArguments, const QString &file = {});

/// Records the reports that the collector formats, from its texts on ("p4=host&p5=action..."), while it exists.
class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    [[nodiscard]] QStringList reports() const;
};

/// Records the DNS-hook events that reach an object, as "action host extra" and "start host force".
class EventRecorder : public QObject
{
public:
    explicit EventRecorder(QObject *watched);
    QStringList events;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tavorin::test::dns
