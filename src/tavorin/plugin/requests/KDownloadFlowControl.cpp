#include "KDownloadFlowControl.h"

#include <tavorin/platform/registry/RegistryPaths.h>
#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/runtime/config/Product.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace tavorin;

namespace {

QString installationValue(const QString &name)
{
    const QString path = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\)" + name;
    if (const auto value = platform::readRegPathValue(path))
        return *value;
    return platform::readRegPathValue(platform::toLocalMachineRegPath(path)).value_or(QString());
}

bool allowsDownload(const QByteArray &answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    const QJsonValue control = document["data"][0]["ctrl"];
    return document["success"].toBool() && control["flow"].toBool() && control["count"].toBool();
}

/// Calls `onEnd` once, with the answer, or with nothing after any failure.
void send(QObject *owner, KDownloadParams::Operation operation, const QByteArray &field, const QJsonDocument &value,
          const std::function<void(const QByteArray &)> &onEnd)
{
    const QString server = zrt::product::serverUrl("DownloadFlowServer");
    if (server.isEmpty()) {
        onEnd({});
        return;
    }

    KDownloadParams params;
    params.setUrl(server + "/flow").setOperation(operation);
    params.setHeader("content-type", "application/x-www-form-urlencoded");
    // Despite that type, the service takes the JSON unescaped.
    params.setUploadData(field + '=' + value.toJson(QJsonDocument::Compact));

    auto *task = new KDownloadTask(owner);
    const auto finish = [task, onEnd] {
        task->deleteLater();
        onEnd(task->getData());
    };
    QObject::connect(task, &KDownloadTask::onSuccess, owner, finish);
    QObject::connect(task, &KDownloadTask::onError, owner, finish);
    task->attach(KDownloadMgr::defaultInstance()->createTask(params));
    if (!task->run())
        finish();
}

} // namespace

KDownloadFlowControl::KDownloadFlowControl(QObject *parent)
    : QObject(parent)
{
}

KDownloadFlowControl::~KDownloadFlowControl() = default;

void KDownloadFlowControl::setPluginInfo(const QString &name, const QString &version, const QString &host, qint64 size)
{
    m_name = name;
    m_version = version;
    m_host = host;
    m_size = size;
}

void KDownloadFlowControl::checkFlowControl(const QString &url, const QString &app, int)
{
    send(this, KDownloadParams::Post, "query", QJsonDocument(QJsonArray{describe(url, app)}),
         [this](const QByteArray &answer) { Q_EMIT flowControlFinished(allowsDownload(answer)); });
}

void KDownloadFlowControl::reportDownload(bool success, const QString &url, const QString &app, qint64 size)
{
    QJsonObject report = describe(url, app);
    report.insert("size", QString::number(size));
    report.insert("status", success ? QStringLiteral("success") : QStringLiteral("failed"));
    send(this, KDownloadParams::Upload, "flow", QJsonDocument(report),
         [this](const QByteArray &) { Q_EMIT reportFinished(); });
}

QJsonObject KDownloadFlowControl::describe(const QString &url, const QString &app) const
{
    QJsonObject description{
        {"ver", installationValue("Version")},
        {"dist", installationValue("DistSrc")},
        {"pname", m_name},
        {"pver", m_version},
        {"phost", m_host},
        {"url", url},
        {"app", app},
    };
    if (m_size != 0)
        description.insert("psize", m_size);
    return description;
}

#include "moc_KDownloadFlowControl.cpp"
