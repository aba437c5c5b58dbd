#pragma once

#include <support/Test.h>
#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>

namespace tavorin::test {

/// A page with a bare root object as "external". Its script has:
///
///     call(method, params)  calls "common.<method>"; the answer goes into `answers`
///     listen(prefix, names) listens to "<prefix><name>"; each event goes into `events` as {name, data}
class CallingPage : public TestPage
{
public:
    CallingPage()
        : root(new KxWebViewAsynJSObject(&web(), &web()))
    {
        web().setJavaScriptObject("external", root);
    }

    /// Shows a document whose first script is `script`.
    bool open(const QString &script)
    {
        return show(R"(<script>
            var answers = [], events = [];
            function onAnswer(text) { answers.push(JSON.parse(text)); }
            function call(method, params) {
                external.fromJSAsynCall(
                    JSON.stringify({method: 'common.' + method, params: params, callback: 'onAnswer'}));
            }
            function listen(prefix, names) {
                names.forEach(function (name) {
                    window['on_' + name] = function (text) { events.push({name: name, data: JSON.parse(text)}); };
                    call('event.removeEventListener', {eventName: prefix + name});
                    call('event.addEventListener', {eventName: prefix + name, callbackName: 'on_' + name});
                });
            })" + script
                    + "</script>");
    }

    /// Runs `script` and gives the answers to its calls, as a JSON array.
    QString answersTo(const QString &script)
    {
        settle();
        evaluate(script);
        return settle();
    }

    KxWebViewAsynJSObject *const root;

private:
    /// Calls are served in their order, so all earlier ones have been when one more is answered.
    QString settle()
    {
        evaluate("var settled = false; function onSettled() { settled = true; }"
                 "external.fromJSAsynCall(JSON.stringify("
                 "{method: 'common.event.removeEventListener', params: {eventName: '-'}, callback: 'onSettled'}))");
        EXPECT_TRUE(waitFor("settled"));
        return evaluate("JSON.stringify(answers.splice(0))").toString();
    }
};

} // namespace tavorin::test
