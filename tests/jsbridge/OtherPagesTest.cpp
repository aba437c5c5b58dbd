// The root object's methods that open other pages, and the registry through which pages message each other.

#include "BridgeHost.h"
#include "BridgePage.h"

#include <support/FakeOpener.h>
#include <support/LogCapture.h>
#include <support/Sandbox.h>
#include <support/Test.h>
#include <support/TestFiles.h>

#include <tavorin/jsbridge/KxCommonJsApiHelper.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QUrl>

#include <array>
#include <functional>
#include <optional>

namespace tavorin::test {
namespace {

constexpr Road kRoad{"WebKitPlain", KxWebViewImplementationType::QtWebKit, "fromJSAsynCall", false};

/// What a page hands back to its opener: `back` keeps the text, `answer` parses it.
constexpr char kOpenerFunctions[] = R"js(
    function back(text) { log.push(["back", fromBase64(text)]); }
    function answer(text) { log.push(JSON.parse(fromBase64(text))); })js";

/// A page for a dialog, whose first script is `script`. There `call` hands each result back to the opener's `answer`.
QString dialogPage(const QString &name, const QString &script)
{
    // `call` passes each answer to handBack, which sends it on to the opener unread. The opener's
    // log thus shows what the dialog's own calls were answered, although the test never looks into
    // the dialog's page.
    const QString html = R"html(<meta charset="utf-8"><script>
        var log = [];
        function call(method, params) {
            external.fromJSAsynCall(JSON.stringify({method: method, params: params, callback: "handBack"}));
        }
        function handBack(text) {
            call("returnNewWidgetResult", {callbackHost: "answer", callbackHostArgs: text});
        }
        )html"
        + script + "</script>";
    // Written to disk and returned as a file URL, because the dialog loads its page by address and
    // cannot be given the script directly.
    return QUrl::fromLocalFile(writeFile(scratchPath(name), html.toUtf8())).toString();
}

// The tests hold no pointer to a dialog that a script has opened, so it is looked up among the
// application's top-level widgets. Returns null when there is none, and the first one found if
// there are several.
KxCommonWebDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<KxCommonWebDialog *>(widget))
            return dialog;
    }
    return nullptr;
}

class OtherPages : public testing::Test
{
protected:
    // Deleting a dialog takes it off the list of top-level widgets, so the loop ends. Google Test
    // runs TearDown before the fixture's members are destroyed, so the dialogs go while the
    // application still exists.
    void TearDown() override
    {
        while (KxCommonWebDialog *dialog = openDialog())
            delete dialog;
    }

    BridgeApplication application;
};

TEST_F(OtherPages, DialogHandsResultsBackToPlainFunctionNamesOnly)
{
    // The text would end a quoted script string early, holds a marker that QString::arg would fill
    // in, and has letters beyond Latin-1, so careless quoting on the way to the opener would
    // change it or run it. Of the six names only the last is a plain function name; any other that
    // got through would add an entry to the opener's log.
    const QString url = dialogPage("dialog.html", R"js(
        var text = "');log.push('out');(' %2 中文";
        try { external.returnNewWidgetResult("log.push('emitted')//", text); } catch (error) { }
        ["back;log.push('out')", "back('x')", " back", "", "log['push']", "back"].forEach(function (name) {
            call("returnNewWidgetResult", {callbackHost: name, callbackHostArgs: text});
        });)js");
    BridgePage opener(kRoad);
    // `arg` applies to the second string only, before the two are joined, so the opener's
    // functions are never searched for markers.
    opener.run(kOpenerFunctions
               + QString(R"js(
        call("navigateOnNewWidget", {url: %1, width: 320, height: 200, closeBtn: true, transferData: {from: "opener"}});
        )js")
                     .arg(scriptLiteral(url)));

    // The dialog and its page load while events are processed, so the log has to be waited for and
    // cannot be read right after the script.
    ASSERT_TRUE(opener.waitFor("log.length > 0"));
    opener.expectLog(R"js([["back", "');log.push('out');(' %2 中文"]])js");
    const KxCommonWebDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), KLiteStyle::dpiScaledSize(320, 200));
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_ShowModal));
    EXPECT_TRUE(dialog->findChild<QAbstractButton *>());
    // Each member of transferData is expected as a property of the dialog's web view container,
    // where the host can read it.
    EXPECT_EQ(dialog->webViewContainer()->property("from"), "opener");
}

