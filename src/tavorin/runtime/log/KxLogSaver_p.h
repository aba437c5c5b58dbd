#pragma once

#include <QObject>

/// Ties the log to the life of the application and of the library. It is made when the library is loaded.
class KxLogSaver : public QObject
{
    Q_OBJECT

public:
    ~KxLogSaver() override;

    [[nodiscard]] static KxLogSaver &instance();

    /// Logs what the registry has to say about damaged files, which it cannot do itself.
    static void logRegistryDamage();

public Q_SLOTS:
    void onAboutToQuit();
};
