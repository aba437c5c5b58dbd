#include "DemoSkin.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>

#include <QApplication>
#include <QPalette>

namespace {

KLitOfficeInfo hostInfo()
{
    return {
        .productKey = zrt::appName(),
        .uiName = zrt::appName(),
        .organization = zrt::organization(),
        .version = "6.0",
        .application = zrt::productName(),
        .userDataPath = zrt::dirs::officeData(false),
        .officePath = zrt::dirs::office(),
        .customThemesRootPath = zrt::dirs::officeData(false) + "/skins",
    };
}

} // namespace

DemoSkin::DemoSkin(QObject *parent)
    : KSkin(parent)
{
    setOfficeInfo(hostInfo());
    KLiteSkinInfo light;
    tryBuildSkin(kLight, buildInThemesOfficePath() + u'/' + kLight, light);
    setDefaultBaseSkinInfo(light);

    disableAutoSwitchSkin();
    setupXml(light.xmlFile);

    updatePalette();
    connect(this, &KSkin::skinChanged, this, &DemoSkin::updatePalette);
}

void DemoSkin::choose(const QString &name)
{
    if (switchSkin(name, false))
        setUserUsingSkin(getUserId(), name, officeInfo().productKey);
}

void DemoSkin::setAccent(const QColor &color)
{
    constexpr int kShadePercent = 120;
    const auto edit = [&](const QString &themeClass, const QString &item, const QColor &value) {
        setThemeData("color", themeClass, item,
                     color.isValid() ? QStringList(KDrawHelper::colorToString(value)) : QStringList());
    };

    edit("common", "accent", color);
    for (const QString &item : QStringList{"background", "border"}) {
        edit("AccentButton", item, color);
        edit("AccentButton", item + "-hover", color.lighter(kShadePercent));
        edit("AccentButton", item + "-down", color.darker(kShadePercent));
    }
    saveUserCfg();
    updatePalette();
}

void DemoSkin::updatePalette()
{
    const auto color = [](const QString &item) { return KDrawHelper::getColorFromTheme("common", item); };

    QPalette palette(color("base"), color("background"));
    palette.setColor(QPalette::Base, color("base"));
    palette.setColor(QPalette::Highlight, color("accent"));
    palette.setColor(QPalette::HighlightedText, color("accent-text"));
    palette.setColor(QPalette::PlaceholderText, color("text-secondary"));
    palette.setColor(QPalette::Link, KDrawHelper::getColorFromTheme("KLiteClickLabel", "text"));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, color("text"));
        palette.setColor(QPalette::Disabled, role, color("text-disable"));
    }
    QApplication::setPalette(palette);
}

#include "moc_DemoSkin.cpp"
