#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/skin/KLiteSkin.h>
#include <tavorin/skin/theme/IKThememLoader.h>

#include <QDomDocument>
#include <QSettings>

using namespace tavorin::test;

namespace {

constexpr int kClassCount = 500;
constexpr int kChainLength = 3;

/// Classes as rich as a button's, in chains of three. Only the first of each chain has the colour "focus".
QByteArray themeXml()
{
    QByteArray xml = "<shell>\n<theme>\n";
    for (int number = 0; number < kClassCount; ++number) {
        xml += "<style class='Class" + QByteArray::number(number) + "'";
        xml += number % kChainLength == 0 ? QByteArray(">\n<color name='focus' value='#417ff9'/>\n")
                                          : " base='Class" + QByteArray::number(number - 1) + "'>\n";
        for (const QByteArray item : {"background", "border", "text"}) {
            for (const char *state : {"", "-hover", "-down", "-disable"})
                xml += "<color name='" + item + state + "' value='#6798faff'/>\n";
        }
        xml += "<linearGradient name='fill' start='0,0' end='0,1'>\n"
               "<color position='0' value='#ffffff'/><color position='1' value='#d6d6d6'/>\n"
               "</linearGradient>\n"
               "<hint name='borderRadius' value='4'/><hint name='roundFlags' value='15'/>\n"
               "<font name='text' pointSize='9'/><image name='arrow' href='arrow.svg'/>\n"
               "</style>\n";
    }
    return xml + "</theme>\n</shell>\n";
}

const QString &themeFile()
{
    static const QString path = writeFile(scratchPath("large/app.kuip"), themeXml());
    return path;
}

class LargeSkin : public KLiteSkin
{
public:
    LargeSkin()
    {
        KLiteSkinInfo info;
        info.name = "large";
        info.path = scratchPath("large");
        info.themeFile = themeFile();
        setDefaultBaseSkinInfo(info);
        switchSkin(info.name, false);
    }
};

void switchSkin(benchmark::State &state)
{
    const TestApplication application;
    LargeSkin skin;
    for (auto _ : state) {
        if (!skin.switchSkin("large", true))
            state.SkipWithError("The skin was refused");
    }
}

void parseDocument(benchmark::State &state)
{
    const QString path = themeFile();
    for (auto _ : state) {
        if (!QDomDocument().setContent(readFile(path)))
            state.SkipWithError("The file was not parsed");
    }
}

void lookUpColor(benchmark::State &state)
{
    const TestApplication application;
    const LargeSkin skin;
    const QString className = "Class251";
    const QString item = "focus";
    for (auto _ : state) {
        if (!skin.getTheme()->getColor(className, item, {}).isValid())
            state.SkipWithError("The colour was not found");
    }
}

void lookUpSetting(benchmark::State &state)
{
    QSettings settings(scratchPath("theme.ini"), QSettings::IniFormat);
    for (int number = 0; number < kClassCount; ++number)
        settings.setValue("Class" + QString::number(number) + "/focus", "#417ff9");
    settings.sync();

    const QString key = "Class251/focus";
    for (auto _ : state) {
        if (!settings.value(key).isValid())
            state.SkipWithError("The value was not found");
    }
}

} // namespace

TAVORIN_COMPARE("skin-switch", switchSkin, parseDocument);
TAVORIN_COMPARE("theme-lookup", lookUpColor, lookUpSetting);
