#pragma once

#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/skin/KSkin.h>
#include <tavorin/skin/resources/IKResourceLoader.h>
#include <tavorin/skin/theme/IKThememLoader.h>

namespace tavorin::test {

/// The host "app" with the default skin "light", and all of its folders in the scratch folder.
class HostSkin : public KSkin
{
public:
    HostSkin();

    /// Starts as a host does.
    void start() { setupXml("main.kui"); }

    [[nodiscard]] QString name() const { return getSkinInfo().name; }
    /// A colour of the class "Button" as "#rrggbb", or "none".
    [[nodiscard]] QString color(const QString &item = "text") const;
    void editColor(const QString &color, const QString &item = "text");

    using KSkin::addSearchPath;
    using KSkin::defaultBaseSkinInfo;
    using KSkin::defaultSkinList;
    using KSkin::officeInfo;
    using KSkin::removeSearchPath;
    using KSkin::setUserSkinPath;
    using KSkin::tryFindSkin;
};

/// The folder of a built-in skin.
[[nodiscard]] QString skinFolder(const QString &name);

/// A theme file whose class "Button" has `items`. `more` follows the theme.
[[nodiscard]] QByteArray themeXml(const QByteArray &items, const QByteArray &more = {});
[[nodiscard]] QByteArray colorXml(const QByteArray &item, const QByteArray &color);

/// A skin that the host accepts, with "skin.rcc" as its resources if that is written too.
void writeSkin(const QString &folder, const QByteArray &theme, const QByteArray &baseSkin = {});
void writeRcc(const QString &path, const FileTree &files);

/// "light", with black text and red icons, and "dark" on top of it, with white text and blue icons.
void writeLightAndDark();

/// A square in one colour, which an icon theme's base colour replaces.
[[nodiscard]] QByteArray squareSvg(const QByteArray &color);
[[nodiscard]] QString iconColor(const QIcon &icon);

/// The content of a resource; empty when it is not registered.
[[nodiscard]] QByteArray resource(const QString &path);

/// ElementsAre() for a QStringList, to which it cannot compare literals.
template<typename... Texts>
auto TextsAre(const Texts &...texts)
{
    return testing::ElementsAre(QString(texts)...);
}

class SkinTest : public testing::Test
{
protected:
    SkinTest() { writeLightAndDark(); }

    TestApplication application;
    HostSkin skin;
};

} // namespace tavorin::test
