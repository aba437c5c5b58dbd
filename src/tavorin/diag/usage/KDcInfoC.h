#pragma once

#include <tavorin/Export.h>

#include <QObject>

class QLibrary;

/// The process's bridge to the usage-statistics SDK. The application object makes it; other modules find it as that
/// object's property "__tavorin_kdcinfoc__".
class TAVORIN_EXPORT KDcInfoC : public QObject
{
    Q_OBJECT

public:
    /// Null while there is no KCoreApplication.
    [[nodiscard]] static KDcInfoC *instance();

private:
    friend class KCoreApplication;
    explicit KDcInfoC(QObject *parent);
    ~KDcInfoC() override;

    QLibrary *const m_sdk;
    const qint64 m_startTimeMs;
};
