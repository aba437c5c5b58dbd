/*
 * Compares asking zrt::product whether a switch is supported with reading a switch from a
 * QSettings object that stays open. Names and settings are prepared before the loops, so the
 * queries alone are timed.
 */
#include <support/Benchmark.h>
#include <support/Sandbox.h>

#include <tavorin/runtime/config/Product.h>

#include <QSettings>

namespace {

void askProduct(benchmark::State &state)
{
    const QString name = QStringLiteral("WriteLog");
    for (auto _ : state) {
        if (!zrt::product::isSupported(name))
            state.SkipWithError("The switch was not found");
    }
}

void askOpenSettings(benchmark::State &state)
{
    const QString key = QStringLiteral("Support/WriteLog");
    QSettings settings(tavorin::test::scratchPath("product.ini"), QSettings::IniFormat);
    // Stored as text, so toBool() converts a string in each iteration.
    settings.setValue(key, QStringLiteral("true"));
    settings.sync();

    for (auto _ : state) {
        if (!settings.value(key).toBool())
            state.SkipWithError("The switch was not found");
    }
}

} // namespace

TAVORIN_COMPARE("config-query", askProduct, askOpenSettings);
