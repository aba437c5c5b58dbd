/*
 * Loads small theme files written by each test and checks what the theme loader answers for hints,
 * colours, gradients, images, fonts and icons. The fixture wraps style snippets into a whole file
 * and loads them into one shared loader, so successive loads in a test build on each other until
 * resetTheme(). User settings form a second layer over the skin's, which the later tests restore,
 * edit, remove and save.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/skin/theme/KThemeLoader_p.h>
#include <tavorin/skin/theme/NoGradient.h>

using namespace tavorin::test;
using testing::_;

namespace {

class Theme : public testing::Test
{
protected:
    // The extra markup goes before the theme element, as a sibling, which is where imports and
    // resource sections are expected.
    static QString write(const QString &name, const QByteArray &styles, const QByteArray &more = {})
    {
        return writeFile(scratchPath(name), "<shell>" + more + "<theme>" + styles + "</theme></shell>");
    }

    // The same file name is written anew by each call, while the loader keeps what earlier calls
    // gave it. The base folder is listed before the skin's, which decides image lookups. Private
    // items are read only when ownSkin is true.
    bool load(const QByteArray &styles, const QByteArray &more = {}, bool ownSkin = true)
    {
        return theme.setupXml(write("skin/theme.kuip", styles, more), {scratchPath("base"), scratchPath("skin")},
                              ownSkin);
    }

    // The fallback of -1 tells a missing hint from one that was found with the value 0.
    int hint(const QString &className, const QString &item) { return theme.getHint(className, item, -1); }

    // Declared before the loader, so the application is created first and destroyed last.
    TestApplication application;
    KThemeLoader theme;
};

// Answers each query with an empty value, except for getHint(), which is mocked so that a test can
// count the calls and run code inside them.
class Hook : public IKThemeLoaderHook
{
public:
    using Name = const QString &;
    using Colors = QList<QColor>;
    using Fonts = QMap<QString, QFont>;

    bool hasClass(Name) override { return {}; }
    bool hasImage(Name) override { return {}; }
    QColor getColor(Name, Name, const QColor &) override { return {}; }
    QGradient getGradient(Name, Name, const QGradient &) override { return {}; }
    QImage getImage(Name, Name, const QImage &) override { return {}; }
    QString getImagePath(Name, Name, Name) override { return {}; }
    MOCK_METHOD(int, getHint, (Name, Name, int), (override));
    QFont getFont(Name, Name, const QFont &) override { return {}; }
    bool hasUserColor(Name, Name) override { return {}; }
    QColor getUserColor(Name, Name, const QColor &) override { return {}; }
    bool hasUserImage(Name, Name) override { return {}; }
    QString getUserImagePath(Name, Name, Name) override { return {}; }
    bool hasUserHint(Name, Name) override { return {}; }
    int getUserHint(Name, Name, int) override { return {}; }
    bool hasUserFont(Name, Name) override { return {}; }
    QFont getUserFont(Name, Name, const QFont &) override { return {}; }
    Colors getIconColors(Name, const Colors &) override { return {}; }
    Fonts getClassFonts(Name) override { return {}; }
};

} // namespace

TEST_F(Theme, LaterFilesExtendEarlierOnesAndClassesInheritFromThoseAbove)
{
    write("skin/first.kuip", "<style class='A'><hint name='imported' value='1'/><hint name='x' value='1'/></style>");
    write("skin/second.kuip", "<style class='NeverImported'/>");
    // Elements count as classes from the first style on, whatever their tag, so the one before it
    // is skipped while the "other" for B is read. Only the first of the two imports is followed.
    // As this is not loaded as the own skin, the private hint is dropped.
    ASSERT_TRUE(load(R"(<other class='BeforeTheFirstStyle'/>
        <style class='A' base='B'><hint name='x' value='2'/><hint name='own' value='1' private='true'/></style>
        <other class='B' base='A'><hint name='y' value='text'/></other>)",
                     "<import path='first.kuip'/><import path='second.kuip'/>", false));
    ASSERT_TRUE(load("<style class='B'><hint name='z' value='3' private='true'/></style>"));

    // B takes "imported" from first.kuip by way of A. It gets 2 for "x" because the importing file
    // overrides the imported 1. The text in "y" reads as 0, not as missing. A names B as its base
    // before B is defined, so it inherits nothing from it.
    EXPECT_EQ(hint("B", "imported"), 1);
    EXPECT_EQ(hint("B", "x"), 2);
    EXPECT_EQ(hint("B", "y"), 0);
    EXPECT_EQ(hint("B", "z"), 3);
    EXPECT_EQ(hint("A", "y"), -1);
    EXPECT_EQ(hint("A", "own"), -1);
    EXPECT_FALSE(theme.hasClass("NeverImported") || theme.hasClass("BeforeTheFirstStyle"));
}

TEST_F(Theme, HostileFilesEndWithoutHarm)
{
    // The two files import each other, and the path back is spelt differently from the one first
    // loaded.
    write("skin/loop.kuip", "<style class='A'/>", "<import path='../skin/theme.kuip'/>");
    // Bases that form a ring, or name their own class, must neither fail the load nor make a
    // lookup run forever.
    EXPECT_TRUE(load("<style class='B' base='A'/><style class='A' base='B'/><style class='A' base='A'/>",
                     "<import path='loop.kuip'/>"));
    EXPECT_EQ(hint("A", "x"), -1);
    // Reading this device never reaches an end, so the import has to be passed over without
    // reading it whole.
    EXPECT_TRUE(load("", "<import path='/dev/zero'/>"));

    EXPECT_FALSE(load("<style class='C'/><broken>"));
    // This file is well formed but nested 500,000 deep, which would exhaust the stack of a parser
    // that recurses per element. Like the malformed one above, it must leave no trace of class C.
    EXPECT_FALSE(
        load("<style class='C'/>" + QByteArray("<a>").repeated(500'000) + QByteArray("</a>").repeated(500'000)));
    EXPECT_FALSE(theme.setupXml(scratchPath("missing"), {}, true));
    EXPECT_FALSE(theme.hasClass("C"));
}

TEST_F(Theme, ColoursAndStopsFollowTheThemeColour)
{
    // Colour values are written as red, green, blue, alpha. A value beats the relative attributes
    // beside it, so the first stop is opaque green in spite of its trans. Of two stops at position
    // 0 the first is kept, and a start of "0.5" stands for both coordinates.
    ASSERT_TRUE(load(R"(<style class='A'>
        <color name='fixed' ds='10' value='#ff000080'><subItem name='alias'/></color>
        <color name='relative' ds='20' dv='-120' trans='9'/>
        <linearGradient name='fill' start='0.5' end='1,0' spread='reflect'>
            <color position='0' value='#00ff00' ds='0' dv='0' trans='1'/>
            <color position='0' dv='5'/><color position='1' dv='5'/>
        </linearGradient></style>)"));
    EXPECT_EQ(theme.getColor("A", "alias", {}), QColor(255, 0, 0, 128));
    // Until a theme colour is set a relative colour is invalid; the caller's red is not used,
    // since the item does exist.
    EXPECT_FALSE(theme.getColor("A", "relative", Qt::red).isValid());

    // The second hue shows that answers already given for the first one are worked out again.
    for (const int hue : {200, 30}) {
        theme.setThemeColor(QColor::fromHsv(hue, 250, 100));
        QLinearGradient expected(0.5, 0.5, 1, 0);
        expected.setCoordinateMode(QGradient::ObjectBoundingMode);
        expected.setSpread(QGradient::ReflectSpread);
        expected.setStops({{0, QColor(0, 255, 0)}, {1, QColor::fromHsv(hue, 250, 105)}});
        EXPECT_TRUE(theme.getGradient("A", "fill", {}) == expected);
        // Saturation 250 + 20 and value 100 - 120 leave the range and are clamped to 255 and 0.
        // The last stop above stays inside it: 100 + 5 = 105.
        EXPECT_EQ(theme.getColor("A", "relative", {}), QColor::fromHsv(hue, 255, 0, 9));
    }
}

TEST_F(Theme, ImagesComeFromTheFirstFolderAndTheUsersLanguage)
{
    const QByteArray svg = "<svg viewBox='0 0 2 1'><rect width='2' height='1' fill='#0000ff'/></svg>";
    writeTree(scratchPath(),
              {{"base/a.svg", svg}, {"base/en/a.svg", svg}, {"skin/en_US/a.svg", svg}, {"skin/b.svg", svg}});
    ASSERT_TRUE(load("<style class='A'><image name='a' href='a.svg'/><image name='b' href='b.svg'/>"
                     "<image name='lost' href='lost.png'/><image name='built' href='kliteui/close-normal.png'/>"
                     "</style><style class='B' base='A'/>"));

    // The order of folders outranks the closeness of the language: "en" in the base folder wins
    // over the exact "en_US" in the skin's. Within one folder the language's file comes before the
    // neutral one.
    EXPECT_EQ(theme.getImagePath("B", "a", {}), scratchPath("base/en/a.svg"));
    // A picture found nowhere yields its href unchanged, while one built into the program yields
    // its resource path.
    EXPECT_EQ(theme.getImagePath("B", "lost", {}), "lost.png");
    EXPECT_EQ(theme.getImagePath("B", "built", {}), ":/kliteui/close-normal.png");
    // Only a class's own images count here, although B's lookups above do reach those of A.
    EXPECT_TRUE(theme.hasImage("A") && !theme.hasImage("B"));

    // A user's file names its images as the skin does.
    ASSERT_TRUE(theme.restoreUserCfg(write("user.kuip", "<style class='U'><image name='b' href='b.svg'/></style>")));
    EXPECT_EQ(theme.getUserImagePath("U", "b", {}), scratchPath("skin/b.svg"));
    EXPECT_TRUE(theme.hasImage("U"));

    // A view box of 2 by 1 fitted into 40 by 40 gives 40 by 20. The last pixel shows that the
    // drawing fills the whole image.
    const QImage image = theme.getScaledImage("B", "b", {40, 40}, Qt::KeepAspectRatio, {});
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(39, 19), QColor(Qt::blue));
    // An empty target size is raised to one pixel each way, so the result is never a null image.
    EXPECT_EQ(theme.getScaledImage("B", "b", {0, 0}, Qt::KeepAspectRatio, {}).size(), QSize(1, 1));
}

TEST_F(Theme, AnSvgPictureTakesTheShapeOfItsViewBox)
{
    // The view box is what is drawn; the width and height only say how large it is shown by default.
    const struct
    {
        const char *attributes;
        QSize keep;
        QSize expand;
    } cases[] = {
        {"width='100' height='10' viewBox='0 0 2 1'", {40, 20}, {80, 40}},
        {"width='100' height='10' viewBox='5,5, 0.4 0.8'", {20, 40}, {40, 80}},
        {"width='100' height='10'", {40, 4}, {400, 40}},
        {"viewBox='0 0 1 4'", {10, 40}, {40, 160}},
        {"width='100' height='10' viewBox='0 0 2'", {40, 4}, {400, 40}},
    };
    for (const auto &[attributes, keep, expand] : cases) {
        SCOPED_TRACE(attributes);
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' ") + attributes
            + "><rect x='-10' y='-10' width='200' height='200' fill='#0000ff'/></svg>";
        writeFile(scratchPath("skin/p.svg"), svg);
        // A loader of its own for each case, so that nothing kept from the previous picture of the
        // same name can answer.
        KThemeLoader loader;
        ASSERT_TRUE(loader.setupXml(write("skin/theme.kuip", "<style class='A'><image name='p' href='p.svg'/></style>"),
                                    {scratchPath("skin")}, true));

        const QImage kept = loader.getScaledImage("A", "p", {40, 40}, Qt::KeepAspectRatio, {});
        EXPECT_EQ(kept.size(), keep);
        // The rectangle reaches beyond each view box, so the bottom right pixel is blue only if
        // the drawing covers the image up to its edge.
        EXPECT_EQ(kept.pixelColor(kept.width() - 1, kept.height() - 1), QColor(Qt::blue))
            << "the whole picture is drawn";
        EXPECT_EQ(loader.getScaledImage("A", "p", {40, 40}, Qt::KeepAspectRatioByExpanding, {}).size(), expand);
        EXPECT_EQ(loader.getScaledImage("A", "p", {40, 40}, Qt::IgnoreAspectRatio, {}).size(), QSize(40, 40));
    }
}

TEST_F(Theme, APictureLargerThanAnyScreenIsNotMadeAtItsOwnSize)
{
    writeFile(scratchPath("skin/big.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"/>)");
    ASSERT_TRUE(load("<style class='A'><image name='big' href='big.svg'/>"
                     "<image name='built' href='kliteui/close-normal.png'/></style>"));

    // At four bytes a pixel, 9000 by 9000 would take 324 MB. The natural size is therefore
    // refused, while a scaled request for the same file still works.
    EXPECT_TRUE(theme.getImage("A", "big", {}).isNull());
    EXPECT_EQ(theme.getScaledImage("A", "big", {40, 40}, Qt::KeepAspectRatio, {}).size(), QSize(40, 40));
    EXPECT_FALSE(theme.getImage("A", "built", {}).isNull());
}

TEST_F(Theme, FontsFallBackByNameAndAreFixedByTheirFirstQuery)
{
    ASSERT_TRUE(
        load("<style class='A'><font name='text-hover' size='30'/></style>"
             "<style class='B' base='A'><font name='text' size='12' bold='True' italic='true' underLine='true'/>"
             "</style>"));

    // The name loses its suffixes until B itself has a match, so B's "text" with size 12 comes
    // before the "text-hover" of size 30 inherited from A. The file names no family, so the
    // caller's "First" fills it in. Only lower-case "true" switches a flag on, hence the normal
    // weight.
    QFont expected("First", 12, QFont::Normal, true);
    expected.setUnderline(true);
    EXPECT_EQ(theme.getFont("B", "text-hover-disable", QFont("First", 7, QFont::Bold)), expected);
    // The family filled in by the first query stays, so this default no longer matters.
    EXPECT_EQ(theme.getFont("B", "text", QFont("Second")), expected);
    // Listing the fonts counts as a first query too: "Second", offered afterwards, changes
    // nothing.
    const QMap<QString, QFont> fonts = theme.getClassFonts("A");
    EXPECT_EQ(fonts.keys(), QStringList{"text-hover"});
    EXPECT_EQ(theme.getFont("A", "text-hover", QFont("Second")), fonts.first());
    EXPECT_EQ(fonts.first().pointSize(), 30);

    // Fonts of this class apply to all classes and beat the skin's own; a user font set for the
    // class itself beats them in turn.
    theme.setUserFont("_GlobalUserStyle", "text", QFont("Global"));
    EXPECT_EQ(theme.getFont("B", "text-hover", {}).family(), "Global");
    theme.setUserFont("B", "text", QFont("Own"));
    EXPECT_EQ(theme.getFont("B", "text-hover", {}).family(), "Own");
}

TEST_F(Theme, ResourceSectionsReachTheirLoadersAndDoNotOutliveTheSkin)
{
    KIconSearchPathParser icons;
    KFontLoader fonts;
    // Both loaders are attached, and know the skin's folder, before the file that fills them is
    // read.
    theme.setIconSearchPathParser(&icons);
    theme.setFontLoader(&fonts);
    theme.setBaseFont(QFont("Base", 9));
    icons.setSkinPath(scratchPath("skin"));
    fonts.setSkinPath(scratchPath("skin"));
    writeFile("skin/own/icon.svg", "");

    // A custompath that exists in the skin wins over path, and a missing one falls back to it.
    // Repeated folders are listed once, and an icon without a type is taken as png. The empty
    // entry between two semicolons keeps its place as an invalid colour.
    ASSERT_TRUE(load("", R"(<resource>
        <icon type='svg'><path custompath='own' path=':/unused'/><path custompath='missing' path=':/icons'/></icon>
        <icon><path path='icons-ongmani'/><path path='icons-ongmani'/><path/></icon>
        <icon_set><color value='#010203;;#01020304'><subItem name='save'/></color></icon_set>
        <font custompath='missing.ttf' path='/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf'/></resource>)"));
    fonts.loadFont();

    const KIconSearchPathParser::SearchPaths folders = {
        {scratchPath("skin/own"), "svg"},
        {":/icons", "svg"},
        {installationPath("icons"), "png"},
        {scratchPath("icons-ongmani"), "png"},
    };
    EXPECT_EQ(icons.searchPaths(), folders);
    EXPECT_EQ(theme.getIconColors("save", {}), (QList{QColor(1, 2, 3), QColor(), QColor(1, 2, 3, 4)}));
    EXPECT_EQ(theme.getAppFont().family(), "DejaVu Serif");

    // The font loader keeps its own state, so it is reset apart from the theme; loading with
    // nothing named then gives back the base font.
    theme.resetTheme();
    fonts.reset();
    fonts.loadFont();
    EXPECT_TRUE(theme.getIconColors("save", {}).isEmpty());
    EXPECT_EQ(theme.getAppFont().family(), "Base");
}

TEST_F(Theme, TheOverlayWinsUntilItsClassOrItsBaseIsRemoved)
{
    ASSERT_TRUE(load("<style class='A'><hint name='x' value='1'/></style>"));
    EXPECT_EQ(hint("A", "x"), 1);
    // The user's A inherits from the user's U, so 2 covers the skin's 1. Private items of a user
    // file are dropped.
    ASSERT_TRUE(theme.restoreUserCfg(
        write("user.kuip",
              "<style class='U'><hint name='x' value='2'/><hint name='y' value='2' private='true'/></style>"
              "<style class='A' base='U'/>")));
    EXPECT_EQ(hint("A", "x"), 2);
    EXPECT_FALSE(theme.hasUserHint("A", "y"));
    theme.setUserHint("A", "x", 3);

    EXPECT_EQ(hint("A", "x"), 3);
    // Removing the edit uncovers the value inherited from U, and removing U uncovers the skin's:
    // 3, then 2, then 1.
    theme.removeUserHint("A", "x");
    EXPECT_EQ(hint("A", "x"), 2);
    theme.removeUserClass("U");
    EXPECT_EQ(hint("A", "x"), 1);
    EXPECT_FALSE(theme.hasUserHint("A", "x"));

    // A null gradient is stored as "no gradient", which differs from having none: the caller's
    // linear default is not returned.
    theme.setUserGradient("A", "fill", nullptr);
    EXPECT_EQ(theme.getGradient("A", "fill", QLinearGradient()).type(), QGradient::NoGradient);

    theme.resetTheme();
    EXPECT_EQ(hint("A", "x"), -1);
    ASSERT_TRUE(load("<style class='A'><hint name='x' value='4'/></style>"));
    EXPECT_EQ(hint("A", "x"), 4);
}

TEST_F(Theme, SavingKeepsWhatNoQueryHasTouched)
{
    const QString file = write("user.kuip", R"(<style class='Empty'/><style class='A'>
        <color name='relative' ds='1' dv='2'/><image name='picture' href='a&amp;b.png'/>
        <radialGradient name='glow' center='0.5' radius='2' focal='0.25,1'>
            <color position='1' value='#01020304'/><color position='0.5' dv='3'/></radialGradient></style>)");
    const QByteArray unedited = readFile(file);
    ASSERT_TRUE(theme.restoreUserCfg(file));
    // Saving without an edit or a query gives back the file byte for byte, including the class
    // that holds nothing.
    theme.saveUserCfg(file);
    EXPECT_EQ(readFile(file), unedited);

    auto *gradient = new QLinearGradient(0, 0, 0, 1);
    gradient->setColorAt(0.5, Qt::blue);
    theme.setUserGradient("A", "fill", gradient);
    // A gradient without a type has nothing to write, so its class is left out.
    theme.setUserGradient("Void", "fill", new QGradient(tavorin::noGradient()));
    theme.setUserColor("A", "text", Qt::red);
    theme.setUserFont("A", "text", QFont("Sans", 12, QFont::Bold));
    theme.setUserHint("A", "radius", -4);
    theme.saveUserCfg(file);

    // Prints one line per element with sorted attributes, so the order of elements is checked but
    // that of attributes is not.
    const char *const dump = "import sys, xml.etree.ElementTree as T\n"
                             "for e in T.parse(sys.argv[1]).iter(): print(e.tag, *map('='.join, sorted(e.items())))";
    // After an edit the file is written anew: defaults such as trans=255 and spread=pad are spelt
    // out, stops are sorted by position and empty classes vanish. The relative colour remains
    // relative.
    EXPECT_EQ(run("python3", {"-c", QLatin1String(dump), file}).output, R"(shell
theme
style class=A
color ds=1 dv=2 name=relative trans=255
color name=text value=#ff0000ff
linearGradient end=0,1 name=fill spread=pad start=0,0
color position=0.5 value=#0000ffff
radialGradient center=0.5,0.5 focal=0.25,1 name=glow radius=2 spread=pad
color ds=0 dv=3 position=0.5 trans=255
color position=1 value=#01020304
image href=a&b.png name=picture
font bold=true family=Sans italic=false name=text pointSize=12
hint name=radius value=-4
)");

    // With no class left there is nothing to save, and the file is deleted instead of being
    // written empty.
    theme.clearUserClasses();
    theme.saveUserCfg(file);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Theme, AHookIsToldButCannotAnswerAndMayRemoveItself)
{
    const auto hook = QSharedPointer<Hook>::create();
    // The action holds a weak reference because it is stored in the hook itself; a strong one
    // would keep the hook alive forever, and its expectations would never be verified. The 7 it
    // returns must not reach the caller.
    EXPECT_CALL(*hook, getHint(QString("A"), QString("x"), _)).Times(2).WillRepeatedly([this, weak = hook.toWeakRef()] {
        theme.removeHook(weak.toStrongRef());
        return 7;
    });
    theme.installHook(hook);
    theme.installHook(hook);

    EXPECT_EQ(hint("A", "x"), -1);
    EXPECT_EQ(hint("A", "x"), -1);
}
