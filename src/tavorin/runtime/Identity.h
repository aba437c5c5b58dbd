#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QVariant>

/// Who this process is, and a few facts that all of its modules share. Everything here may be called from any thread.
namespace zrt {

/// Keeps the identity of the process. The first call wins until clear(). Always answers true.
/// KCoreApplication calls it; folders and settings that were asked for earlier keep their empty names.
TAVORIN_EXPORT bool init(const QString &organization, const QString &productName, const QString &productVersion,
                         const QString &appName);
/// Whether init() has been called since the process began or since the last clear().
[[nodiscard]] TAVORIN_EXPORT bool isInited();

/// Drops the locale objects, the localised configuration and the key/value cache engines, in that order, and accepts
/// a new init(). The getters keep answering the old identity. Does nothing before init().
TAVORIN_EXPORT void clear();

/// The texts given to init(); empty before it.
///@{
[[nodiscard]] TAVORIN_EXPORT QString organization();
[[nodiscard]] TAVORIN_EXPORT QString productName();
[[nodiscard]] TAVORIN_EXPORT QString productVersion();
[[nodiscard]] TAVORIN_EXPORT QString appName();
///@}

/// The application environment: named values that the modules of a process share. Invalid when the name was never set.
[[nodiscard]] TAVORIN_EXPORT QVariant getAppEnv(const QString &name);
/// Always answers true.
TAVORIN_EXPORT bool setAppEnv(const QString &name, const QVariant &value);

/// Whether the process runs inside the Helio shell. Only the host sets it.
TAVORIN_EXPORT void setIsHelioMode(bool helioMode);
/// What setIsHelioMode() set last; false before.
[[nodiscard]] TAVORIN_EXPORT bool getIsHelioMode();

/// Whether the leak detector was loaded when this was first asked. Threads are then waited for without limit.
[[nodiscard]] TAVORIN_EXPORT bool isVldTurnedOn();

/// Whether the module @p name, given without an ending, lies in the program folder.
[[nodiscard]] TAVORIN_EXPORT bool hasLibrary(const QString &name);

} // namespace zrt
