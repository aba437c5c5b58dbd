"use strict";

// Each namespace of the bridge with a few of its methods and their parameters. A namespace is one more entry; a
// parameter that depends on the moment is a function.
const FOLDER = new URLSearchParams(location.search).get("folder") || ".";
const SAMPLE_FILE = FOLDER + "/sample.txt";
const SAMPLE_INI = "demo.ini";
const SHOWN_TEXT = 60;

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
        search: {},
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
};

const language = texts[location.hash.slice(1)] || texts.en_US;
const answerViews = {};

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

function callMethod(namespace, method, params) {
    const values = typeof params === "function" ? params() : params;
    show(namespace, "→ " + method + " " + shown(values) + "\n" + language.noAnswer, false);
    bridge.call(namespace + "." + method, values, answer => {
        show(namespace, "← " + method + " " + shown(answer), true);
        // For the demo's unattended run.
        bridge.call("setWebViewProperty", { key: "lastAnswer", value: namespace + "." + method });
    });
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
    document.getElementById("namespaces").appendChild(section);
    show(namespace, language.pressAMethod, false);
}
bridge.call("setWebViewProperty", { key: "ready", value: true });
