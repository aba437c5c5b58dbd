#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>
#include <support/web/TestPage.h>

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

/// The same server under another name, which is another origin and another cookie domain.
inline QString viaLocalhost(QString url)
{
    return url.replace("127.0.0.1", "localhost");
}

} // namespace tavorin::test
