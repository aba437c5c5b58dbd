#include <support/Benchmark.h>
#include <support/Sandbox.h>

#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QSettings>

namespace {

constexpr int kValueCount = 50;

/// The same keys as KCommonSettings has, in an INI file.
class IniCommonSettings : public QSettings
{
public:
    IniCommonSettings()
        : QSettings(fileName(), IniFormat)
    {
        beginGroup(QStringLiteral("6.0"));
        beginGroup(QStringLiteral("common"));
    }

private:
    static const QString &fileName()
    {
        static const QString name = tavorin::test::scratchPath("settings.ini");
        return name;
    }
};

template<typename Settings>
void fill()
{
    for (int number = 0; number < kValueCount; ++number)
        Settings().setValue("value" + QString::number(number), QStringLiteral("some text"));
}

template<typename Settings>
void openAndRead(benchmark::State &state)
{
    fill<Settings>();
    const QString key = QStringLiteral("value25");
    for (auto _ : state) {
        if (!Settings().value(key).isValid())
            state.SkipWithError("The value was not found");
    }
}

/// One value of the 50 set to a new number, until it is stored: ours commits it at once, while QSettings keeps it
/// until sync().
template<typename Settings>
void writeAndStore(benchmark::State &state)
{
    fill<Settings>();
    Settings settings;
    const QString key = QStringLiteral("value25");
    int written = 0;
    for (auto _ : state) {
        settings.setValue(key, ++written);
        settings.sync();
    }
    if (settings.status() != QSettings::NoError || settings.value(key).toInt() != written)
        state.SkipWithError("The value was not stored");
}

} // namespace

TAVORIN_COMPARE("settings-read", openAndRead<KCommonSettings>, openAndRead<IniCommonSettings>);
TAVORIN_COMPARE("settings-write", writeAndStore<KCommonSettings>, writeAndStore<IniCommonSettings>);
