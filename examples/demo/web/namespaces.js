"use strict";

// Each namespace of the bridge with a few of its methods and their parameters. A namespace is one more entry; a
// parameter that depends on the moment is a function.
const FOLDER = new URLSearchParams(location.search).get("folder") || ".";
const SAMPLE_FILE = FOLDER + "/sample.txt";
const SAMPLE_INI = "demo.ini";
const SHOWN_TEXT = 60;
// The demo's own server, on the loopback interface: the root's and "common.network"'s requests go there.
const SERVER = new URLSearchParams(location.search).get("server") || "http://127.0.0.1:9";
const SERVED_JSON = SERVER + "/bridge/greeting.json";
const TIMEOUT_MS = 5000;
// The methods of "external" itself have no namespace.
const ROOT = "external";
const STORED_KEY = "demo.greeting";
const REPLY_PAGE = new URL("reply.html", location.href).pathname;
const DIALOG_SIZE = { width: 460, height: 300 };

// A page of the demo in another window, which answers the page function `to` through `via`. It learns them, and
// this page's look, from its fragment, which the pay dialog keeps as it is: it adds facts about the client to an
// address without one.
function replyPage(via, to) {
    const fields = { language: location.hash.slice(1), look: document.body.className, via, to };
    return "qrc:" + REPLY_PAGE + "#" + Object.keys(fields).map(name => name + "=" + encodeURIComponent(fields[name])).join("&");
}

const NAMESPACES = {
    "common.account": {
        checkLoginState: {},
        getUserInfo: {},
    },
    "common.event": {
        addEventListener: () => ({ eventName: "demo.ping", callbackName: listener("common.event", "demo.ping") }),
        broadcastEvent: { eventName: "demo.ping", data: JSON.stringify({ greeting: "hello" }) },
        removeEventListener: { eventName: "demo.ping" },
    },
    "common.globalevent": {
        addListener: () => ({ eventName: "demo.all", callbackName: listener("common.globalevent", "demo.all") }),
        notifyAll: { eventName: "demo.all", data: JSON.stringify({ greeting: "to every other page" }) },
        removeListener: { eventName: "demo.all" },
    },
    "common.plugin": {
        getAppInfo: { pluginName: "notes" },
        getPluginInfo: { pluginName: "clock" },
    },
    "common.webview": {
        setClipboardData: { dataArray: [{ type: "text/plain", data: "Copied by a page" }] },
        getClipboardData: {},
        addDragArea: { width: 100, height: 40 },
    },
    "common.qpxoffice": {
        getAppInfo: {},
    },
    "common.crypto": {
        genAesKey: { keylen: 16 },
        aesEncrypt: { data: "A page's secret" },
        getEncryptVersion: {},
    },
    "common.util": {
        support: { api: "common.util.openUrl" },
        getFontFamilies: {},
    },
    "common.network": {
        httpRequest: { type: "get", url: SERVED_JSON, timeout: TIMEOUT_MS },
    },
    "common.payment": {
        openTamloUnifyPayDlg: () => ({ url: replyPage("boardcastCustomMessage", reply("common.payment", "openTamloUnifyPayDlg")),
                                       ...DIALOG_SIZE }),
    },
    "common.report": {
        dataWarehouseSend: { eventName: "demo_bridge", content: [{ attribute: "page", value: "namespaces" }] },
        dataWarehouseSendCountEvent: { eventName: "demo_bridge_press", count: 2 },
    },
    "common.opensdk": {
        call: { url: "opensdk://account/logout" },
    },
    "common.qpxcloud": {},
    "common.file": {
        write: () => ({ path: SAMPLE_FILE, content: btoa("Written by a page at " + new Date().toISOString()) }),
        exist: { filePath: SAMPLE_FILE },
        open: { path: SAMPLE_FILE },
    },
    "common.ini": {
        setValues: { path: SAMPLE_INI, group: "window", keys: { width: 640, dark: true } },
        getValues: { path: SAMPLE_INI, group: "window", keys: ["width", "dark"] },
        listKeys: { path: SAMPLE_INI, group: "window" },
        removeGroups: { path: SAMPLE_INI, groups: ["window"] },
    },
    [ROOT]: {
        getAppInfo: {},
        localStorageSet: () => ({ key: STORED_KEY, val: "Kept at " + new Date().toISOString(), stamp: Date.now() }),
        localStorageGet: { key: STORED_KEY },
        localStorageRemove: { key: STORED_KEY },
        httpGet: () => ({ url: SERVED_JSON, timeout: TIMEOUT_MS, callback: reply(ROOT, "httpGet") }),
        httpPost: () => ({ url: SERVER + "/flow", data: { query: "bridge" }, timeout: TIMEOUT_MS, callback: reply(ROOT, "httpPost") }),
        httpDelete: () => ({ url: SERVED_JSON, timeout: TIMEOUT_MS, callback: reply(ROOT, "httpDelete") }),
        checkNetworkUrl: () => ({ url: SERVED_JSON, timeout: TIMEOUT_MS, callback: reply(ROOT, "checkNetworkUrl") }),
        navigateOnNewWidget: () => ({
            url: replyPage("returnNewWidgetResult", ""),
            transferData: { callbackHost: reply(ROOT, "navigateOnNewWidget") },
            ...DIALOG_SIZE, closeBtn: true,
        }),
        openTamloUnifyPayDlg: () => ({ url: replyPage("boardcastCustomMessage", reply(ROOT, "openTamloUnifyPayDlg")),
                                       ...DIALOG_SIZE, bModal: true, closeBtn: true }),
    },
};

