#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>

class KAppContext;
class KAppObj;

/// Starts the apps of one type. KAppRunnerFactory tells how to add one.
class TAVORIN_EXPORT KBaseAppRunner : public QObject
{
    Q_OBJECT

public:
    /// A runner; its subclass starts the apps.
    explicit KBaseAppRunner(QObject *parent = nullptr);

    /// Whether the app, which is loaded, has been started.
    virtual bool run(KAppObj *app, const KAppContext &context) = 0;
};

/// Hands each app to the runner for its type, which it makes on first use. For the GUI thread.
///
/// The catalogue of apps keeps one for the life of the process: **destroying it unregisters every type**.
class TAVORIN_EXPORT KAppRunner : public QObject
{
    Q_OBJECT

public:
    /// A dispatcher without runners yet.
    explicit KAppRunner(QObject *parent = nullptr);
    ~KAppRunner() override;

    /// False for an app that is null or not loaded, for a type without a runner, and when the runner fails.
    bool run(KAppObj *app, const KAppContext &context);

private:
    QMap<QString, KBaseAppRunner *> m_runners;
};
