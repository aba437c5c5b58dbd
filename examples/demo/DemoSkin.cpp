/*
 * Sets up the skin engine with the demo's folders, switches and edits skins, and turns the colours
 * of the skin in force into the application's palette. The constructor, setAccent() and the
 * skinChanged signal all lead to updatePalette(). Whatever goes wrong passes through addTrouble(),
 * which keeps the sentence as well as signalling it, since nobody can be connected yet while the
 * constructor runs.
 */
#include "DemoSkin.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>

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
    const QDir skins(buildInThemesOfficePath());
    // Both stay empty when the folder is missing, and an empty light skin then becomes the
    // default.
    KLiteSkinInfo light;
    KLiteSkinInfo dark;
    if (!skins.exists()) {
        addTrouble(tr("The folder of the skins, %1, is missing: the demo is drawn in plain colours.")
                       .arg(QDir::toNativeSeparators(skins.path())));
    } else {
        if (!tryBuildSkin(kLight, skins.filePath(kLight), light))
            addTrouble(tr("The light skin is missing from %1.").arg(QDir::toNativeSeparators(skins.path())));
        if (!tryBuildSkin(kDark, skins.filePath(kDark), dark))
            addTrouble(tr("The dark skin is missing from %1.").arg(QDir::toNativeSeparators(skins.path())));
    }
    setDefaultBaseSkinInfo(light);

    disableAutoSwitchSkin();
    setupXml(light.xmlFile);
    // Reports a light skin that was found and yet is not in force. The first two conditions keep a
    // missing folder or a missing skin, told of above, from being reported twice.
    if (skins.exists() && !light.name.isEmpty() && getSkinInfo().name.isEmpty())
        addTrouble(tr("The skin \"%1\" in %2 is damaged: the demo is drawn in plain colours.")
                       .arg(QLatin1String(kLight), QDir::toNativeSeparators(light.path)));

    // Called by hand, as the connection below comes too late for what the constructor itself has
    // changed.
    updatePalette();
    connect(this, &KSkin::skinChanged, this, &DemoSkin::updatePalette);
}

void DemoSkin::choose(const QString &name)
{
    // The choice is stored after a successful switch, so a skin that cannot be shown is not
    // remembered for the next start.
    if (switchSkin(name, false)) {
        setUserUsingSkin(getUserId(), name, officeInfo().productKey);
        return;
    }
    // Without the folder of the skins, which the user has been told of, no skin can be shown.
    if (getSkinInfo().name != name && QDir(buildInThemesOfficePath()).exists()) {
        const QString folder = QDir::toNativeSeparators(buildInThemesOfficePath() + u'/' + name);
        // The folder tells the two cases apart: if it is there, its content must be at fault. A
        // failed switch to the skin already in force does not get here.
        addTrouble(QDir(folder).exists()
                       ? tr("The skin \"%1\" in %2 is damaged, and cannot be shown.").arg(name, folder)
                       : tr("The skin \"%1\" cannot be shown: %2 is missing.").arg(name, folder));
    }
}

void DemoSkin::setAccent(const QColor &color)
{
    constexpr int kShadePercent = 120;
    const auto edit = [&](const QString &themeClass, const QString &item, const QColor &value) {
        // An empty list takes the entry back. The accent itself decides this, not the shade, so
        // one invalid accent clears the seven entries together.
        setThemeData("color", themeClass, item,
                     color.isValid() ? QStringList(KDrawHelper::colorToString(value)) : QStringList());
    };

    edit("common", "accent", color);
    for (const QString &item : QStringList{"background", "border"}) {
        edit("AccentButton", item, color);
        // The shades change the brightness by a factor of 1.2: a value of 150 becomes 180 under
        // the mouse and 125 when pressed.
        edit("AccentButton", item + "-hover", color.lighter(kShadePercent));
        edit("AccentButton", item + "-down", color.darker(kShadePercent));
    }
    saveUserCfg();
    updatePalette();
}

void DemoSkin::updatePalette()
{
    const auto color = [](const QString &item) { return KDrawHelper::getColorFromTheme("common", item); };

    // Without a skin, or with a skin that lacks a colour, the style's own colours stand in: an invalid colour would
    // paint black.
    QPalette palette = color("base").isValid() && color("background").isValid()
        ? QPalette(color("base"), color("background"))
        : QApplication::style()->standardPalette();
    // Skips a colour that the skin lacks, so that the role keeps what the palette above gave it.
    const auto set = [&palette](QPalette::ColorGroup group, QPalette::ColorRole role, const QColor &value) {
        if (value.isValid())
            palette.setColor(group, role, value);
    };
    set(QPalette::All, QPalette::Base, color("base"));
    set(QPalette::All, QPalette::Highlight, color("accent"));
    set(QPalette::All, QPalette::HighlightedText, color("accent-text"));
    set(QPalette::All, QPalette::PlaceholderText, color("text-secondary"));
    set(QPalette::All, QPalette::Link, KDrawHelper::getColorFromTheme("KLiteClickLabel", "text"));
    // The order matters: the first call writes the disabled group too, and the second then
    // replaces it there. Without "text-disable", disabled text looks like the rest.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        set(QPalette::All, role, color("text"));
        set(QPalette::Disabled, role, color("text-disable"));
    }
    QApplication::setPalette(palette);
}

void DemoSkin::addTrouble(const QString &trouble)
{
    // The same sentence is told once, however often the user chooses the same damaged skin.
    if (m_troubles.contains(trouble))
        return;
    m_troubles += trouble;
    Q_EMIT troubleFound(trouble);
}

#include "moc_DemoSkin.cpp"