// What the library keeps only as placeholders, which the page names but does not offer: a namespace's methods that
// answer "not implement", or an empty list for a namespace without methods.
const PLACEHOLDERS = {
    "common.qpxoffice": ["openApp", "search"],
    "common.network": ["httpRequestDravo"],
    "common.qpxcloud": [],
};
// What an answer says of a method that does not work.
const UNWORKING = /not implement|doesn't exist/;

const language = texts[location.hash.slice(1)] || texts.en_US;
const answerViews = {};
// The methods that the page offers and that answered that they do not work, for the demo's unattended run.
const unworking = [];

// Long texts, such as Base64, are cut for the view.
function shown(value) {
    const cut = (key, item) => (typeof item === "string" && item.length > SHOWN_TEXT ? item.slice(0, SHOWN_TEXT) + "…" : item);
    return JSON.stringify(value, cut, 1).replace(/\n\s*/g, " ");
}

function show(namespace, line, isAnswer) {
    const view = answerViews[namespace];
    view.textContent = line;
    view.className = isAnswer ? "answered" : "";
}

// A page function that shows the events of `eventName` in the namespace's view.
function listener(namespace, eventName) {
    return bridge.callback(event => show(namespace, "← " + language.event + " " + eventName + " " + shown(event), true));
}

function answered(namespace, method, answer) {
    show(namespace, "← " + method + " " + shown(answer), true);
    if (UNWORKING.test(JSON.stringify(answer))) {
        unworking.push(namespace + "." + method);
        bridge.call("setWebViewProperty", { key: "unworking", value: unworking.join(", ") });
    }
    // For the demo's unattended run.
    bridge.call("setWebViewProperty", { key: "lastAnswer", value: namespace + "." + method });
}

// A page function for the methods that answer another function than the call's own: it gets the Base64 of a text,
// which is JSON for most of them.
function reply(namespace, method) {
    return bridge.callback(text => answered(namespace, method, text), { raw: true });
}

function callMethod(namespace, method, params) {
    const values = typeof params === "function" ? params() : params;
    show(namespace, "→ " + method + " " + shown(values) + "\n" + language.noAnswer, false);
    const name = namespace == ROOT ? method : namespace + "." + method;
    bridge.call(name, values, answer => answered(namespace, method, answer));
}

for (const element of Array.from(document.querySelectorAll("[data-text]")))
    element.textContent = language[element.dataset.text];

for (const [namespace, methods] of Object.entries(NAMESPACES)) {
    const section = document.importNode(document.getElementById("namespace").content, true).querySelector("article");
    section.id = namespace;
    section.querySelector("h2").textContent = namespace;
    answerViews[namespace] = section.querySelector("pre");
    for (const [method, params] of Object.entries(methods)) {
        const button = section.querySelector(".methods").appendChild(document.createElement("button"));
        button.textContent = method;
        button.onclick = () => callMethod(namespace, method, params);
    }
    const placeholders = PLACEHOLDERS[namespace];
    if (placeholders && placeholders.length)
        section.querySelector(".note").textContent = language.placeholders.replace("%1", placeholders.join(", "));
    document.getElementById("namespaces").appendChild(section);
    show(namespace, placeholders && !placeholders.length ? language.reserved : language.pressAMethod, false);
}
bridge.call("setWebViewProperty", { key: "ready", value: true });
