#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/settings/KCommonSettings.h>
#include <tavorin/runtime/tasks/KAsyncTask.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>

/// The start and end events of one application, and the start record of the shell.
class TAVORIN_AUTOTEST_EXPORT KAppLifeInfoSender : public tavorin::KAsyncTask
{
    Q_OBJECT

public:
    static constexpr int kMostRecordAttempts = 3;

    explicit KAppLifeInfoSender(const QString &appName);

    void doInit();
    void finish();
    bool deleteWhenFinished() override { return isEnded(); }
    [[nodiscard]] bool isEnded() const { return m_ended; }
    /// Marks the sender ended and frees it unless a run of it is queued or under way; the scheduler frees it then.
    void end();
    void setScheduled() { m_scheduled = true; }

    /// The record before it is enciphered, and as sent.
    [[nodiscard]] QByteArray recordBytes(quint32 attempt);
    [[nodiscard]] QByteArray buildRecord(quint32 attempt);
    int sendRecord(quint32 attempt, const QString &baseUrl);

    [[nodiscard]] static int encodeVarUInt(quint32 value, unsigned char *out);
    [[nodiscard]] static QByteArray hexTextToBytes(const QString &text);
    [[nodiscard]] static int appTypeCode(const QString &appName);
    [[nodiscard]] static quint32 packedVersion();

protected:
    void doRun() override;
    void onRunComplete() override { m_ranOnce = true; }

private:
    void fillKeyValues();
    void fillEndKeyValues();
    [[nodiscard]] quint32 windowCount();
    [[nodiscard]] quint32 suiteWindowCount();
    [[nodiscard]] quint32 readHelioWindowCount();
    [[nodiscard]] quint32 sessionNumber();
    [[nodiscard]] bool isSuiteApp() const;
    [[nodiscard]] bool isShell() const;
    [[nodiscard]] QString infoGuid();
    [[nodiscard]] static QByteArray distribBytes();
    [[nodiscard]] static QByteArray recordHdid();
    [[nodiscard]] static QByteArray cloudUserId();
    [[nodiscard]] bool showAdInfo();
    [[nodiscard]] static int cloudLoginType();

    KCommonSettings m_settings;
    QHash<QString, QString> m_values;
    qint64 m_startMs = 0;
    QString m_appName;
    std::atomic_bool m_ended = false;
    // Taken by doInit() for the pool thread, which must not read m_values or m_settings while finish() refills them.
    QHash<QString, QString> m_startValues;
    bool m_sendsRecord = false;
    bool m_scheduled = false;
    bool m_ranOnce = false;
};
