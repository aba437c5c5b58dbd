#pragma once

#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppObj.h>

#include <QObject>

/// The object through which the library enters an app, unless the app's description asks for the exported function.
///
/// Both entries load the app's module and call, on the GUI thread, its
/// `extern "C" bool RunApp(const KAppObj &app, const KAppContext &context)`, which answers whether the app has started.
/// A failure is logged.
class AppEntry : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void AppEntryPoint(const KAppObj &app, const KAppContext &context);
};
