#include "LoopbackServer.h"

#include <support/Test.h>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavorin::test {
namespace {

constexpr char kLogName[] = "requests.log";
constexpr int kFound = 302;
constexpr qint64 kFirstFileTime = 1'600'000'000;

QVariant unlessNegative(int number)
{
    return number < 0 ? QVariant() : QVariant(number);
}

LoopbackServer::Request parseRequest(const QByteArray &line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    LoopbackServer::Request request{
        object["method"].toString(), object["path"].toString(), {}, object["body"].toString().toLatin1()};
    const QJsonObject headers = object["headers"].toObject();
    for (const QString &name : headers.keys())
        request.headers.insert(name, headers[name].toString());
    return request;
}

} // namespace

LoopbackServer::LoopbackServer()
    : m_folder(sandboxRoot() + "/server-XXXXXX")
    , m_process(sourcePath("tools/plugin_server.py"), {filePath(), "--control", "--log", m_folder.filePath(kLogName)})
    , m_url(QString::fromLatin1(m_process.nextLine()))
{
    EXPECT_FALSE(m_url.isEmpty()) << "The server did not start";
}

QString LoopbackServer::url(const QString &path) const
{
    return m_url + path;
}

QString LoopbackServer::filePath(const QString &path) const
{
    return m_folder.filePath("site") + path;
}

QString LoopbackServer::put(const QString &path, const QByteArray &content)
{
    writeFile(filePath(path), content);
    touch(path);
    return url(path);
}

void LoopbackServer::touch(const QString &path)
{
    QFile file(filePath(path));
    const QDateTime time = QDateTime::fromSecsSinceEpoch(kFirstFileTime + m_touches++);
    EXPECT_TRUE(file.open(QFile::ReadOnly) && file.setFileTime(time, QFile::FileModificationTime)) << path;
}

void LoopbackServer::answer(const QString &pathPart, const QByteArray &body, int times)
{
    inject(pathPart, times, {{"kind", "answer"}, {"body", QString::fromLatin1(body.constData(), body.size())}});
}

void LoopbackServer::fail(const QString &pathPart, int status, int times)
{
    inject(pathPart, times, {{"kind", "answer"}, {"status", status}});
}

void LoopbackServer::redirect(const QString &pathPart, const QString &location, int times)
{
    inject(pathPart, times, {{"kind", "answer"}, {"status", kFound}, {"location", location}});
}

void LoopbackServer::stall(const QString &pathPart, int offset, int times)
{
    inject(pathPart, times, {{"kind", "stall"}, {"offset", unlessNegative(offset)}});
}

void LoopbackServer::cut(const QString &pathPart, int offset, int times)
{
    inject(pathPart, times, {{"kind", "cut"}, {"offset", unlessNegative(offset)}});
}

void LoopbackServer::corrupt(const QString &pathPart, int offset, int times)
{
    inject(pathPart, times, {{"kind", "corrupt"}, {"offset", offset}});
}

void LoopbackServer::heal()
{
    command({{"command", "heal"}});
}

void LoopbackServer::stop()
{
    m_process.killNow();
}

QVector<LoopbackServer::Request> LoopbackServer::requests(const QString &pathPart) const
{
    // What follows the last line feed is still being written.
    QList<QByteArray> lines = readFile(m_folder.filePath(kLogName)).split('\n');
    lines.removeLast();

    QVector<Request> found;
    for (const QByteArray &line : std::as_const(lines)) {
        if (const Request request = parseRequest(line); request.path.contains(pathPart))
            found.append(request);
    }
    return found;
}

int LoopbackServer::count(const QString &pathPart) const
{
    return requests(pathPart).size();
}

void LoopbackServer::inject(const QString &pathPart, int times, QVariantMap fault)
{
    fault.insert({{"command", "inject"}, {"path", pathPart}, {"times", unlessNegative(times)}});
    command(fault);
}

void LoopbackServer::command(const QVariantMap &command)
{
    m_process.write(QJsonDocument::fromVariant(command).toJson(QJsonDocument::Compact) + '\n');
    EXPECT_EQ(m_process.nextLine(), "ok");
}

} // namespace tavorin::test
