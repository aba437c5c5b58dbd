/*
 * Checks which picture an icon shows after skin switches, recolouring, cloning and a restart.
 * Loader plays the part of the skin: beginSwitch() names the folders and the cache, endSwitch()
 * brings in the resource file, and an icon may be drawn between the two. Most tests paint an icon
 * and read the colour in its middle, so the pictures are plain squares whose colour tells which
 * file was used. The cache tests run roles in other processes, because a cache in memory would
 * hide whether anything reached the disk.
 */
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/skin/Rcc.h>

#include <tavorin/runtime/settings/Settings.h>
#include <tavorin/skin/icons/KCacheMuiSource.h>
#include <tavorin/skin/icons/KCacheSkinMuiSource_p.h>
#include <tavorin/skin/resources/KResourceLoader_p.h>

#include <QBuffer>
#include <QPainter>

using namespace tavorin::test;
using tavorin::IconSearchPaths;

namespace {

// The viewBox stays 16 by 16 whatever the side, so elements use the same coordinates at each size.
QByteArray drawing(const QByteArray &elements, int side = 16)
{
    const QByteArray length = QByteArray::number(side);
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16' width='" + length + "' height='" + length + "'>"
        + elements + "</svg>";
}

QByteArray square(const QByteArray &fill, int side = 16)
{
    return drawing("<rect class='skinbase' width='16' height='16' fill='" + fill + "'/>", side);
}

QByteArray bitmap(const QColor &color, const char *format = "png")
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    EXPECT_TRUE(image.save(&buffer, format));
    return buffer.data();
}

/// The colour in the middle of the painted icon; "none" when nothing is drawn.
QString colorOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
    const QColor color = image.pixelColor(image.rect().center());
    return color.alpha() == 0 ? QStringLiteral("none") : color.name();
}

/// A loader, driven as a skin drives it. Each skin is a scratch folder.
class Loader : public KResourceLoader
{
public:
    // The folders are taken by value because the loop rewrites them. Paths that start with a colon
    // are Qt resources and stay as they are.
    void beginSwitch(const QString &skin, IconSearchPaths folders, bool isPngPriority = false)
    {
        for (auto &[folder, type] : folders)
            folder = folder.startsWith(u':') ? folder : scratchPath(folder);
        resetIconLoader();
        setupIconLoader(folders, isPngPriority);
        updateIconCachePaths({scratchPath(skin)});
    }

    void endSwitch(const QString &skin)
    {
        // The flag is held around adding and refreshing, so both count as one rebuild of the
        // resources.
        setResourceBuilding(true);
        addResource("skin.rcc", scratchPath(skin));
        refreshResource();
        setResourceBuilding(false);
    }

    void switchTo(const QString &skin, const IconSearchPaths &folders, bool isPngPriority = false)
    {
        beginSwitch(skin, folders, isPngPriority);
        endSwitch(skin);
    }
};

class Icons : public testing::Test
{
protected:
    // Declared before the loader, so it is created first and destroyed last.
    TestApplication app;
    Loader loader;
};

} // namespace

