"use strict";

// The page's side of the bridge. The host publishes its root object as "external", whose jsAsynCall() both engines
// offer. A call names a method and the global function that gets the answer; both directions carry JSON in Base64.
const bridge = (function () {
    const encode = value => btoa(unescape(encodeURIComponent(JSON.stringify(value))));
    const decodeText = text => decodeURIComponent(escape(atob(text)));
    const decode = text => JSON.parse(decodeText(text));
    // What some methods answer is text that need not be JSON.
    const decodeRaw = text => {
        try {
            return decode(text);
        } catch (error) {
            return decodeText(text);
        }
    };
    let callbackCount = 0;

    function publish(handler, { raw = false } = {}) {
        const name = "bridgeCallback" + ++callbackCount;
        window[name] = text => handler(raw ? decodeRaw(text) : decode(text));
        return name;
    }

    function call(method, params, onResult) {
        external.jsAsynCall(encode({ method, params, callback: onResult ? publish(onResult) : "" }));
    }

    function listen(eventName, onEvent) {
        call("common.event.addEventListener", { eventName, callbackName: publish(event => onEvent(event.result)) });
    }

    // `handler` as a page function that the host may call with an answer or an event; answers its name. With "raw",
    // an answer that is no JSON reaches it as text.
    return { call, listen, callback: publish };
})();
