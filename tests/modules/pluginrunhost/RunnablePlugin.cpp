/*
 * Exports an unmangled entry point that records its parameters on the application.
 */
#include <QCoreApplication>
#include <QVariant>

extern "C" Q_DECL_EXPORT void RunPlugin(const QString &params)
{
    QCoreApplication::instance()->setProperty("ranWith", params);
}
