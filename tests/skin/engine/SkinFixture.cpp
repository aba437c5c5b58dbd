#include "SkinFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavorin::test {

HostSkin::HostSkin()
{
    KLitOfficeInfo host;
    host.productKey = "writer";
    host.uiName = "app";
    host.organization = "fennick";
    host.application = "office";
    host.version = "6.0";
    host.userDataPath = scratchPath("data");
    host.officePath = scratchPath("office");
    host.customThemesRootPath = scratchPath("users");
    setOfficeInfo(host);

    KLiteSkinInfo light;
    light.name = "light";
    light.path = skinFolder("light");
    light.themeFile = light.path + "/app.kuip";
    light.style = "NoSuchStyle";
    light.xmlFile = "main.kui";
    light.rccFile = "skin.rcc";
    setDefaultBaseSkinInfo(light);
}

QString HostSkin::color(const QString &item) const
{
    const QColor color = getTheme()->getColor("Button", item, {});
    return color.isValid() ? color.name() : QStringLiteral("none");
}

void HostSkin::editColor(const QString &color, const QString &item)
{
    setThemeData("color", "Button", item, {color});
}

QString skinFolder(const QString &name)
{
    return scratchPath("office/skins/" + name);
}

QByteArray themeXml(const QByteArray &items, const QByteArray &more)
{
    return "<shell><theme><style class='Button'>" + items + "</style></theme>" + more + "</shell>";
}

QByteArray colorXml(const QByteArray &item, const QByteArray &color)
{
    return "<color name='" + item + "' value='" + color + "'/>";
}

void writeSkin(const QString &folder, const QByteArray &theme, const QByteArray &baseSkin)
{
    writeTree(
        folder,
        {{"app.kuip", theme}, {"skin.ini", "[common]\nxmlFile=main.kui\nrccFile=skin.rcc\nbaseSkin=" + baseSkin}});
}

void writeRcc(const QString &path, const FileTree &files)
{
    const QTemporaryDir sources;
    writeTree(sources.path(), files);
    const QString entries = "<file>" + files.keys().join("</file><file>") + "</file>";
    const QString list =
        writeFile(sources.filePath("list.qrc"), "<RCC><qresource>" + entries.toUtf8() + "</qresource></RCC>");
    const ProcessResult compiled = run(TAVORIN_RCC, {"--binary", "--no-compress", list});
    ASSERT_EQ(compiled.exitCode, 0);
    writeFile(path, compiled.output);
}

void writeLightAndDark()
{
    writeSkin(skinFolder("light"),
              themeXml(colorXml("text", "#000000") + colorXml("border", "#808080")
                           + colorXml("IconBaseColor", "#111111")
                           + "<color name='secret' value='#123456' private='true'/>",
                       "<resource><icon type='svg'><path path=':/fixture'/></icon></resource>"));
    writeRcc(skinFolder("light/skin.rcc"),
             {{"fixture/open.svg", squareSvg("#ff0000")}, {"who.txt", "light"}, {"only-light.txt", "yes"}});

    writeSkin(skinFolder("dark"), themeXml(colorXml("text", "#ffffff") + colorXml("IconBaseColor", "#eeeeee")),
              "light");
    writeRcc(skinFolder("dark/skin.rcc"), {{"fixture/open.svg", squareSvg("#0000ff")}, {"who.txt", "dark"}});
}

QByteArray squareSvg(const QByteArray &color)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
           "<rect class='skinbase' width='16' height='16' fill='"
        + color + "'/></svg>";
}

QString iconColor(const QIcon &icon)
{
    const QImage image = icon.pixmap(16).toImage();
    return image.isNull() ? QStringLiteral("none") : image.pixelColor(image.rect().center()).name();
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tavorin::test
