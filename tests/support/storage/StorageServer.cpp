#include "StorageServer.h"

#include <support/Test.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace tavorin::test {
namespace {

constexpr char kLogName[] = "requests.log";
constexpr char kStoreName[] = "store";

QMap<QString, QString> textsOf(const QJsonObject &object)
{
    QMap<QString, QString> texts;
    for (auto it = object.begin(); it != object.end(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

} // namespace

StorageServer::StorageServer()
    : m_folder(sandboxRoot() + "/storage-XXXXXX")
    , m_process(sourcePath("tests/support/storage/storage_server.py"),
                {m_folder.filePath(kStoreName), "--log", m_folder.filePath(kLogName)})
    , m_url(QString::fromLatin1(m_process.nextLine()))
{
    EXPECT_FALSE(m_url.isEmpty()) << "The server did not start";
}

QString StorageServer::domain() const
{
    return "localhost:" + QString::number(QUrl(m_url).port());
}

QByteArray StorageServer::object(const QString &bucket, const QString &name) const
{
    return readFile(m_folder.filePath(QStringList{kStoreName, bucket, name}.join('/')));
}

void StorageServer::answerTokens(const QByteArray &body)
{
    const QJsonObject command{{"command", "answer"}, {"body", QString::fromUtf8(body)}};
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    EXPECT_EQ(m_process.nextLine(), "ok");
}

QVector<StorageServer::Request> StorageServer::requests() const
{
    // What follows the last line feed is still being written.
    QList<QByteArray> lines = readFile(m_folder.filePath(kLogName)).split('\n');
    lines.removeLast();

    QVector<Request> found;
    for (const QByteArray &line : std::as_const(lines)) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        found.append({entry["method"].toString(), entry["host"].toString(), entry["path"].toString(),
                      textsOf(entry["query"].toObject()), textsOf(entry["headers"].toObject()),
                      entry["bodySize"].toVariant().toLongLong()});
    }
    return found;
}

} // namespace tavorin::test