TEST_F(OtherPages, DialogOfADistrustedPageIsDistrustedFromItsFirstScript)
{
    // The dialog's very first script makes these calls, so the lower level has to be in force
    // before the page runs. Setting it once loading is finished would be too late.
    const QString url = dialogPage("dialog.html", R"js(
        call("getUserInfoCookie");
        call("common.globalevent.addListener", {eventName: "e", callbackName: "log.push"});
        call("common.account.checkLoginState");)js");
    BridgePage opener(kRoad);
    opener.run(kOpenerFunctions
               + QString(R"js(
        call("distrust");
        call("login");
        call("navigateOnNewWidget", {url: %1});)js")
                     .arg(scriptLiteral(url)));

    // Two entries come from the opener's own login and three are the dialog's answers, in the
    // order of its calls.
    ASSERT_TRUE(opener.waitFor("log.length == 5"));
    // The session key, "qpxsid", is for trusted pages only.
    opener.expectLog(R"js([["userInfoChanged"], state(true, ""),
        {callstatus: "error", errormsg: "permission denied."}, {callstatus: "ok", error: "lackSecurityPrivilege"},
        {callstatus: "ok", isLogined: true, userId: "42", userName: ""}])js");
    ASSERT_TRUE(openDialog());
    EXPECT_EQ(openDialog()->jsObject()->getSecurityLevel(), KxWebViewSecurityLevel{1});
}

TEST_F(OtherPages, PayDialogOfADistrustedPageIsDistrustedAndHandsBackToPlainNames)
{
    // Either engine may show it: both take Base64 calls.
    const QString url = dialogPage("pay.html", R"js(
        function none() { }
        function send(method, params) {
            external.jsAsynCall(btoa(JSON.stringify({method: method, params: params, callback: "none"})));
        }
        send("boardcastCustomMessage", {msgProc: "back", msgProcArgs: "paid %2"});
        send("returnNewWidgetResult", {callbackHost: "log.push('out');back", callbackHostArgs: "x"});
        send("returnNewWidgetResult", {callbackHost: "back", callbackHostArgs: "twice"});)js");
    // The opener gives up its own level before it opens the dialog, and the dialog has to inherit
    // that.
    BridgePage opener(kRoad);
    opener.run(kOpenerFunctions
               + QString(R"js(
        call("distrust");
        call("openTamloUnifyPayDlg", {url: %1});)js")
                     .arg(scriptLiteral(url)));

    ASSERT_TRUE(opener.waitFor("log.length == 3"));
    // The dialog's own relay comes first, then the opener's connection to the result.
    opener.expectLog(R"js([["back", "paid %2"], ["back", "twice"], ["back", "twice"]])js");
    const KxCommonWebDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->jsObject()->getSecurityLevel(), KxWebViewSecurityLevel{1});
    // The script asks for no size, so this is the dialog's default, scaled for the screen.
    EXPECT_EQ(dialog->size(), KLiteStyle::dpiScaledSize(780, 500));
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_ShowModal));
    const auto *closeButton = dialog->findChild<QAbstractButton *>();
    // Either there is no close button or it is hidden. isVisibleTo asks whether the button would
    // show along with its dialog, so the result does not depend on the dialog being on screen.
    EXPECT_TRUE(!closeButton || !closeButton->isVisibleTo(dialog));
}

TEST_F(OtherPages, OpenOutsideThroughTheDesktopOpenerOrTheHost)
{
    const FakeOpener opener;
    // The space, the ampersand and $(id) would be split or expanded by a shell. The opener must
    // receive the address as one unchanged argument.
    const QString address = "https://example.test/a b?q=1&r=$(id)";
    const auto script = QString(R"js(
        call("navigateOnNewWindow", {url: %1, heliobrowser: false});
        call("navigateOnNewWindow", {url: "https://example.test/helio", heliobrowser: true});
        call("navigateOnNewWindow", {url: "--help"});
        call("navigateOnNewWindow");
        call("dravoOpenVipAutoLoginUrl", {url: "https://example.test/vip"});
        call("dravoOpenVipAutoLoginUrl");)js")
                            .arg(scriptLiteral(address));

    BridgePage page(kRoad);
    // Starts after the page has been built, so the messages counted below come from the two runs
    // of the script.
    const LogCapture log;
    page.run(script);
    // The second run has no cloud client, so the VIP address goes to the desktop opener. Together
    // with the plain address of both runs, this makes the three calls awaited below.
    application.hasCloud = false;
    page.run(script);

    page.expectLog(R"js([["openHelioBrowser", "https://example.test/helio"]])js");
    // A call with a callback always has arguments: the call itself.
    EXPECT_EQ(application.cloud.autoLoginUrls, QStringList({"https://example.test/vip", ""}));
    // The opener's calls turn up some time after the script has run and in no fixed order, hence
    // the wait and the unordered comparison.
    ASSERT_TRUE(waitFor([&] { return opener.calls().size() == 3; }));
    EXPECT_THAT(opener.calls(),
                testing::UnorderedElementsAre(QStringList{address}, QStringList{address},
                                              QStringList{"https://example.test/vip"}));
    // The page hears nothing of what was refused ("--help" and no address, twice each, and the call without a cloud
    // client and without an address): only the log tells.
    EXPECT_EQ(log.messages().filter("navigateOnNewWindow opened nothing").size(), 5) << log.text();
    // Addresses may carry private data in their query, so the log may say that nothing was opened
    // but not which address was meant.
    EXPECT_FALSE(log.text().find("example.test") != std::string::npos) << log.text();
}

/// A host's list of its root objects.
class Pages : public KxCommonJsApiHelper
{
};

TEST(JsApiHelper, ListsEachRootObjectOnce)
{
    BridgeApplication application;
    BridgePage first(kRoad);
    BridgePage second(kRoad);
    Pages pages;
    // Adds a repeated object and a null. The repeat is ignored but the null takes up a place,
    // which gives three entries: first, second, null. The cast gives the braced list a single
    // element type, as the loop requires.
    for (KxCommonJsApi *api : {first.root(), second.root(), first.root(), static_cast<KxCommonJsApi *>(nullptr)})
        pages.addApi(api);
    // A copy has a list of its own: the removals that follow must not reach it.
    const Pages copy = pages;
    pages.removeApi(first.root());
    // Removing an object that is no longer listed does nothing.
    pages.removeApi(first.root());

    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.item(0), second.root());
    // This null is the entry that was added, while the two below stand for positions outside the
    // list. A caller cannot tell them apart by the result and has to go by count().
    EXPECT_EQ(pages.item(1), nullptr);
    EXPECT_EQ(pages.item(-1), nullptr);
    EXPECT_EQ(pages.item(2), nullptr);
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.item(0), first.root());
}