TEST_F(Icons, RecolouredSvgLooksAsTheOracleDrawsIt)
{
    // A class that begins with skinbase or skintheme is recoloured, as skinbase2 and skintheme-a
    // show, also among other classes or inherited from a group. With both on one element the theme
    // colour wins. myskinbase and SkinBase do not match and keep #111111.
    writeFile(scratchPath("svg/open.svg"), drawing(R"(
        <style>.skinbase2 { fill: #111111; }</style>
        <rect width='4' height='8' class='skinbase' fill='#111111'/>
        <rect x='4' width='4' height='8' class='skinbase2'/>
        <rect x='8' width='4' height='8' class='other skinbase' style='fill : #111111; fill-opacity: 0.5'/>
        <g class='skinbase'><rect x='12' width='4' height='8'/></g>
        <rect y='8' width='4' height='8' class='skintheme-a' fill='#111111'/>
        <rect x='4' y='8' width='4' height='8' class='skintheme skinbase' style='fill-opacity:0.5'/>
        <rect x='8' y='8' width='4' height='8' class='myskinbase SkinBase' fill='#111111'/>)"));
    const QByteArray wanted = drawing(R"(
        <rect width='8' height='8' fill='#417ff9'/>
        <rect x='8' width='4' height='8' fill='#417ff9' fill-opacity='0.5'/>
        <rect x='12' width='4' height='8' fill='#417ff9'/>
        <rect y='8' width='4' height='8' fill='#ff8000' fill-opacity='0.8'/>
        <rect x='4' y='8' width='4' height='8' fill='#ff8000' fill-opacity='0.4'/>
        <rect x='8' y='8' width='4' height='8' fill='#111111'/>)");
    loader.switchTo("light", {{"svg", "svg"}});

    const QSize size(32, 16);
    // The theme colour's alpha of 204 is 204 / 255 = 0.8, and on the element with opacity 0.5 it
    // becomes 0.4.
    const QIcon icon = loader.getIconBias("open", QColor(0x41, 0x7f, 0xf9), QColor(0xff, 0x80, 0, 204));
    const QImage ours = icon.pixmap(size).toImage();
    // The icon is stretched to 32 by 16, so the oracle must be too. Position 5 is just behind
    // "<svg ", where the attribute fits in.
    const QImage oracle = QImage::fromData(
        run("rsvg-convert", {"-w", "32", "-h", "16"}, QByteArray(wanted).insert(5, "preserveAspectRatio='none' "))
            .output);
    ASSERT_EQ(oracle.size(), size);
    ASSERT_EQ(ours.size(), size);
    constexpr int kRoundingError = 3;
    for (int i = 0; i < size.width() * size.height(); ++i) {
        const QPoint point(i % size.width(), i / size.width());
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue, &QColor::alpha})
            ASSERT_NEAR((ours.pixelColor(point).*channel)(), (oracle.pixelColor(point).*channel)(), kRoundingError)
                << i;
    }
}

TEST_F(Icons, NamesGiveTheModesAndFoldersTheSizes)
{
    writeTree(scratchPath(),
              {{"base/a.svg", square("gray")},
               {"16/a.svg", square("red")},
               {"32/a.svg", square("maroon", 32)},
               {"16/b.svg", square("lime")},
               {"16/c.svg", square("blue")},
               {"16/d.svg", square("yellow")}});
    loader.switchTo("light", {{"base", "svg"}, {"16", "svg"}, {"32", "svg"}});

    // The names stand for normal, active, selected and disabled in this order. The fifth changes
    // no mode but stays in the icon's name.
    const QIcon icon = loader.getIcon("a;b;c;d;b");
    EXPECT_EQ(colorOf(icon), "#ff0000");
    EXPECT_EQ(colorOf(icon, QIcon::Active), "#00ff00");
    EXPECT_EQ(colorOf(icon, QIcon::Selected), "#0000ff");
    EXPECT_EQ(colorOf(icon, QIcon::Disabled), "#ffff00");
    // At 20 the larger picture from folder 32 is scaled down, and at 200 it is the largest there
    // is.
    EXPECT_EQ(colorOf(icon, QIcon::Normal, 20), "#800000");
    EXPECT_EQ(colorOf(icon, QIcon::Normal, 200), "#800000");
    EXPECT_EQ(icon.name(), "a;b;c;d;b");
    // b.svg lies only in folder 16, yet sizes up to 48 are offered, and 16 by 16 is listed twice.
    EXPECT_EQ(icon.availableSizes(QIcon::Active),
              (QList<QSize>{{16, 16}, {12, 12}, {14, 14}, {16, 16}, {24, 24}, {32, 32}, {36, 36}, {48, 48}}));

    // Without an active name the normal picture is used as it is; without a disabled one it is
    // drawn in grey.
    const QIcon sparse = loader.getIcon("a;;c");
    EXPECT_EQ(colorOf(sparse, QIcon::Active), "#ff0000");
    EXPECT_EQ(colorOf(sparse, QIcon::Selected), "#0000ff");
    EXPECT_EQ(QColor(colorOf(sparse, QIcon::Disabled)).saturation(), 0);
    EXPECT_NE(colorOf(sparse, QIcon::Disabled), "none");
}

