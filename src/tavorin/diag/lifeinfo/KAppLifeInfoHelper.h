#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Reports the start and the end of an application of the suite: the usage events "app_start" and "app_end", and for
/// the shell "qpxoffice" a start record to the dynamic server when one is configured. Call both on the GUI thread.
class TAVORIN_EXPORT KAppLifeInfoHelper
{
public:
    KAppLifeInfoHelper() = delete;

    /// Reports the start of the application `appName`.
    static void sendStart(const QString &appName);
    /// Does nothing for a name without a start.
    static void sendEnd(const QString &appName);
};
