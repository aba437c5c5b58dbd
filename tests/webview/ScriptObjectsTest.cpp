#include "WebTest.h"

namespace tavorin::test {
namespace {

using ScriptObjects = WebTest;

std::unique_ptr<QObject> named(const QString &name)
{
    auto object = std::make_unique<QObject>();
    object->setObjectName(name);
    return object;
}

TEST_F(ScriptObjects, AreThereForTheFirstScriptOfEveryDocument)
{
    const auto root = named("root"), replaced = named("replaced"), unnamed = named("unnamed"), late = named("late");
    m_web.setJavaScriptObject("external", root.get());
    m_web.setJavaScriptObject(replaced.get());
    m_web.setJavaScriptObject({}, unnamed.get());
    const QString url = m_server.put("/a.html", "<script>var seen = external.objectName + qtQuery.objectName</script>");

    ASSERT_TRUE(m_page.load(url));
    EXPECT_EQ(m_page.evaluate("seen"), "rootunnamed");
    m_web.setJavaScriptObject("late", late.get());
    EXPECT_EQ(m_page.evaluate("seen = null; late.objectName"), "late");

    ASSERT_TRUE(m_page.reload());
    EXPECT_EQ(m_page.evaluate("seen + late.objectName"), "rootunnamedlate");
    ASSERT_TRUE(m_page.load(viaLocalhost(url)));
    EXPECT_EQ(m_page.evaluate("seen"), "rootunnamed");
}

TEST_F(ScriptObjects, AreOutOfReachOfAForeignFrame)
{
    const auto root = named("root");
    m_web.setJavaScriptObject("root", root.get());
    const QString frame = m_server.put("/frame.html", R"(<script>
        var reached;
        try { reached = parent.root.objectName } catch (error) { reached = 'refused' }
        parent.postMessage(typeof root + ' ' + reached, '*');
    </script>)");
    const QString url = m_server.put("/a.html",
                                     "<script>onmessage = function (event) { report = event.data }</script>"
                                     "<iframe src='"
                                         + viaLocalhost(frame).toUtf8() + "'></iframe>");

    ASSERT_TRUE(m_page.load(url));
    ASSERT_TRUE(m_page.waitFor("report"));
    EXPECT_EQ(m_page.evaluate("report"), "undefined refused");

    // The main frame stays the one that is meant while another has the focus.
    m_page.evaluate("frames[0].focus()");
    EXPECT_EQ(m_web.getMainFrameLoadedUrl(), QUrl(url));
    EXPECT_EQ(m_web.getMainFrameNavigateUrl(), QUrl(url));
}

TEST_F(ScriptObjects, MayBeDeletedByTheHostOrByThePage)
{
    auto byHost = named("a");
    const QPointer<QObject> byPage = new QObject(&m_page);
    const auto kept = named("kept");
    m_web.setJavaScriptObject("byHost", byHost.get());
    m_web.setJavaScriptObject("byPage", byPage);
    m_web.setJavaScriptObject("kept", kept.get());
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<script>byPage.deleteLater()</script>")));

    byHost.reset();
    ASSERT_TRUE(waitFor([&] { return byPage.isNull(); }));
    EXPECT_EQ(m_page.evaluate("byHost.objectName"), QVariant());

    ASSERT_TRUE(m_page.reload());
    EXPECT_EQ(m_page.evaluate("[typeof byHost, typeof byPage, kept.objectName].join()"), "undefined,undefined,kept");
}

} // namespace
} // namespace tavorin::test
