#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>
#include <support/web/TestPage.h>

#include <QDir>

namespace tavorin::test {

using Type = KxWebViewImplementationType;
using Links = KxWebViewLinkClickPolicy;
using Headers = KxWebViewCustomHeaderPolicy;

class WebTest : public testing::Test
{
protected:
    TestApplication m_application;
    LoopbackServer m_server;
    TestPage m_page;
    KxWebViewContainer &m_web = m_page.web();
};

/// Takes the Chromium modules out of the installation, so that CEF views have no engine and the automatic choice is
/// QtWebKit.
inline void removeChromium()
{
    for (const char *plugin : {"addons/cef", "addons/cxkit"})
        QDir(installationPath(QLatin1String(plugin))).removeRecursively();
}

/// The same server under another name, which is another origin and another cookie domain.
inline QString viaLocalhost(QString url)
{
    return url.replace("127.0.0.1", "localhost");
}

} // namespace tavorin::test
