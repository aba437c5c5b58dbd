#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/usage/UsageStatApi.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QVariant>

#include <memory>

class KDcInfoCPrivate;

/// The process's bridge to the usage-statistics SDK, the plug-in "usagestat". The application object makes it; other
/// modules find it as that object's property "__tavorin_kdcinfoc__".
///
/// The first post loads the SDK. Every post calls it on the caller's thread, which may be any, and silently does
/// nothing when the SDK or its entry point is missing. The numbers that go with a post are passed on unchanged. Code
/// that must not wait for the SDK queues a call of `postEventMethod(QString, QVariantMap)` instead.
class TAVORIN_EXPORT KDcInfoC : public QObject
{
    Q_OBJECT

public:
    /// Null while there is no KCoreApplication.
    [[nodiscard]] static KDcInfoC *instance();

    /// Loads and initialises the SDK. That is tried once; other threads that arrive meanwhile wait for it.
    void ensurePolished();
    /// Whether that has been tried.
    [[nodiscard]] bool isPolished() const;
    /// Whether the SDK is loaded.
    [[nodiscard]] bool checkLoadLibState() const;

    /// Posts the event with its values.
    ///@{
    void postGeneralEvent(const QString &event, const QHash<QString, QString> &values, uint first, uint second);
    void postGeneralEvent(const QString &event, const QMap<QString, QString> &values, uint first, uint second);
    ///@}
    /// Posts an event that only counts.
    void postCountEvent(const QString &event, uint first, uint second, uint third);
    /// The record also tells isFirstStartApp().
    void postAppStartEvent(int first, int second);
    /// The record also tells the time since the application object was made.
    void postAppEndEvent(uint first, int second);

    /// Whether the SDK knows this tag of an A/B test.
    [[nodiscard]] bool checkABTestTagExist(const QString &tag);

    /// Hands `callback` to the SDK. Only the first call of a process counts, and later ones repeat its answer. It does
    /// not load the SDK, so it fails for good when it comes before ensurePolished().
    bool setInfocCallback(DcInfocCallback callback);

    /// Whether this process is the first to ask since the suite was installed. The answer holds for the process.
    [[nodiscard]] bool isFirstStartApp();

private Q_SLOTS:
    void onUpdateUserID();

private:
    friend class KCoreApplication;
    explicit KDcInfoC(QObject *parent);
    ~KDcInfoC() override;

    Q_INVOKABLE void postEventMethod(const QString &event, const QVariantMap &values);

    void followCloudAccount();

    const std::unique_ptr<KDcInfoCPrivate> d;
};
