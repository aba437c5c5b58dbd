/*
 * Loads scripts into real pages and compares the log each page keeps with an expected JavaScript
 * expression. A shared table of cases runs once per road, a road being an engine, an entry method
 * and whether calls travel as Base64. The remaining tests drive the host side on fixed roads:
 * listeners, the root object a page sees, a host with no cloud service, and an older root. A
 * BridgeApplication has to exist before the pages, and one application serves a whole test, so
 * state such as a login carries over until it is undone.
 */
#include "BridgeCases.h"
#include "BridgeHost.h"
#include "BridgePage.h"

#include <support/Test.h>

#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiGlobalEventHandler.h>

namespace tavorin::test {
namespace {

constexpr Road kPlainRoad{"WebKitPlain", KxWebViewImplementationType::QtWebKit, "fromJSAsynCall", false};
constexpr Road kRoads[] = {
    kPlainRoad,
    {"WebKitBase64", KxWebViewImplementationType::QtWebKit, "jsAsynCall", true},
    {"Chromium", KxWebViewImplementationType::Cef, "jsAsynCall", true},
};

void check(const BridgeCase &bridgeCase, const Road &road)
{
    SCOPED_TRACE(bridgeCase.name);
    std::optional<BridgePage> other;
    if (bridgeCase.otherScript)
        other.emplace(road).run(QString::fromUtf8(bridgeCase.otherScript));

    BridgePage page(road);
    page.run(QString::fromUtf8(bridgeCase.script));
    page.expectLog(QString::fromUtf8(bridgeCase.log));

    // Checked last, because what reaches the other page may be caused by the main page's script.
    if (other) {
        other->settle();
        other->expectLog(QString::fromUtf8(bridgeCase.otherLog));
    }
}

using Pages = testing::TestWithParam<Road>;

// One process runs them all, since starting an engine costs far more than a case.
TEST_P(Pages, PassAllCases)
{
    BridgeApplication application;
    for (const BridgeCase &bridgeCase : bridgeCases()) {
        check(bridgeCase, GetParam());
        // The application outlives the case, so a login left behind would change what the next
        // case sees.
        application.cloudService()->logout();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, Pages, testing::ValuesIn(kRoads), [](const auto &info) { return info.param.name; });

class Host : public testing::Test
{
protected:
    BridgeApplication application;
};

TEST_F(Host, ListenersOutlastANavigationUntilTheyAreCleared)
{
    BridgePage page(kPlainRoad);
    page.run(R"(call("common.event.addEventListener", {eventName: "e", callbackName: "a"});
                call("common.globalevent.addListener", {eventName: "e", callbackName: "b"});)");
    page.run(R"(call("echo", {value: "again"});)");

    KxJSApiEventHandler *events = page.root()->eventHandler();
    KxJSApiGlobalEventHandler *globalEvents = page.root()->globalEventHandler();
    for (const QString &data : QStringList{"before", "after"}) {
        events->broadcastEventToCurrentWebview("e", data);
        globalEvents->notifyAll("e", data);
        // Settling before the listeners are cleared lets "before" arrive; "after" is then sent
        // with no listeners left, so it must not show in the log.
        page.settle();
        events->clearEvents();
        globalEvents->reset();
    }
    page.expectLog(R"([ok("again"), ["a", "before"], ["b", "before"]])");
}

TEST_F(Host, OnlyAChromiumPageGetsAStandInForItsRoot)
{
    BridgePage chromium(kRoads[2]);
    chromium.run("");
    EXPECT_EQ(chromium.evaluate("Object.keys(external).sort().join()"), "appInfo,jsAsynCall,objectName");
    EXPECT_EQ(chromium.evaluate("external.appInfo.name"), "qpx");

    BridgePage webKit(kPlainRoad);
    webKit.run("");
    // Even when called on a WebKit page, this must leave the real root in place.
    webKit.root()->cefInitialize({});
    EXPECT_EQ(webKit.evaluate("typeof external.fromJSAsynCall"), "function");
}

TEST_F(Host, WithoutACloudServiceNobodyIsLoggedIn)
{
    application.hasCloud = false;
    BridgePage page(kPlainRoad);
    page.run(R"(["login", "logout", "getUserInfoCookie", "checkUserLogin"].forEach(function (name) { call(name); });)");
    page.expectLog(R"([state(false, "")])");
}

TEST_F(Host, OlderRootAnswersAtOnceWithObjects)
{
    BridgePage page(kPlainRoad);
    page.web().setJavaScriptObject("older", new OlderRoot(&page.web(), &page.web()));
    // JSON.stringify drops a member that is undefined, so the fourth call has no method at all.
    // Six calls give five answers, and "returned" comes last only if each answer was made before
    // its call returned.
    page.run(R"js(
        function text(method) { return JSON.stringify({method: method, value: hostile, callback: "log.push"}); }
        ["echo", "nothing", " echo", undefined].forEach(function (name) { older.fromJSAsynCall(text(name)); });
        older.fromJSAsynCall(text("echo").slice(0, -1));
        older.fromJSAsynCallBase64(btoa(unescape(encodeURIComponent(text("echo")))));
        log.push("returned");)js");
    page.expectLog(R"([ok(hostile), {callstatus: "ok"}, unknown,
        {callstatus: "error", errormsg: "input json missing 'method' field"}, ok(hostile), "returned"])");
}

} // namespace
} // namespace tavorin::test