TEST_F(Icons, HeldIconsFollowTheSkinAndItsPreferredType)
{
    writeTree(scratchPath(),
              {{"png/a.png", bitmap(Qt::red)}, {"s:vg/a.svg", square("lime")}, {"own/a.png", bitmap(Qt::blue)}});
    const IconSearchPaths folders{{"png", "png"}, {"s:vg", "svg"}};
    // Requested before any folder is known and never requested again, so later colours show that
    // the held icon itself is updated.
    const QIcon held = loader.getIcon("a");
    EXPECT_EQ(colorOf(held), "none");

    loader.switchTo("vectors", folders);
    EXPECT_EQ(colorOf(held), "#00ff00");
    EXPECT_EQ(loader.getIconType(held), IconTypeSvg);
    loader.switchTo("bitmaps", folders, true);
    EXPECT_EQ(colorOf(held), "#ff0000");
    EXPECT_EQ(loader.getIconType(held), IconTypePng);

    // The next two switches show that this folder only fills gaps: the skin's red picture wins
    // over the blue one until a skin brings no folders.
    loader.addIconSearchDir(IconTypePng, scratchPath("own"));
    // Of two files of one size, the skin's own is drawn.
    loader.switchTo("bitmaps again", folders, true);
    EXPECT_EQ(colorOf(held), "#ff0000");
    loader.switchTo("bare", {});
    EXPECT_EQ(colorOf(held), "#0000ff");
    loader.removeIconSearchDir(IconTypePng, scratchPath("own"));
    loader.switchTo("barer", {});
    EXPECT_EQ(colorOf(held), "none");
}

TEST_F(Icons, AnIconUsedDuringASwitchDoesNotKeepTheOldSkinsPicture)
{
    writeTree(scratchPath(),
              {{"light/skin.rcc", compileRcc({{"icons/a.svg", square("red")}})},
               {"light/en_US/skin.rcc", compileRcc({{"icons/a.svg", square("lime")}})},
               {"dark/skin.rcc", compileRcc({{"icons/a.svg", square("blue")}})}});
    loader.switchTo("light", {{":/icons", "svg"}});
    const QIcon held = loader.getIcon("a");

    loader.beginSwitch("dark", {{":/icons", "svg"}});
    // This is the first drawing of the icon. The light resources are still loaded, the en_US file
    // over the general one, so it shows lime. endSwitch() must then drop that picture, or the icon
    // would stay lime under dark.
    EXPECT_EQ(colorOf(held), "#00ff00");
    loader.endSwitch("dark");
    EXPECT_EQ(colorOf(held), "#0000ff");
}

TEST_F(Icons, AMissingOrBrokenIconIsNotRememberedByTheEagerRequest)
{
    writeTree(scratchPath(), {{"icons/broken.svg", "<svg"}, {"icons/torn.png", "PNG"}});
    loader.switchTo("light", {{"icons", "svg"}, {"icons", "png"}});
    for (const QString &name : QStringList{"broken", "torn", "late"})
        EXPECT_TRUE(loader.getIconEx(name, true).isNull()) << name;
    EXPECT_EQ(colorOf(loader.getIconBias("broken", Qt::red, {})), "none");

    writeFile(scratchPath("icons/late.svg"), square("red"));
    // No switch lies between the failed request and this one, so the failure must not have been
    // kept.
    EXPECT_EQ(colorOf(loader.getIconEx("late", true)), "#ff0000");
}

TEST_F(Icons, OnlyBitmapsOtherThanPngAreTinted)
{
    const QColor darkRed(0x80, 0, 0);
    writeTree(scratchPath("icons"),
              {{"a.bmp", bitmap(darkRed, "bmp")}, {"b.bmp", bitmap(darkRed, "bmp")}, {"c.png", bitmap(darkRed)}});
    loader.switchTo("light", {{"icons", "bmp"}, {"icons", "png"}});
    // The tint changes the hue and keeps the darkness: #800000 becomes #000080 and not full blue.
    EXPECT_EQ(colorOf(loader.getIconBias("a", Qt::blue, {})), "#000080");
    EXPECT_EQ(colorOf(loader.getIconBias("c", Qt::blue, {})), "#800000");

    // An icon requested through getIconEx() with false keeps its colour even when
    // adjustIconColor() is called for it.
    const QIcon exempt = loader.getIconEx("b", false);
    loader.adjustIconColor(exempt.cacheKey(), Qt::blue, {});
    EXPECT_EQ(colorOf(exempt), "#800000");
}

