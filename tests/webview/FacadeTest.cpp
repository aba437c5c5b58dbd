#include "WebTest.h"

#include <support/LogCapture.h>

#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QMetaMethod>
#include <QSignalSpy>

namespace tavorin::test {
namespace {

class MenuModel final : public KxWebViewContextModel
{
public:
    void clear() override { m_commands.clear(); }
    int count() const override { return m_commands.size(); }
    int commandAt(int index) const override { return m_commands.at(index); }
    void addItem(int command, const QString &) override { m_commands.append(command); }
    void addSeparator() override { }
    void remove(int command) override { m_commands.removeAll(command); }
    void setEnabled(int, bool) override { }

private:
    QList<int> m_commands;
};

TEST(Facade, LoadsQtWebKitOnlyWhenAViewNeedsIt)
{
    EXPECT_THAT(run("readelf", {"--dynamic", installationPath("libtavorin.so")}).output.toStdString(),
                testing::AllOf(testing::HasSubstr("libQt5Core"), testing::Not(testing::HasSubstr("WebKit")),
                               testing::Not(testing::HasSubstr("WebEngine"))));
    removeChromium();

    const TestApplication application;
    QWidget window;
    KxWebViewContainer cef(&window, Type::Cef);
    EXPECT_EQ(cef.getImplementationType(), Type::Cef);
    EXPECT_EQ(cef.getCefCoreType(), KxWebViewCefCoreType::Current);
    EXPECT_EQ(cef.getWebView(), nullptr);
    EXPECT_FALSE(platform::Module::isLoaded("webkitview.dll"));

    for (const Type type : {Type::QtWebKit, Type::Automatic, Type{7}}) {
        const KxWebViewContainer web(&window, type);
        EXPECT_EQ(web.getImplementationType(), Type::QtWebKit);
        EXPECT_EQ(web.getCefCoreType(), KxWebViewCefCoreType::NotCef);
        ASSERT_NE(web.getWebView(), nullptr);
        EXPECT_EQ(web.getWebView()->parent(), &window);
    }
    EXPECT_TRUE(platform::Module::isLoaded("webkitview.dll"));
}

TEST(Facade, HasNoViewAndSaysWhyWhenTheModuleIsMissing)
{
    ASSERT_TRUE(QFile::remove(installationPath("webkitview.so")));
    removeChromium();
    const TestApplication application;
    const LogCapture log;

    KxWebViewContainer web(nullptr, Type::Automatic);
    web.createBrowser("about:blank", Links::Follow, Headers::None);
    EXPECT_EQ(web.getWebView(), nullptr);
    EXPECT_TRUE(log.contains("Error", "webkitview")) << log.text();

    std::optional<QList<QNetworkCookie>> cookies;
    web.retrieveCookie("http://127.0.0.1/", [&](const QList<QNetworkCookie> &found) { cookies = found; });
    EXPECT_EQ(cookies, QList<QNetworkCookie>());
}

TEST(Facade, GatesContextMenusAndHandsFlagsBack)
{
    const TestApplication application;
    KxWebViewContainer web(nullptr, Type::Cef);
    QObject::connect(&web, &KxWebViewContainer::beforeContextMenu,
                     [](const KxWebViewContextParams &, KxWebViewContextModel &model) { model.addItem(2, "Host"); });
    QObject::connect(&web, &KxWebViewContainer::beforeBrowser, [](bool &cancel) { cancel = true; });
    const auto menuSize = [&] {
        MenuModel model;
        model.addItem(1, "Engine");
        Q_EMIT web.getPrivate()->beforeContextMenu({}, model);
        return model.count();
    };

    EXPECT_EQ(menuSize(), 0);
    web.enableContextMenu();
    EXPECT_EQ(menuSize(), 2);

    bool cancel = false;
    Q_EMIT web.getPrivate()->beforeBrowser(cancel, "about:blank");
    EXPECT_TRUE(cancel);
}

TEST(Facade, RelaysEverySignalOfTheBackEnd)
{
    const TestApplication application;
    const KxWebViewContainer web(nullptr, Type::Cef);
    const QMetaObject &backEnd = KxAbstractWebViewContainer::staticMetaObject;

    for (int i = backEnd.methodOffset(); i < backEnd.methodCount(); ++i) {
        const QMetaMethod signal = backEnd.method(i);
        SCOPED_TRACE(signal.name().toStdString());
        EXPECT_GE(web.metaObject()->indexOfSignal(signal.methodSignature()), 0);
        EXPECT_TRUE(QObject::disconnect(web.getPrivate(), signal, &web, QMetaMethod()));
    }
}

TEST(Facade, ItsPartsMayEndInAnyOrder)
{
    const TestApplication application;
    LoopbackServer server;
    server.stall("/slow");
    const std::function<void(KxWebViewContainer *)> endings[] = {
        [](KxWebViewContainer *) {},
        [](KxWebViewContainer *web) { delete web->getWebView(); },
        [](KxWebViewContainer *web) {
            QWidget other;
            web->setWebViewParent(&other);
        },
    };

    for (const auto &end : endings) {
        for (const bool endsWithWindow : {false, true}) {
            auto window = std::make_unique<QWidget>();
            auto *web = new KxWebViewContainer(window.get(), Type::QtWebKit);
            const QPointer<QObject> backEnd = web->getPrivateObject();
            const QPointer<QWidget> view = web->getWebView();
            const int requests = server.count("/slow");
            web->createBrowser(server.url("/slow"), Links::DelegateToHost, Headers::AskHost);
            ASSERT_TRUE(waitFor([&] { return server.count("/slow") > requests; }));

            end(web);
            web->executeJavaScript("1");
            web->setEnableDrag(false);
            EXPECT_EQ(web->getWebView(), view);

            const QSignalSpy finished(web, &KxWebViewContainer::loadFinished);
            if (endsWithWindow)
                window.reset();
            else
                delete web;
            EXPECT_TRUE(backEnd.isNull());
            EXPECT_TRUE(view.isNull());
            EXPECT_EQ(finished.count(), 0);
        }
    }
}

TEST(Facade, RemembersItsFirstReadingOfTheRegistry)
{
    platform::RegistrySettings flash("HKLM/SOFTWARE/Macromedia/FlashPlayerPepper");
    flash.setValue("PlayerPath", "/opt/player.so");
    EXPECT_TRUE(KxWebViewContainer::isPepflashPlayerInstalled(true));
    EXPECT_FALSE(KxWebViewContainer::isEnableWebDebug());

    flash.remove("PlayerPath");
    platform::RegistrySettings("HKCU/SOFTWARE/Fennick/Office/6.0/plugins/workhall").setValue("WebDebugger", true);
    EXPECT_FALSE(KxWebViewContainer::isPepflashPlayerInstalled(true));
    EXPECT_TRUE(KxWebViewContainer::isPepflashPlayerInstalled(false));
    EXPECT_FALSE(KxWebViewContainer::isEnableWebDebug());
}

} // namespace
} // namespace tavorin::test
