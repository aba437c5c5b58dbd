#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/download/KDownloadTask.h>

#include <QDateTime>
#include <QObject>

/// The addresses of a purchase, all on the template store's pay host.
namespace tavorin::jsbridge::pay {

/// tamloPayOrigin(): the template store's pay pages and the order service share a host. Empty while the deployment
/// names no host, which switches purchases off.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString host();
/// The pay pages of the cloud service and of the template store, for an order.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cloudPageAddress(const QString &orderId);
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString templateStorePageAddress(const QString &orderId);

} // namespace tavorin::jsbridge::pay

/// Asks the order service which department sells an order. For the GUI thread; lives for one request().
class TAVORIN_AUTOTEST_EXPORT KPayTypeRequest : public QObject
{
    Q_OBJECT

public:
    /// What is answered when the service names no department, or cannot be asked.
    static constexpr char kDefaultDepartment[] = "qpx";

    using QObject::QObject;

    /// Waits for the service's answer in an event loop of its own, in which anything may happen: the caller may be
    /// deleted. "qpx" at once while the deployment names no pay host.
    QByteArray request(const QString &orderId);

    /// The service's signed form of a date: local time, labelled "GMT" all the same, which the service expects.
    [[nodiscard]] static QString dateText(const QDateTime &time);
    /// The first department of an answer, or "qpx".
    [[nodiscard]] static QByteArray departmentOf(const QByteArray &answer);

Q_SIGNALS:
    /// Ends the wait of request(). Whoever emits it early, as a caller that goes away does, gets "qpx".
    void finished();

private Q_SLOTS:
    void onRequestSuccess(TASKID id, const QString &path);
    void onRequestError(TASKID id, KDownloadErrorInfo error);

private:
    KDownloadTask *m_task = nullptr;
    QByteArray m_department = kDefaultDepartment;
};
