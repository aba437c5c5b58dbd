#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/apps/Catalogue.h>

#include <tavorin/app/windows/KAppLoadFailedWindow.h>
#include <tavorin/app/windows/KAppLoadingWindow.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace tavorin::test;

namespace {

constexpr int kMarginsWidth = 18 + 20;
constexpr int kBarWidth = 310;

QLabel *percentLabel(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().endsWith(u'%'))
            return label;
    }
    return nullptr;
}

struct ShowCounter : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Show;
        return false;
    }
    int count = 0;
};

class LoadingApp : public testing::Test
{
protected:
    void SetUp() override
    {
        publishSampleApp(publisher);
        ASSERT_TRUE(startPluginManager());
        app = catalogue.addSample("notes");
    }
    void TearDown() override { TestApplication::runAndQuit(); }

    Publisher publisher;
    TestApplication application;
    Catalogue catalogue;
    KAppObj *app = nullptr;
};

TEST_F(LoadingApp, ShowsTheProgressOfTheDownloadAndCancelsIt)
{
    // The app's own package stops halfway, the first time. It shares the second half of the bar with the last
    // dependency.
    const QString package = Publisher::packagePath("sample", kSampleVersion);
    publisher.server().stall(package, int(QFileInfo(publisher.server().filePath(package)).size() / 2), 1);

    const QPointer<KAppLoadingWindow> window = new KAppLoadingWindow(nullptr, app);
    app->load(KAppObj::Manual, false);
    auto *bar = window->findChild<QProgressBar *>();
    // The dependency fills the bar before the app's package begins at its middle again.
    ASSERT_TRUE(waitFor([&] {
        return window->isVisible() && publisher.server().count(package) && bar->value() > 50 && bar->value() < 100;
    })) << bar->value();
    EXPECT_EQ(percentLabel(window)->text(), QStringLiteral("%1%").arg(bar->value()));
    EXPECT_TRUE(window->findChildren<QLabel *>().first()->text().contains("notes app"));

    QTest::mouseClick(window->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_FALSE(app->isLoading());
    // Not only the app: the plug-in's download has stopped.
    EXPECT_NE(KPluginManager::getInstance()->getPlugin("sample")->state(), KPlugin::Loading);
    ASSERT_TRUE(waitFor([&] { return !window; }));

    // A new load fetches anew, to its end: the bar is full when the window closes.
    const QPointer<KAppLoadingWindow> next = new KAppLoadingWindow(nullptr, app);
    int valueAtSuccess = -1;
    QObject::connect(app, &KAppObj::loadSuccess, [&] {
        if (next)
            valueAtSuccess = next->findChild<QProgressBar *>()->value();
    });
    app->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return !next; }));
    EXPECT_EQ(valueAtSuccess, 100);
    EXPECT_TRUE(app->isLoaded());
    EXPECT_EQ(publisher.server().count(package), 2);
    publisher.server().heal();
}

class LoadingAppUnderAWindowManager : private OwnDisplay, public LoadingApp
{
};

TEST_F(LoadingAppUnderAWindowManager, CancelsByARealClick)
{
    const WindowManager windowManager;
    const QString package = Publisher::packagePath("sample", kSampleVersion);
    publisher.server().stall(package);

    const QPointer<KAppLoadingWindow> window = new KAppLoadingWindow(nullptr, app);
    app->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return publisher.server().count(package) > 0 && window->isVisible(); }));
    const QPushButton *cancel = window->findChild<QPushButton *>();
    // The window manager may still place the window: aim where the button is when the pointer gets there.
    ASSERT_TRUE(waitFor([&] {
        if (!window)
            return true;
        const QPoint centre = cancel->mapToGlobal(cancel->rect().center());
        run("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
        return !window;
    }));
    EXPECT_FALSE(app->isLoading());
    publisher.server().heal();
}

TEST(KAppLoadingWindow, ShowsWholePercentsAndFitsTheTitle)
{
    TestApplication application;
    Catalogue catalogue;
    const int barWidth = KLiteStyle::dpiScaledSize(kBarWidth, 0).width();
    const int margins =
        KLiteStyle::dpiScaledMargins(18, 0, 20, 0).left() + KLiteStyle::dpiScaledMargins(18, 0, 20, 0).right();
    for (const auto &[name, wider] : {std::pair(QByteArray("x"), false), std::pair(QByteArray(100, 'W'), true)}) {
        KAppObj *app = catalogue.add(QString::fromLatin1(name), R"("name": ")" + name + '"');
        auto *window = new KAppLoadingWindow(nullptr, app);
        auto *title = window->findChildren<QLabel *>().first();
        EXPECT_EQ(window->width(), (wider ? title->width() : barWidth) + margins) << name.constData();
        EXPECT_EQ(title->width() > barWidth, wider);

        for (const auto &[fraction, percent] : {std::pair(0.5, 50), std::pair(0.999, 99)}) {
            window->hide();
            Q_EMIT app->loadProgress(fraction);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->findChild<QProgressBar *>()->value(), percent);
            EXPECT_EQ(percentLabel(window)->text(), QStringLiteral("%1%").arg(percent));
        }
        const QPointer<KAppLoadingWindow> guard = window;
        Q_EMIT app->loadFailed();
        ASSERT_TRUE(waitFor([&] { return !guard; }));
    }
}

