#include "BridgeCases.h"

namespace tavorin::test {
namespace {

const BridgeCase kCases[] = {
    // The dispatch

    {
        .name = "ValuesArriveExactly",
        .script = R"js(
            call("echo", {value: hostile});
            call(" echo\n", {value: [3000000000, -9007199254740991, 0.1, true, {"键": [null]}]});)js",
        .log = R"js([ok(hostile), ok([3000000000, -9007199254740991, 0.1, true, {"键": [""]}])])js",
    },
    {
        .name = "AnswersComeWhenTheWorkEnds",
        .script = R"js(
            call("echoLater", {value: 1});
            call("echo", {value: 2});
            call("acknowledge");
            call("localStorageRemove", {key: "a bare ok is silent"});
            send('{"method": "echo", "value": "no callback"}');)js",
        .log = R"js([ok(2), {callstatus: "ok"}, ok(1)])js",
    },
    {
        .name = "BadInputGetsNoAnswer",
        .script = R"js(
            var deep = new Array(2000).join("[") + new Array(2000).join("]");
            send('{"callback": "onResult", "method": "echo", "value": ');
            send('{"callback": "onResult", "method": "echo", "value": ' + deep + '}');
            ["", "7", '"echo"', '["method", "echo"]', "null"].forEach(send);
            [undefined, " ", {}].forEach(function (method) { call(method); });)js",
        .log = "[]",
    },
    {
        .name = "OnlyPageSlotsAreMethods",
        .script = R"js(
            var names = ["nothing", ".echo", "echo.", "common.event.", "common.event", "common.nothing.echo",
                "common.event.echo", "common.event.x.broadcastEvent", "common.globalevent.onNotify", "deleteLater",
                "deleteLater()\0", "userInfoChanged", "getBrowserInfo", "回声", new Array(1e5).join("a.")];
            names.forEach(function (name) { call(name); });)js",
        .log = "names.map(function () { return unknown; })",
    },
    {
        .name = "SlotsCannotBeCalledWithoutAContext",
        .script = R"js(
            [null, {}, 1, "x"].forEach(function (context) {
                try { external.getUserInfoCookie(context); log.push("called"); } catch (error) { }
            });)js",
        .log = "[]",
    },
    {
        .name = "NamespacesWarnOfMissingParams",
        .script =
            R"js(send('{"method": "common.event.removeEventListener", "eventName": "e", "callback": "onResult"}');)js",
        .log = R"js([{callstatus: "ok", removedCount: 0}, ["alert", 'Call method common.event.removeEventListener '
            + 'warning.Please put parameters into the "params" object.']])js",
    },
    {
        .name = "RootMayEndDuringACall",
        .script = R"js(
            call("common.globalevent.addListener", {eventName: "e", callbackName: "a"});
            call("common.globalevent.notifyAll", {eventName: "e", data: "queued"});
            call("vanish", {value: 1});
            call("echo", {value: 2});)js",
        .log = "[]",
        .otherScript = R"js(
            function again() { call("common.globalevent.notifyAll", {eventName: "e", data: "x"}); again = a; }
            call("common.globalevent.addListener", {eventName: "e", callbackName: "again"});)js",
        .otherLog = R"js([["a", "x"]])js",
    },
    {
        .name = "FramesHaveNoBridge",
        .script = R"js(
            window.onmessage = function (message) { log.push(message.data); };
            document.write("<iframe sandbox='allow-scripts' srcdoc='<script>var found = [];"
                + "try { found.push(window.external.jsAsynCall); } catch (error) { }"
                + "try { found.push(parent.external.jsAsynCall); } catch (error) { }"
                + "parent.postMessage(found.filter(Boolean).length, `*`)<\/script>'></iframe>");)js",
        .log = "[0]",
    },

    // Events

    {
        .name = "EventsReachTheirOwnViewNewestFirst",
        .script = R"js(
            ["a", "b", "", "b"].forEach(function (name) {
                call("common.event.addEventListener", {eventName: "e", callbackName: name});
            });
            call("common.event.broadcastEvent", {eventName: "e", data: hostile});
            call("common.event.broadcastEvent", {eventName: "E", data: "another event"});
            call("common.event.removeEventListener", {eventName: "e", callbackName: "a"});
            call("common.event.broadcastEvent", {eventName: "e", data: "too late"});)js",
        .log = R"js([["b", hostile], ["b", hostile], ["a", hostile], {callstatus: "ok", removedCount: 4}])js",
        .otherScript = R"js(call("common.event.addEventListener", {eventName: "e", callbackName: "a"});)js",
        .otherLog = "[]",
    },
    {
        .name = "GlobalEventsReachAllViewsLater",
        .script = R"js(
            call("common.globalevent.addListener", {eventName: "e", callbackName: "a"});
            call("common.globalevent.addListener", {eventName: "e", callbackName: "b"});
            call("common.globalevent.notifyAll", {eventName: "e", data: hostile});
            call("echo", {value: "first"});)js",
        .log = R"js([ok("first"), ["b", hostile], ["a", hostile]])js",
        .otherScript = R"js(call("common.globalevent.addListener", {eventName: "e", callbackName: "a"});)js",
        .otherLog = R"js([["a", hostile]])js",
    },
    {
        .name = "GlobalListenersAreRemovedByNameOrAll",
        .script = R"js(
            ["one", "all"].forEach(function (event) {
                call("common.globalevent.addListener", {eventName: event, callbackName: "a"});
                call("common.globalevent.addListener", {eventName: event, callbackName: "b"});
                call("common.globalevent.removeListener", {eventName: event, callbackName: "A"});
                call("common.globalevent.removeListener", {eventName: event, callbackName: event == "one" ? "b" : ""});
                call("common.globalevent.notifyAll", {eventName: event, data: event});
            });)js",
        .log = R"js([["a", "one"]])js",
    },

    // HTTP requests

    {
        .name = "NetworkRefusesWhatItMustNotSend",
        .script = R"js(
            call("common.network.httpRequest", {type: "get", url: "file:///etc/hostname"});
            call("common.network.httpRequest", {type: "put", url: "http://127.0.0.1:1/", header: {"X-A": "a\r\nX-B: b"}});
            call("common.network.httpRequest", {type: "get", url: ""});
            call("common.network.httpRequest", {type: "GET", url: "http://127.0.0.1:1/"});
            call("common.network.httpRequestDravo", {a: 1});)js",
        .log = R"js([{callstatus: "error", data: "", errormsg: "NETWORK_ERROR", statuscode: 0},
            {callstatus: "error", errormsg: "INVALID_PARAM_VALUE"}, {callstatus: "error", errormsg: "INVALID_PARAM_VALUE"},
            {callstatus: "error", errormsg: "INVALID_PARAM_VALUE"}, {callstatus: "not implement"}])js",
    },

    // Security levels

    {
        .name = "DistrustedPageHasNoGlobalEvents",
        .script = R"js(
            var refused = {callstatus: "ok", error: "lackSecurityPrivilege"};
            call("common.globalevent.addListener", {eventName: "e", callbackName: "a"});
            call("common.globalevent.notifyAll", {eventName: "e", data: "trusted"});
            call("distrust");
            ["addListener", "removeListener", "notifyAll"].forEach(function (method) {
                call("common.globalevent." + method, {eventName: "e", callbackName: "b", data: "distrusted"});
            });)js",
        .log = "[refused, refused, refused]",
        .otherScript = R"js(call("common.globalevent.addListener", {eventName: "e", callbackName: "a"});)js",
        .otherLog = R"js([["a", "trusted"]])js",
    },
    {
        .name = "DistrustedPageGetsNoKeyOrCookie",
        .script = R"js(call("distrust"); call("login"); call("checkUserLogin"); call("getUserInfoCookie");)js",
        .log = R"js([["userInfoChanged"], state(true, ""), state(true, ""),
            {callstatus: "error", errormsg: "permission denied."}])js",
        .otherScript = "",
        .otherLog = R"js([["userInfoChanged"], state(true, "secret")])js",
    },
    {
        .name = "DistrustedPageGetsNoCrypto",
        .script = R"js(
            var refused = {callstatus: "ok", error: "lackSecurityPrivilege"};
            call("common.crypto.getEncryptVersion");
            call("distrust");
            ["getEncryptVersion", "genAesKey", "aesEncrypt", "aesDecrypt", "rsaPubEncrypt"].forEach(function (method) {
                call("common.crypto." + method, {keylen: 16, data: "x"});
            });)js",
        .log = R"js([{callstatus: "ok", encrypt_version: "1.0"}, refused, refused, refused, refused, refused])js",
    },

    {
        .name = "UtilAnswersAndItsFirstEvent",
        .script = R"js(
            call("common.util.support", {api: "common.util.heartbeat"});
            call("common.util.support", {api: "common.util.onHeartbeatTimeout"});
            call("common.event.addEventListener", {eventName: "event.download.start", callbackName: "a"});
            call("common.util.download", {url: ""});
            call("common.util.createWebWidget", {startupurl: "x"});)js",
        .log = R"js([{callstatus: "ok", result: true}, {callstatus: "ok", result: false}, ["a", "{'id': '' }"],
            {callstatus: "ok", id: ""}, {callstatus: "error", message: "can not find widget factory"}])js",
    },

    // The root's own methods

    {
        .name = "Account",
        .script = R"js(
            call("checkUserLogin");
            call("login", {loginSrc: "a", bizSrc: "%2", qrcode: ""});
            call("getUserInfoCookie");
            send('{"method": "login"}');
            call("getUserInfoCookie");
            call("logout");)js",
        .log = R"js([state(false, ""),
            ["userInfoChanged"], state(true, "secret"), ok("from a|bizSrc:%2|bizSrcDetail:-|qrcode:|from:-"),
            ["userInfoChanged"], state(true, "secret"), ok("from "),
            ["userInfoChanged"], state(false, "")])js",
    },
    {
        .name = "Window",
        .script = R"js(
            call("dragWidget"); call("reload"); call("closeWindow");
            call("setDragArea", {left: 1, width: "30", height: 40});
            call("setDragArea", {left: 2147483647, width: 2147483647});
            send('{"method": "setWindowSize", "width": 800, "height": 600}');
            send('{"method": "setWindowSize"}');
            call("setWebViewProperty", {key: "状态", value: {count: 3}});
            call("getWebViewProperty", {key: "状态"});
            call("getWebViewProperty", {key: "unset"});)js",
        .log = R"js([["dragWidget"], ["reload"], ["closeWindow"], [1, 0, 30, 40], [16777215, 0, 16777215, 0],
            [800, 600], ok({count: 3}), ok(null)])js",
    },
    {
        .name = "Store",
        .script = R"js(
            call("hasLocalStorage");
            call("localStorageSet", {key: "k'", val: ""});
            call("localStorageGet", {key: "k'"});
            call("localStorageRemove", {key: "k'"});
            call("localStorageGet", {key: "k'"});
            call("localStorageGet", {key: ""});)js",
        .log = R"js([ok(true), ok({key: "k'", value: "新 %1", stamp: "2"}), ok(null)])js",
        .otherScript = R"js(
            call("localStorageSet", {key: "k'", val: "old", stamp: 1});
            call("localStorageSet", {key: "k'", val: "新 %1", stamp: 2});)js",
        .otherLog = "[]",
    },
    {
        .name = "Facts",
        .script = R"js(
            call("getAppInfo"); call("getDevVersion");
            call("getC64CodecEncodeData", {data: "A"}); call("getC64CodecEncodeData");
            log.push(Object.keys(external.appInfo).sort().join(), external.appInfo.name);)js",
        .log = R"js(["channelid,dist,guid,hdid,name,uuid,version", "qpx", ok(external.appInfo), ok(1),
            ok({callstatus: "ok", value: "11"}), ok({callstatus: "error"})])js",
    },
    {
        .name = "OtherPages",
        .script = R"js(
            call("navigateOnNewWindow", {url: hostile, heliobrowser: true});
            ["navigateOnNewWindow", "navigateOnNewWidget", "returnNewWidgetResult", "openTamloUnifyPayDlg"].forEach(
                function (method) { send(JSON.stringify({method: method})); });)js",
        .log = R"js([["openHelioBrowser", hostile]])js",
    },
};

} // namespace

std::span<const BridgeCase> bridgeCases()
{
    return kCases;
}

} // namespace tavorin::test
