#include "DnsSupport.h"

#include <support/Test.h>

#include <tavorin/comm/dns/DnsHookEvents.h>

#include <QFile>
#include <QLoggingCategory>

#include <cstring>
#include <iostream>

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavorin::test::dns {

namespace {

const QStringList kPrivateNetwork{"--user", "--map-root-user", "--net", "--mount"};

} // namespace

bool privateNetworksWork()
{
    static const bool works = run("unshare", kPrivateNetwork + QStringList{"true"}).exitCode == 0;
    return works;
}

int runInPrivateNetwork(const char *name, const QStringList &arguments)
{
    ChildProcess process(QStringLiteral("unshare"),
                         QStringList{"--user", "--map-root-user", "--net", "--mount",
                                     QFile::symLinkTarget("/proc/self/exe"), "--role", QLatin1String(name)}
                             + arguments);
    const ProcessResult result = process.finish();
    // The role's failures are in its output.
    if (result.exitCode != 0)
        std::cout << result.output.toStdString();
    return result.exitCode;
}

void setUpPrivateNetwork(const QByteArray &hostsLines)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(socket, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    ASSERT_EQ(::ioctl(socket, SIOCGIFFLAGS, &request), 0);
    request.ifr_flags |= IFF_UP;
    ASSERT_EQ(::ioctl(socket, SIOCSIFFLAGS, &request), 0) << std::strerror(errno);
    ::close(socket);

    const QString hosts = scratchPath("hosts");
    writeFile(hosts, "127.0.0.1 localhost\n" + hostsLines);
    ASSERT_EQ(::mount(QFile::encodeName(hosts).constData(), "/etc/hosts", nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
}

QString firstIpv4Of(const char *host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *results = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &results) != 0)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(results->ai_addr)->sin_addr, text, sizeof text);
    ::freeaddrinfo(results);
    return QString::fromLatin1(text);
}

ClientKey makeClientKey(int bits)
{
    const QString privatePem = scratchPath("client.pem");
    const QString publicPem = scratchPath("client.pub.pem");
    const QString der = scratchPath("client.der");
    EXPECT_EQ(run("openssl", {"genrsa", "-traditional", "-out", privatePem, QString::number(bits)}).exitCode, 0);
    EXPECT_EQ(run("openssl", {"rsa", "-in", privatePem, "-pubout", "-out", publicPem}).exitCode, 0);
    EXPECT_EQ(run("openssl", {"rsa", "-traditional", "-in", privatePem, "-outform", "DER", "-out", der}).exitCode, 0);
    return {readFile(der).toBase64(), publicPem};
}

LoopbackService startHttpDnsService(const QByteArray &answerJson, const QString &result)
{
    constexpr char kAccessId[] = "testclient";
    constexpr char kSigningValue[] = "0123456789abcdef0123456789abcdef";
    LoopbackService service{makeClientKey(), nullptr};
    setDeploymentValue("HttpDns/AccessId", kAccessId);
    setDeploymentValue("HttpDns/SigningValue", kSigningValue);
    setDeploymentValue("HttpDns/PrivateKey", QString::fromLatin1(service.key.privateDerBase64));
    const QString answer = writeFile(scratchPath("answer.json"), answerJson);
    service.process = std::make_unique<ChildProcess>(
        "python3",
        QStringList{sourcePath("tests/support/httpdns_server.py"), "--access-id", kAccessId, "--signing-value",
                    kSigningValue, "--public-key", service.key.publicPemFile, "--answer", answer, "--result", result});
    const QByteArray port = service.process->nextLine().mid(int(qstrlen("port ")));
    setProductValue("Server/HttpDnsServer", "http://127.0.0.1:" + port);
    return service;
}

void writeLocalList(const QStringList &hostArguments, const QString &file)
{
    const QString path = file.isEmpty() ? installationPath("addons/kdns/cfg/gipl.dat") : file;
    const ProcessResult written = run(
        "python3",
        QStringList{sourcePath("tools/write_gipl.py"), path, "--deployment", installationPath("cfgs/deployment.ini")}
            + hostArguments);
    EXPECT_EQ(written.exitCode, 0);
}

namespace {

QStringList g_reports;
QtMessageHandler g_previousHandler = nullptr;

void captureReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "tavorin.dns.reports") != 0)
        return g_previousHandler(type, context, message);
    g_reports += message.mid(message.indexOf(QLatin1String("&p4=")) + 1);
}

} // namespace

ReportCapture::ReportCapture()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavorin.dns.reports.debug=true"));
    g_previousHandler = qInstallMessageHandler(captureReport);
}

ReportCapture::~ReportCapture()
{
    qInstallMessageHandler(g_previousHandler);
    QLoggingCategory::setFilterRules({});
}

QStringList ReportCapture::reports() const
{
    return g_reports;
}

EventRecorder::EventRecorder(QObject *watched)
{
    watched->installEventFilter(this);
}

bool EventRecorder::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == KDnsHookEvent_SendInfo::eventType()) {
        const auto *info = static_cast<KDnsHookEvent_SendInfo *>(event);
        events += QStringList{info->action, info->host, info->extra}.join(u' ').trimmed();
    } else if (event->type() == KDnsHookEvent_StartHttpDns::eventType()) {
        const auto *start = static_cast<KDnsHookEvent_StartHttpDns *>(event);
        events += QStringLiteral("start %1 %2").arg(start->host, QLatin1String(start->force ? "force" : "normal"));
    }
    return false;
}

} // namespace tavorin::test::dns