TEST(KAppLoadingWindow, FollowsADragFromAnyPoint)
{
    TestApplication application;
    const QPointer<KAppLoadingWindow> window = new KAppLoadingWindow(nullptr, nullptr);
    ASSERT_TRUE(waitFor([&] { return window->isVisible(); }));
    window->move(100, 100);
    const QPoint start = window->pos();
    // QTest moves the real pointer, whose events the server delivers later; these come at once.
    const auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(window, &event);
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {30, 25}, Qt::LeftButton);
    EXPECT_EQ(window->pos(), start + QPoint(20, 15));
    send(QEvent::MouseButtonRelease, {10, 10}, Qt::NoButton);
    send(QEvent::MouseMove, {40, 40}, Qt::NoButton);
    EXPECT_EQ(window->pos(), start + QPoint(20, 15));
    window->close();
}

TEST(KAppLoadingWindow, WithoutAnAppOnlyCancelCloses)
{
    TestApplication application;
    Catalogue catalogue;
    KAppObj *app = catalogue.add("gone");
    const QPointer<KAppLoadingWindow> window = new KAppLoadingWindow(nullptr, app);
    delete app;
    const QPointer<KAppLoadingWindow> bare = new KAppLoadingWindow(nullptr, nullptr);
    EXPECT_TRUE(bare->findChildren<QLabel *>().first()->text().isEmpty());
    for (KAppLoadingWindow *each : {window.data(), bare.data()})
        QTest::mouseClick(each->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !window && !bare; }));
}

TEST(KAppLoadingWindow, StaysClosedAfterALoadThatEndsAtOnce)
{
    TestApplication application;
    Catalogue catalogue;
    // Without a plug-in the load succeeds within the call.
    KAppObj *app = catalogue.add("bare");
    const QPointer<KAppLoadingWindow> window = new KAppLoadingWindow(nullptr, app);
    ShowCounter shows;
    window->installEventFilter(&shows);
    app->load(KAppObj::Manual, false);
    ASSERT_TRUE(waitFor([&] { return !window; }));
    EXPECT_EQ(shows.count, 0);
}

TEST(KAppLoadingProgressBar, SquareCornersHaveWholeChunks)
{
    TestApplication application;
    const QColor background(0xf0, 0xf0, 0xf0);
    const QColor chunk(0x50, 0x87, 0xe5);
    KAppLoadingProgressBar bar;
    bar.setBackgroundColor(background);
    bar.setChunkColor(chunk);
    bar.setFixedSize(101, 8);

    // A fresh bar holds -1, and draws only its background.
    const QImage fresh = bar.grab().toImage();
    EXPECT_EQ(fresh.pixelColor(0, 0), background);
    EXPECT_EQ(fresh.pixelColor(100, 7), background);

    bar.setValue(50);
    const QImage half = bar.grab().toImage();
    for (const auto &[x, y, colour] : {std::tuple(0, 0, chunk), std::tuple(49, 7, chunk), std::tuple(50, 0, background),
                                       std::tuple(100, 7, background)})
        EXPECT_EQ(half.pixelColor(x, y), colour) << x << ',' << y;

    // Round corners leave the corner pixel partly uncovered.
    bar.setRadius(4, 4);
    EXPECT_NE(bar.grab().toImage().pixelColor(0, 0), chunk);
}

TEST(KAppLoadFailedWindow, ClosesItselfAfterItHasBeenShown)
{
    TestApplication application;
    const QPointer<KAppLoadFailedWindow> window = new KAppLoadFailedWindow(nullptr, "Notes");
    EXPECT_EQ(window->findChildren<QLabel *>().last()->text(), "Network exception, Notes failed to load");
    EXPECT_FALSE(window->findChildren<QLabel *>().first()->pixmap(Qt::ReturnByValue).isNull());
    // Not before it is shown.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window);
    window->show();
    EXPECT_TRUE(waitFor([&] { return !window; }));
}

} // namespace
