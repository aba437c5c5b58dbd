#include "KxLogSaver_p.h"

#include <tavorin/platform/registry/RegistryDamage.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/runtime/log/Log_p.h>

namespace {

// Damage may be found while the log reads its own switches, or before the application has the name that the log
// takes. So the report waits for the event loop.
void postRegistryDamage()
{
    QMetaObject::invokeMethod(&KxLogSaver::instance(), &KxLogSaver::logRegistryDamage, Qt::QueuedConnection);
}

void createLogSaver()
{
    static_cast<void>(KxLogSaver::instance());
    tavorin::platform::setRegistryDamageListener(&postRegistryDamage);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(createLogSaver)

KxLogSaver::~KxLogSaver()
{
    tavorin::platform::setRegistryDamageListener(nullptr);
    // The module that supplied the constraint may be gone by the time that something else logs.
    KxLoggerLite::setConstraint({});
}

KxLogSaver &KxLogSaver::instance()
{
    static KxLogSaver saver;
    return saver;
}

void KxLogSaver::logRegistryDamage()
{
    for (const std::string &report : tavorin::platform::takeRegistryDamageReports()) {
        tavorin::logError("Registry", QString::fromStdString(report));
        // The user's settings are gone, which a person must hear of even when the log is off.
        qWarning("Registry: %s", report.c_str());
    }
}

void KxLogSaver::onAboutToQuit()
{
    KxLoggerLite::onAboutToQuit();
}

#include "moc_KxLogSaver_p.cpp"
