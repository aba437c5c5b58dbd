/*
 * Checks which icon KFileIconProvider gives for a file, at once through icon() and later through
 * getIconAsync(). The tests write themes whose icon files carry telling names, so that
 * QIcon::name() reveals the choice, and compare cache keys to see whether two answers are the same
 * icon. For the later way they hand over an observer that gets the icon, then ask again with a
 * null observer until the answer is cached. The theme, the application's name and the skin that a
 * test sets decide what the provider answers next.
 */
#include <support/IcoFiles.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>
#include <support/skin/ShippedSkin.h>

#include <tavorin/filedialog/icons/KFileIconProvider.h>
#include <tavorin/liteui/KDrawHelper.h>

#include <gtest/gtest.h>

#include <QPointer>

using namespace tavorin::test;

namespace {

/// The keys of the icon theme, in the order of the types.
const QStringList kThemeKeys{"doc",    "docx",       "qpx",  "dot",  "qpt",  "pvs",  "pvt",  "vcs",
                             "vcst",   "pot",        "xla",  "xls",  "xlsx", "xlt",  "dif",  "qpxxml",
                             "vcsxml", "defaultxml", "ppt",  "pptx", "pdf",  "qpxs", "qpxo", "vcss",
                             "vcso",   "pvss",       "pvso", "txt",  "html", "pom",  "pof",  "form"};

/// Waits for the icons that the provider sends it.
class Observer : public QObject
{
    Q_OBJECT

public:
    QList<QIcon> icons;

    // Q_INVOKABLE makes the method callable by name through the meta-object. The tests hand over
    // just the object and call nothing on it, so the name and the parameter have to stay as the
    // provider expects them.
    Q_INVOKABLE void onIconGot(const QIcon &icon) { icons.append(icon); }
};

class FileIconProvider : public testing::Test
{
protected:
    /// A theme in which each type has the icon file "theme-<key>.ico", so that the icon's name tells its type.
    static QString themeWithEveryType()
    {
        // Adds a line such as "docx=theme-docx.ico" for each key and writes that icon file beside
        // the ini file. The pictures are all the same red square, so the icon's name is the one
        // thing that tells the types apart.
        QByteArray config = "[icons]\n";
        for (const QString &key : kThemeKeys) {
            config += key.toUtf8() + "=theme-" + key.toUtf8() + ".ico\n";
            writeIcoFile(scratchPath("theme/theme-" + key + ".ico"), {solidImage(16, Qt::red)});
        }
        writeFile(scratchPath("theme/iconthemecfg.ini"), config);
        return scratchPath("theme");
    }

    /// The type icon's key in the theme, or "" for none.
    QString typeOf(const QString &fileName) const
    {
        // The first flag asks for the type icon alone, without the fallback to the MIME type.
        // "theme-docx" becomes "docx"; a null icon has an empty name and so gives "".
        return provider->icon(QFileInfo(scratchPath(fileName)), true, false).name().remove("theme-");
    }

