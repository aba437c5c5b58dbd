/*
 * Writes the input to disk as a theme file and as a "skin.ini" and runs it through the skin
 * reader, the theme loader and the reader of user settings. If the last of these accepts it, the
 * theme is saved and a fresh loader has to read the result. The seeds are shipped files, a user's
 * file saved by the library itself and two handwritten texts whose names match those used in
 * consume().
 */
#include <fuzz/FuzzApplication.h>
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/skin/KLitOfficeInfo.h>
#include <tavorin/skin/KLiteSkinInfo.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/theme/KThemeLoader_p.h>

namespace tavorin::fuzz {
namespace {

/// An overlay with one item of each kind, as the library saves it for a user.
QByteArray userTheme()
{
    KThemeLoader theme;
    theme.setUserColor("Button", "background", QColor(1, 2, 3, 4));
    auto *gradient = new QLinearGradient(0, 0, 0.5, 1);
    gradient->setStops({{0, Qt::red}, {1, Qt::blue}});
    theme.setUserGradient("Button", "fill", gradient);
    theme.setUserImage("Window", "bgImage", "a/b.png");
    theme.setUserHint("Window", "radius", -3);
    QFont font("Sans", 9);
    font.setBold(true);
    theme.setUserFont("Label", "text", font);
    // Goes through a real file, so the seed has whatever form saveUserCfg() writes at present.
    const QString path = test::scratchPath("seed.kuip");
    theme.saveUserCfg(path);
    return test::readFile(path);
}

} // namespace

QList<QByteArray> seeds()
{
    // Comes first because userTheme() builds a QFont, which needs a GUI application. consume()
    // asks for one as well, so it does not depend on seeds() having run.
    makeApplication();
    return {
        test::readFile(test::sourcePath("resources/skins/daylight/theme.kuip")),
        test::readFile(test::sourcePath("resources/skins/application.kuip")),
        test::readFile(test::sourcePath("resources/skins/midnight/skin.ini")),
        userTheme(),
        R"(<shell><import path="more.kuip"/><resource><icon type="svg"><path path="a\b" custompath="c"/></icon>)"
        R"(<icon_set><color value="#102030;#fff"><subItem name="s"/></color></icon_set>)"
        R"(<font path="f.ttf" custompath="g.ttf" pointSize="10"/></resource><theme>)"
        R"(<style class="A"><hint name="h" value="1" private="true"/></style><style class="B" base="A">)"
        R"(<radialGradient name="g" center="0.5" radius="1" focal="0,1"><color position="0.5" dv="-5"/>)"
        R"(</radialGradient><font name="f" family="Sans" pixelSize="12" underLine="true"/>)"
        R"(<color name="c" ds="10" trans="200"><subItem name="d"/></color></style></theme></shell>)",
        "[common]\nstyle=KLiteStyle\n[qpx]\nxmlFile=res/qpx.kui\nrccFile=a\\b.rcc\n[qpxExtra]\nbaseSkin=x\n",
    };
}

/// The input is a skin's theme file and its "skin.ini", and a user's theme file.
void consume(Bytes input)
{
    makeApplication();
    const QString folder = test::scratchPath("skin");
    const QString themeFile = test::writeFile(folder + "/qpx.kuip", {asChars(input).data(), int(input.size())});
    // The same bytes serve both readers, so an INI seed exercises the theme parser's refusal and
    // an XML seed that of the INI reader.
    static_cast<void>(test::writeFile(folder + "/skin.ini", test::readFile(themeFile)));
    // Gives the seed's import of "more.kuip" a file to find, one that defines style "A" a second
    // time.
    static_cast<void>(test::writeFile(folder + "/more.kuip", "<shell><theme><style class='A'/></theme></shell>"));

    // Both names are sections of the last seed, "[qpx]" and "[qpxExtra]".
    const KLitOfficeInfo host{.uiName = "qpx", .extraUiName = "qpxExtra", .hasExtraUi = true};
    KLiteSkinInfo skin{.name = "fuzz", .path = folder};
    skin::readSkinIni(skin, host, {});

    KThemeLoader theme;
    KIconSearchPathParser icons;
    KFontLoader fonts;
    // Both helpers get the skin's folder and are attached before setupXml(), so the load runs with
    // them in place.
    icons.setSkinPath(folder);
    fonts.setSkinPath(folder);
    theme.setIconSearchPathParser(&icons);
    theme.setFontLoader(&fonts);
    // The result is dropped because a refusal is a fine outcome too; the lookup below then runs on
    // whatever the load left behind. "s" is the sub-item in the seed's icon set.
    static_cast<void>(theme.setupXml(themeFile, {folder}, /*ownSkin=*/true));
    static_cast<void>(theme.getIconColors("s", {}));
    if (!theme.restoreUserCfg(themeFile))
        return;

    // What the library saves of a user's theme, it must read again.
    theme.setUserHint("Fuzz", "saved", 1);
    const QString saved = test::scratchPath("user.kuip");
    theme.saveUserCfg(saved);
    // A new loader, without the skin or the helpers, so the outcome depends on the saved file
    // alone.
    KThemeLoader again;
    EXPECT_TRUE(again.restoreUserCfg(saved)) << test::readFile(saved).constData();
}

} // namespace tavorin::fuzz
