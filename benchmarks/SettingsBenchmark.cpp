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
void openAndRead(benchmark::State &state)
{
    for (int number = 0; number < kValueCount; ++number)
        Settings().setValue("value" + QString::number(number), QStringLiteral("some text"));

    const QString key = QStringLiteral("value25");
    for (auto _ : state) {
        if (!Settings().value(key).isValid())
            state.SkipWithError("The value was not found");
    }
}

} // namespace

TAVORIN_COMPARE("settings-read", openAndRead<KCommonSettings>, openAndRead<IniCommonSettings>);