TEST_F(Icons, AClonesColoursAreItsOwnAndComeFromTheSkinAfterASwitch)
{
    // Stands in for the skin that the loader asks after a switch. Both keys are filled in once the
    // icons exist and before it is installed.
    struct Skin final : IKSkinIconColorGetter
    {
        void getIconSkinColor(const QIcon &icon, QColor &baseColor, QColor &) override
        {
            if (icon.cacheKey() == clone)
                baseColor = Qt::yellow;
        }
        // Leads from the clone back to the icon it was made from, which is how the clone gets the
        // name "a" after the switch.
        qint64 getIconOriginalCacheKey(const QIcon &icon) override
        {
            return icon.cacheKey() == clone ? original : icon.cacheKey();
        }

        qint64 original = 0;
        qint64 clone = 0;
    } skin;

    writeFile(scratchPath("svg/a.svg"), square("red"));
    loader.switchTo("light", {{"svg", "svg"}});
    const QIcon original = loader.getIcon("a");
    // The icon "a" was already requested without colours, and asking for it in blue still gives
    // red.
    EXPECT_EQ(colorOf(loader.getIconBias("a", Qt::blue, {})), "#ff0000");
    const QIcon clone = loader.cloneIcon(original);
    loader.adjustIconColor(clone.cacheKey(), Qt::green, {});
    EXPECT_EQ(colorOf(clone), "#00ff00");
    EXPECT_EQ(colorOf(original), "#ff0000");
    EXPECT_EQ(loader.getIconName(clone), "");

    skin.original = original.cacheKey();
    skin.clone = clone.cacheKey();
    loader.setIconSkinGetter(&skin);
    loader.switchTo("dark", {{"svg", "svg"}});
    EXPECT_EQ(colorOf(clone), "#ffff00");
    EXPECT_EQ(colorOf(original), "#ff0000");
    EXPECT_EQ(loader.getIconName(clone), "a");

    const QIcon foreign(QPixmap(1, 1));
    EXPECT_EQ(loader.cloneIcon(foreign).cacheKey(), foreign.cacheKey());
    EXPECT_EQ(loader.getIconName(foreign), "");
}

TEST_F(Icons, OutliveTheirLoader)
{
    writeFile(scratchPath("svg/a.svg"), square("red"));
    auto shortLived = std::make_unique<Loader>();
    shortLived->switchTo("light", {{"svg", "svg"}});
    const QIcon held = shortLived->getIcon("a");
    // The icon has not been drawn before, so its file is first needed after the loader is gone.
    shortLived.reset();
    EXPECT_EQ(colorOf(held), "#ff0000");
}

TEST_F(Icons, HooksSeeRequestsFirstWhileTheyLive)
{
    struct Hook final : IKResourceLoaderHook
    {
        QIcon onGetIcon(const QString &name) override { return note("plain " + name); }
        QIcon onGetIconEx(const QString &name) override
        {
            // The file is written inside the hook, so the later request finds an icon only if
            // hooks run before the search.
            writeFile(scratchPath("svg/" + name + ".svg"), square("red"));
            return note("ex " + name);
        }
        QIcon onGetIconBias(const QString &name, const QColor &, const QColor &theme) override
        {
            return note(theme.name() + u' ' + name);
        }
        QIcon note(const QString &call)
        {
            calls += call;
            return {};
        }

        QStringList calls;
    };

    loader.switchTo("light", {{"svg", "svg"}});
    const auto hook = QSharedPointer<Hook>::create();
    // No pointer to this hook is kept here, so it may end at once, and later requests must cope
    // with that.
    loader.installHook(QSharedPointer<Hook>::create());
    loader.installHook(hook);
    loader.installHook(hook);
    loader.getIcon("a");
    // Installed twice, the hook heard "a" twice. Removing it takes away one of the two, so the
    // calls that follow are heard once.
    loader.removeHook(hook);
    EXPECT_FALSE(loader.getIconEx("b", true).isNull());
    loader.getIconBias("c", Qt::red, Qt::blue);
    EXPECT_EQ(hook->calls, (QStringList{"plain a", "plain a", "ex b", "#0000ff c"}));
}