TEST(JsApiHelper, BroadcastReachesEveryPageButTheSender)
{
    BridgeApplication application;
    std::array<std::optional<BridgePage>, 3> pages;
    Pages registry;
    // A null entry ahead of the pages: the broadcast has to step over it and still reach the rest.
    registry.addApi(nullptr);
    for (std::optional<BridgePage> &page : pages) {
        page.emplace(kRoad).run(R"js(
            function message(text) { log.push(fromBase64(text)); }
            var app = {on: [null, null, message]};)js");
        registry.addApi(page->root());
    }

    // The first four are delivered: an object as compact JSON with its names sorted, a text as it
    // is, -12 as "-12", and an array as an empty text. The second also shows that the fields may
    // sit inside "params" and that a path such as app.on[2] is a valid target. The next two are
    // refused because their target is more than a path, and the last two name none.
    const char *const messages[] = {
        R"json({"msgProc": "message", "msgProcArgs": {"b": [1, "%2"], "a": "x y"}})json",
        R"json({"params": {"msgProc": "app.on[2]", "msgProcArgs": "');log.push('out');('"}})json",
        R"json({"msgProc": "message", "msgProcArgs": -12})json",
        R"json({"msgProc": "message", "msgProcArgs": [1]})json",
        R"json({"msgProc": "message;log.push('out')", "msgProcArgs": "x"})json",
        R"json({"msgProc": "message()", "msgProcArgs": "x"})json",
        R"json({"params": {}})json",
        "{}",
    };
    for (const char *message : messages) {
        KxWebViewJSContext context;
        ASSERT_TRUE(context.parse(QString::fromUtf8(message)));
        // The middle page is the sender, so pages on both sides of it in the list have to be
        // reached.
        registry.boardcastCustomMessage(pages[1]->root(), context);
    }

    for (std::optional<BridgePage> &page : pages)
        page->settle();
    pages[1]->expectLog("[]");
    const QString received = R"js([JSON.stringify({a: "x y", b: [1, "%2"]}), "');log.push('out');('", "-12", ""])js";
    pages[0]->expectLog(received);
    pages[2]->expectLog(received);
}

/// A root object without a page that notes what its page would be called with, and then runs `whenCalled`: a page
/// that shows an alert lets the user close other windows while it is called.
class Receiver : public KxCommonJsApi
{
public:
    Receiver()
        : KxCommonJsApi(nullptr)
    {
    }

    QWidget *newWidgetParent() override { return nullptr; }
    KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }
    void callbackToJS(const QString &callback, const QString &text, bool) override
    {
        // Noted before whenCalled runs, so the call is on record even if the callback changes the
        // list of root objects.
        calls.append(callback + u'(' + text + u')');
        if (whenCalled)
            whenCalled();
    }

    QStringList calls;
    std::function<void()> whenCalled;
};

TEST(JsApiHelper, BroadcastPassesOverAPageClosedWhileAnotherIsCalled)
{
    BridgeApplication application;
    Receiver sender;
    Receiver first;
    auto *closed = new Receiver;
    Pages registry;
    // The order matters: `first` is called before `closed`, so `closed` disappears while the
    // broadcast is still on its way to it. The other way round, it would already have been served.
    for (Receiver *api : {&sender, &first, closed})
        registry.addApi(api);
    // As a host does, it takes the object off the list before deleting it.
    first.whenCalled = [&] {
        registry.removeApi(closed);
        delete closed;
    };

    KxWebViewJSContext context;
    ASSERT_TRUE(context.parse(R"({"msgProc": "message", "msgProcArgs": "x"})"));
    registry.boardcastCustomMessage(&sender, context);

    // The broadcast has to notice that the next object has left the list; calling it from a list
    // taken at the start would use a deleted object.
    EXPECT_EQ(first.calls, QStringList{"message(x)"});
    EXPECT_TRUE(sender.calls.isEmpty());
    EXPECT_EQ(registry.count(), 2);
}

} // namespace
} // namespace tavorin::test
