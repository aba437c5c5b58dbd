"use strict";

const APP_IDS = ["notes", "clock", "atlas"];
const TRAFFIC_LINES = 8;

const language = texts[location.hash.slice(1)] || texts.en_US;
const cards = [];

function showTraffic(direction, name, data) {
    const list = document.getElementById("traffic");
    const line = list.appendChild(document.createElement("li"));
    line.appendChild(document.createElement("b")).textContent = direction + " " + name;
    line.appendChild(document.createTextNode(JSON.stringify(data)));
    if (list.children.length > TRAFFIC_LINES)
        list.firstChild.remove();
}

function callForApp(method, id, onResult) {
    const params = { pluginName: id };
    showTraffic("→", method, params);
    bridge.call(method, params, onResult);
}

class Card {
    constructor(id, info) {
        this.id = id;
        this.info = info;
        this.element = document.importNode(document.getElementById("card").content, true).querySelector("article");
        this.element.id = id;
        this.part("img").src = id + ".svg";
        this.part(".name").textContent = info.name;
        this.part(".version").textContent = info.version;
        this.part("button").onclick = () => this.activate();
        this.setState(info.pluginExist ? "installed" : "available");
        document.getElementById("apps").appendChild(this.element);
    }

    part(selector) {
        return this.element.querySelector(selector);
    }

    setState(state) {
        this.element.className = state;
        this.part(".description").textContent = state === "failed" ? language.failure : this.info.description;
        this.part("button").textContent = language[state];
        this.part("button").disabled = state === "installing";
        // For the demo's unattended run.
        bridge.call("setWebViewProperty", { key: this.id, value: state });
    }

    setProgress(fraction) {
        this.progress = fraction;
        this.part(".bar").style.width = 100 * fraction + "%";
    }

    activate() {
        if (this.element.className === "installed") {
            callForApp("common.plugin.run", this.id);
            return;
        }
        // Not on the start event: an installation that fails at once reports its end first.
        this.setProgress(0);
        this.setState("installing");
        callForApp("common.plugin.install", this.id, () => this.setState("failed"));
    }
}

function listenToInstallations(step, update) {
    const eventName = "event.plugin.install." + step;
    bridge.listen(eventName, event => {
        showTraffic("←", eventName, event);
        cards.filter(card => card.info.name === event.name).forEach(card => update(card, event));
    });
}

// The host calls it when the user cancels an installation outside the page.
function installationCanceled(id) {
    cards
        .filter(card => card.id === id && card.element.className === "installing")
        .forEach(card => card.setState("available"));
}

for (const element of Array.from(document.querySelectorAll("[data-text]")))
    element.textContent = language[element.dataset.text];

listenToInstallations("start", () => {});
// The fraction steps back between a dependency and the app itself; the bar does not.
listenToInstallations("progress", (card, event) => card.setProgress(Math.max(card.progress, event.progress)));
listenToInstallations("end", card => card.setState("installed"));
listenToInstallations("error", card => card.setState("failed"));

APP_IDS.forEach(id => callForApp("common.plugin.getAppInfo", id, info => cards.push(new Card(id, info))));
