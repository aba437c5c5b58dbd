#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>

class QJsonObject;

/// Lets a module ask the flow-control service whether a download may start now, and tell it how the download ended.
///
/// Each call is answered by one signal, which comes within the call when no service is configured or the request
/// cannot start. Deleting the object cancels its requests.
class TAVORIN_EXPORT KDownloadFlowControl : public QObject
{
    Q_OBJECT

public:
    /// A controller without plug-in information.
    explicit KDownloadFlowControl(QObject *parent = nullptr);
    ~KDownloadFlowControl() override;

    /// Describes the plug-in in all later requests. A `size` of 0 is left out.
    void setPluginInfo(const QString &name, const QString &version, const QString &host, qint64 size);

    /// Answered by flowControlFinished(). The last argument has no effect.
    void checkFlowControl(const QString &url, const QString &app, int = 0);
    /// Answered by reportFinished(), whether or not the report has arrived.
    void reportDownload(bool success, const QString &url, const QString &app, qint64 size);

Q_SIGNALS:
    /// False also when the service cannot be reached or understood.
    void flowControlFinished(bool allowDownload);
    /// The answer to reportDownload().
    void reportFinished();

private:
    [[nodiscard]] QJsonObject describe(const QString &url, const QString &app) const;

    QString m_name;
    QString m_version;
    QString m_host;
    qint64 m_size = 0;
};