    // Members are made in the order of their declaration, so the application exists before
    // instance() is called. Keep the two in this order.
    const TestApplication application;
    KFileIconProvider *provider = KFileIconProvider::instance();
};

TEST_F(FileIconProvider, ChoosesTheTypeBySuffix)
{
    provider->initIconItems(themeWithEveryType());
    // The suffix is matched without regard to case, and several suffixes share a type: "csv" takes
    // that of "xls", and "qptx" that of "qpx", not of "qpt". For ".pom" QFileInfo answers the
    // suffix "pom" although nothing stands before the dot. An unknown suffix, or none, has no type
    // icon.
    const QList<std::pair<QString, QString>> cases{
        {"Report.DOCX", "docx"}, {"old.rtf", "doc"},     {"page.mth", "html"}, {"a.qpxx", "qpx"}, {"b.qptx", "qpx"},
        {"c.csv", "xls"},        {"slides.pvsx", "pvs"}, {"t.pvtx", "pvt"},    {".pom", "pom"},   {".pof", "pof"},
        {".form", "form"},       {"data.xml", "qpxxml"}, {"photo.png", ""},    {"no-suffix", ""},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(typeOf(name), type) << name.toStdString();

    // The type of an xml file depends on the running application. The same file name gave "qpxxml"
    // above, so an icon kept for the suffix "xml" alone, without the application's name, would
    // fail here.
    QCoreApplication::setApplicationName("vcs");
    EXPECT_EQ(typeOf("data.xml"), "vcsxml");
    QCoreApplication::setApplicationName("pzx");
    EXPECT_EQ(typeOf("data.xml"), "defaultxml");

    // Both suffixes had a type in the cases above; switching the support off has to take it away
    // from a provider that has already answered for them.
    provider->setSupportSaveAsOoxmlExt(false);
    EXPECT_EQ(typeOf("slides.pvsx"), "");
    EXPECT_EQ(typeOf("t.pvtx"), "");
}

TEST_F(FileIconProvider, HasAnIconOfItsOwnForEveryType)
{
    // QList compares element by element, so each icon must offer exactly these seven sizes,
    // smallest first.
    const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    // For these keys the suffix is not enough: each maps to the application's name and the file
    // name that together lead to it.
    const QHash<QString, std::pair<QString, QString>> xmlTypes{
        {"qpxxml", {"qpx", "data.xml"}}, {"vcsxml", {"vcs", "data.xml"}}, {"defaultxml", {"pzx", "data.xml"}}};
    for (const QString &key : kThemeKeys) {
        // A key without an entry falls back to the application "qpx" and a file named after
        // itself, such as "file.docx". The local `application` hides the fixture's member inside
        // the loop.
        const auto [application, fileName] = xmlTypes.value(key, {"qpx", "file." + key});
        QCoreApplication::setApplicationName(application);
        const QIcon icon = provider->icon(QFileInfo(fileName), true, false);
        // The suffixes of flow charts and mind maps do not say which is which: "pom" is the flow chart.
        const QString expected = key == "pom" ? "processon_flow" : key == "pof" ? "processon_mind" : key;
        EXPECT_EQ(icon.name(), expected) << key.toStdString();
        EXPECT_EQ(icon.availableSizes(), sizes) << key.toStdString();
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << key.toStdString();
    }
    // Two names could still carry one picture, so the drawn pixels are compared as well.
    const QImage mind = provider->icon(QFileInfo(".pom"), true, false).pixmap(32, 32).toImage();
    const QImage flow = provider->icon(QFileInfo(".pof"), true, false).pixmap(32, 32).toImage();
    EXPECT_NE(mind, flow);
}

TEST_F(FileIconProvider, TakesWhatTheThemeGivesAndTheLibrarysIconsForTheRest)
{
    writeIcoFile(scratchPath("theme/sub/red.ico"), {solidImage(16, Qt::red)});
    // The literal puts two backslashes into the ini file, and the provider has to read them as the
    // step into the folder "sub". The entry for "txt" names a file that is not written, and "docx"
    // has no entry at all.
    writeFile(scratchPath("theme/iconthemecfg.ini"), "[icons]\npdf=sub\\\\red.ico\ntxt=missing.ico\n");
    // The library's icon of a type, made before the host names its theme, gives way to the theme's.
    const QIcon before = provider->icon(QFileInfo("paper.pdf"), true, false);
    provider->initIconItems(scratchPath("theme"));

    const QIcon pdf = provider->icon(QFileInfo("paper.pdf"), true, false);
    EXPECT_EQ(pdf.name(), "red");
    EXPECT_EQ(pdf.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // A different cache key shows that the icon handed out before the theme was named is not given
    // again.
    EXPECT_NE(pdf.cacheKey(), before.cacheKey());
    EXPECT_NE(provider->icon(QFileInfo("notes.txt"), true, false).name(), "missing");
    EXPECT_NE(provider->icon(QFileInfo("letter.docx"), true, false).name(), "red");
}

TEST_F(FileIconProvider, GivesOtherFilesTheIconOfTheirMimeType)
{
    // The file is empty, so nothing but its suffix tells that it is a picture.
    writeFile(scratchPath("photo.png"), "");
    // Only a type icon was asked for.
    EXPECT_TRUE(provider->icon(QFileInfo(scratchPath("photo.png")), true, false).isNull());

    // The display of the tests has no desktop, whose theme "hicolor" lacks such icons.
    const QIcon icon = provider->icon(QFileInfo(scratchPath("photo.png")), false, false);
    EXPECT_EQ(icon.name(), "image-x-generic");
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    // Equal cache keys mean that the helper hands out the provider's own icon and does not build a
    // second one.
    EXPECT_EQ(KDrawHelper::loadIcon(QFileInfo(scratchPath("photo.png")), false, false).cacheKey(), icon.cacheKey());

    // Nothing in any theme: the style's icon of a file.
    writeFile(scratchPath("odd.zzq"), "");
    EXPECT_FALSE(provider->icon(QFileInfo(scratchPath("odd.zzq")), false, false).isNull());
}

TEST_F(FileIconProvider, AsksForTheIconOfANetworkFileOnlyWhenTold)
{
    // The raw string keeps the backslashes as written, so the path starts with two of them, the
    // form of a network path.
    const QFileInfo remote(R"(\\server\share\photo.png)");
    // Without a skin there is no "FileMiss" either.
    EXPECT_TRUE(provider->icon(remote, false, false).isNull());
    // The last flag allows the look-up for a network file; the same path then gets the icon of its
    // MIME type.
    EXPECT_EQ(provider->icon(remote, false, true).name(), "image-x-generic");

    // The skin has to live until the end of the test, since both icons compared below are loaded
    // while it is there.
    const ShippedSkin skin;
    const QIcon missing = provider->icon(remote, false, false);
    EXPECT_FALSE(missing.pixmap(16, 16).isNull());
    EXPECT_EQ(missing.cacheKey(), KDrawHelper::loadIcon("FileMiss").cacheKey());
}

TEST_F(FileIconProvider, SendsEachObserverItsFirstIconAndCachesEvery)
{
    for (const QString &name : QStringList{"a.png", "b.mp3", "run.sh"})
        writeFile(scratchPath(name), "");
    QFile(scratchPath("run.sh")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    Observer observer;
    QIcon icon;
    EXPECT_FALSE(provider->getIconAsync(&observer, QFileInfo(scratchPath("a.png")), false, icon));
    EXPECT_FALSE(provider->getIconAsync(&observer, QFileInfo(scratchPath("b.mp3")), false, icon));
    EXPECT_FALSE(provider->getIconAsync(&observer, QFileInfo(scratchPath("run.sh")), false, icon));
    // Waits for the last file asked for and then expects the other two without waiting. This holds
    // only if the requests are served in the order in which they were made.
    ASSERT_TRUE(
        waitFor([&] { return provider->getIconAsync(nullptr, QFileInfo(scratchPath("run.sh")), false, icon); }));
    EXPECT_TRUE(provider->getIconAsync(nullptr, QFileInfo(scratchPath("b.mp3")), false, icon));
    // Asked last on purpose: `icon` is overwritten by each call, and the next line checks the name
    // of this one.
    EXPECT_TRUE(provider->getIconAsync(nullptr, QFileInfo(scratchPath("a.png")), false, icon));
    EXPECT_EQ(icon.name(), "image-x-generic");
    // Delivers calls that are still queued for the observer; without this a wrong second icon
    // could arrive after the count and go unnoticed.
    QCoreApplication::processEvents();
    ASSERT_EQ(observer.icons.size(), 1);
    EXPECT_EQ(observer.icons[0].name(), "image-x-generic");
}

TEST_F(FileIconProvider, KeepsTheIconOfADestroyedObserver)
{
    writeFile(scratchPath("a.png"), "");
    auto observer = std::make_unique<Observer>();
    QIcon icon;
    EXPECT_FALSE(provider->getIconAsync(observer.get(), QFileInfo(scratchPath("a.png")), false, icon));
    // The observer goes while its request may still be under way. The work must neither reach for
    // it nor be thrown away, so the icon still turns up in the cache.
    observer.reset();
    EXPECT_TRUE(waitFor([&] { return provider->getIconAsync(nullptr, QFileInfo(scratchPath("a.png")), false, icon); }));
    EXPECT_EQ(icon.name(), "image-x-generic");
}

TEST_F(FileIconProvider, LooksAtNetworkFilesByNameAndCachesThemBySuffix)
{
    provider->initIconItems(themeWithEveryType());
    const QFileInfo remote(R"(\\server\share\report.docx)");
    Observer observer;
    QIcon icon;
    EXPECT_FALSE(provider->getIconAsync(&observer, remote, false, icon));
    ASSERT_TRUE(waitFor([&] { return !observer.icons.isEmpty(); }));
    // The later way does not give the theme's type icon for a network file, while icon() at the
    // end of the test does.
    EXPECT_NE(observer.icons[0].name(), "theme-docx");
    EXPECT_FALSE(observer.icons[0].isNull());
    // Another server, another file name and the other value of the flag: the suffix "docx" alone
    // has to find the cached icon.
    EXPECT_TRUE(provider->getIconAsync(nullptr, QFileInfo(R"(\\other\share\plan.docx)"), true, icon));
    EXPECT_EQ(icon.cacheKey(), observer.icons[0].cacheKey());
    EXPECT_EQ(provider->icon(remote, false, false).name(), "theme-docx");
}

TEST_F(FileIconProvider, StopsItsWorkerAndGoesWhenTheApplicationQuits)
{
    Observer observer;
    QIcon icon;
    // So many requests make it likely that work is still waiting when the application quits. None
    // of the files is written.
    for (int i = 0; i < 200; ++i)
        provider->getIconAsync(&observer, QFileInfo(scratchPath(QString("f%1.bin").arg(i))), false, icon);
    // A QPointer turns null when its object is deleted. The fixture's plain pointer does not, so
    // it must not be used after the quit.
    const QPointer<KFileIconProvider> old = provider;
    TestApplication::runAndQuit();
    // The event loop has ended, so a deletion put off with deleteLater() would stay in the queue
    // unless it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // instance() has to make a new provider after the old one is gone.
    EXPECT_NE(KFileIconProvider::instance(), nullptr);
}

} // namespace

#include "KFileIconProviderTest.moc"
