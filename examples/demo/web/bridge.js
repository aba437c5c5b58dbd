"use strict";

// The page's side of the bridge. The host publishes its root object as "external", whose jsAsynCall() both engines
// offer. A call names a method and the global function that gets the answer; both directions carry JSON in Base64.
const bridge = (function () {
    const encode = value => btoa(unescape(encodeURIComponent(JSON.stringify(value))));
    const decode = text => JSON.parse(decodeURIComponent(escape(atob(text))));
    let callbackCount = 0;

    function publish(handler) {
        const name = "bridgeCallback" + ++callbackCount;
        window[name] = text => handler(decode(text));
        return name;
    }

    function call(method, params, onResult) {
        external.jsAsynCall(encode({ method, params, callback: onResult ? publish(onResult) : "" }));
    }

    function listen(eventName, onEvent) {
        call("common.event.addEventListener", { eventName, callbackName: publish(event => onEvent(event.result)) });
    }

    // `handler` as a page function that the host may call with an answer or an event; answers its name.
    return { call, listen, callback: publish };
})();