TAVORIN_TEST_ROLE(drawIcons)
{
    const TestApplication app;
    Loader loader;
    loader.switchTo(arguments[0], {{"icons", "svg"}, {"icons", "png"}});
    // value(3) gives an empty string when no fourth argument is passed, and the theme colour is
    // then invalid, meaning none.
    const QIcon vector = loader.getIconBias("a", QColor(arguments[1]), QColor(arguments.value(3)));
    say(colorOf(vector) + u' ' + colorOf(vector, QIcon::Normal, arguments[2].toInt()) + u' '
        + colorOf(loader.getIcon("b;c"), QIcon::Active));
    return 0;
}

TEST(IconCache, ServesALaterProcessWithoutTheFiles)
{
    writeTree(scratchPath("icons"),
              {{"a.svg", square("red")}, {"b.png", bitmap(Qt::red)}, {"c.png", bitmap(Qt::blue)}});
    EXPECT_EQ(runRole("drawIcons", {"light", "lime", "16"}).output, "#00ff00 #00ff00 #0000ff\n");

    ASSERT_TRUE(QDir(scratchPath("icons")).removeRecursively());
    // The files are gone, so the colours come from what the first run stored. A side of 40 was
    // never drawn and still works.
    EXPECT_EQ(runRole("drawIcons", {"light", "lime", "40"}).output, "#00ff00 #00ff00 #0000ff\n");
    // Yellow was never stored, so the recoloured icon is missing while the plain one is still
    // served. The theme colour in the next run counts in the same way.
    EXPECT_EQ(runRole("drawIcons", {"light", "yellow", "16"}).output, "none none #0000ff\n");
    EXPECT_EQ(runRole("drawIcons", {"light", "lime", "16", "red"}).output, "none none #0000ff\n");
    EXPECT_EQ(runRole("drawIcons", {"dark", "lime", "16"}).output, "none none none\n");
}

TAVORIN_TEST_ROLE(saySourceId)
{
    const TestApplication app;
    zrt::settings::setValue("languages", arguments[0], true);
    say(QString::number(KCacheSkinMuiSource({arguments[1]}).id()));
    return 0;
}

TEST(IconCache, SourceIdsFollowTheFilesAndTheLanguage)
{
    const QString path = writeFile(installationPath("mui/en_US/words.txt"), "words");
    const TestApplication app;
    KCacheSkinMuiSource skinSource({path, scratchPath("missing")});
    KCacheMuiSource muiSource("words.txt");
    // The child process must arrive at the same number, so the id cannot rest on an address or on
    // a hash seeded per process.
    const QByteArray id = QByteArray::number(KCacheSkinMuiSource({path}).id()) + '\n';
    EXPECT_EQ(runRole("saySourceId", {"en_US", path}).output, id);
    EXPECT_NE(runRole("saySourceId", {"zh_CN", path}).output, id);
    EXPECT_NE(muiSource.id(), KCacheSkinMuiSource({path}).id());
    EXPECT_FALSE(skinSource.isChanged() || muiSource.isChanged());

    // The new time lies in the past, so any other time counts as a change, not only a later one.
    EXPECT_EQ(run("touch", {"-d", "2001-01-01", path}).exitCode, 0);
    EXPECT_TRUE(skinSource.isChanged() && muiSource.isChanged());
    EXPECT_NE(KCacheMuiSource("words.txt").id(), muiSource.id());
    EXPECT_NE(KCacheSkinMuiSource({path, scratchPath("missing")}).id(), skinSource.id());
}
