// What needs no page.

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/CallText_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>

#include <QImage>

namespace tavorin::test {
namespace {

/// A root that keeps the texts that it would send to its page, each after its callback's name.
class Recorder : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    // With neither a view nor a parent, calls can be dispatched without starting an engine.
    Recorder()
        : KxWebViewAsynJSObject(nullptr, nullptr)
    {
    }

    // Takes the place of the step that would run script in a page, so a test sees the exact
    // callback name, text and encoding flag.
    void callbackToJS(const QString &callback, const QString &text, bool isBase64) override
    {
        answers.append(callback + u' ' + text);
        inBase64.append(isBase64);
    }

    QStringList answers;
    // Runs parallel to `answers`: entry i tells whether answer i was to be sent as Base64.
    QVector<bool> inBase64;

public Q_SLOTS:
    /// Answers what a handler reads of the call, with the type of each value, and the values as they are written back.
    /// Without "params", also what the top level holds.
    void echo(KxWebViewJSContext &context)
    {
        // The map comes out empty when "params" is absent or is not an object, for example [1] or
        // a string holding JSON. That is what adds "top" and "value" to the answer below.
        const QVariantMap params = parseContextArgs(context);
        context.result["params"] = describe(params).toStdString();
        context.result["json"] = ConvertJsonHelper::variantMapToJson(params);
        if (params.isEmpty()) {
            context.result["top"] = describe(context.convertToMap()).toStdString();
            context.result["value"] = context.getJsonValue("value").toStdString();
        }
    }
    void nothing(KxWebViewJSContext &) { }
    // Leaves its arguments alone, so the nesting cases test the reading of a call and not the
    // writing of a deeply nested answer.
    void done(KxWebViewJSContext &context) { context.result["done"] = true; }

private:
    // Spells out a value with its type, recursing into maps and lists, so that 1 and 1.0 or null
    // and "" can be told apart. {"a": [1, "x"]} becomes {a=[qlonglong(1),QString(x)]}. QVariantMap
    // iterates in key order, so the text does not depend on the order in the call.
    static QString describe(const QVariant &value)
    {
        QStringList parts;
        if (value.userType() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            for (auto entry = map.begin(); entry != map.end(); ++entry)
                parts.append(entry.key() + u'=' + describe(*entry));
            return u'{' + parts.join(u',') + u'}';
        }
        if (value.userType() == QMetaType::QVariantList) {
            for (const QVariant &element : value.toList())
                parts.append(describe(element));
            return u'[' + parts.join(u',') + u']';
        }
        // An invalid QVariant has no type name and an empty text, so it comes out as "()". A
        // top-level null shows up that way in the NullParams case, whereas a null inside "params"
        // reads as QString().
        return QString::fromLatin1(value.typeName()) + u'(' + value.toString() + u')';
    }
};

TEST(Context, ReadsGiveTheirDefaultForOtherKinds)
{
    KxWebViewJSContext context;
    ASSERT_TRUE(
        context.parse(R"({"method": "m", "n": 5, "none": null, "list": [1], "map": {"a": 1}, "s": "x", "t": ["a"]})"));
    // The type comes from the parsed text and not from the int default: whole numbers arrive as
    // 64-bit.
    EXPECT_EQ(context.getValue("n", 0).userType(), QMetaType::LongLong);
    // A JSON null counts as no value, so the default is returned although the name is present.
    EXPECT_EQ(context.getValue("none", 7), 7);
    EXPECT_EQ(context.getJsonValue("map"), R"({"a":1})");
    EXPECT_EQ(context.getArray("list"), QVariantList{1});
    // Neither an object, a string nor a number is wrapped into a list or converted to one; each
    // gives an empty list. The same goes for getMap with a string or a list.
    EXPECT_TRUE(context.getArray("map").isEmpty());
    EXPECT_TRUE(context.getArray("s").isEmpty());
    EXPECT_TRUE(context.getArray("n").isEmpty());
    EXPECT_EQ(context.getArray("t"), QVariantList{"a"});
    EXPECT_TRUE(context.getMap("s").isEmpty());
    EXPECT_TRUE(context.getMap("list").isEmpty());
    // "method" is left out of the map, while every other top-level name is kept, even the one
    // whose value is null.
    EXPECT_EQ(context.convertToMap().keys(), (QStringList{"list", "map", "n", "none", "s", "t"}));

    // This overload takes the arguments as a ready map. The map must come back unchanged, so an
    // argument that happens to be named "callback" keeps its own value, "other", and is not
    // replaced by "done".
    context.parse("m", "done", {{"callback", "other"}, {"x", "1"}});
    EXPECT_EQ(context.convertToMap(), (QVariantMap{{"callback", "other"}, {"x", "1"}}));

    // One text is valid JSON but not an object, the other breaks off after a readable "n". In both
    // cases nothing may remain, neither from the earlier parse nor from the half that was read:
    // "n" gives the default 7, not 5.
    for (const QString &text : QStringList{"[1]", R"({"n": 5, )"}) {
        context.parse(text);
        EXPECT_EQ(context.getValue("n", 7), 7);
        EXPECT_TRUE(context.convertToMap().isEmpty());
    }
}

TEST(Context, ItsFlagsArePropertiesAndTravelWithCopies)
{
    KxWebViewJSContext context;
    EXPECT_EQ(context.property("isResultBase64"), true);
    // Unlike isResultBase64, which starts out true, this property does not exist until somebody
    // sets it.
    EXPECT_FALSE(context.property("isDefaultPublishResult").isValid());
    // The property keeps the string as given, while the typed getter reads it as a boolean.
    // QVariant turns any string but "", "0" and "false" into true, so "yes" counts as true.
    context.setProperty("isDefaultPublishResult", "yes");
    context.setIsResultBase64(false);
    context.setProperty("other", 1);

    KxWebViewJSContext copy;
    // Goes through the copy constructor and then through assignment, so a flag or a free-form
    // property that either of them dropped would be noticed below.
    copy = KxWebViewJSContext(context);
    EXPECT_TRUE(copy.isDefaultPublishResult());
    EXPECT_EQ(copy.property("isDefaultPublishResult"), "yes");
    EXPECT_EQ(copy.property("isResultBase64"), false);
    EXPECT_EQ(copy.property("other"), 1);
}

// The texts that reach the page, byte for byte, for calls that a reader could take in more than one way.
TEST(Dispatch, AnswersOddCallsAsBefore)
{
    const struct
    {
        const char *name;
        // The text as a page would pass it, before any Base64. A few rows are put together from
        // pieces, because a raw lone surrogate or a null character cannot be written in the
        // literal itself.
        QString call;
        // The callback's name, a space and the JSON text, joined by line breaks if there are
        // several. An empty string means that nothing is sent back, either because the text could
        // not be read or because the call names no callback. In "Integers" the type changes with
        // the size: 9223372036854775807 is still qlonglong, 9223372036854775808 is qulonglong, and
        // 18446744073709551616 no longer fits and becomes a double.
        QString answers;
    } cases[] = {
        {"Plain", R"({"method": "echo", "params": {"a": "x", "b": ""}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":"x","b":""},"params":"{a=QString(x),b=QString()}"})"},
        {"Escapes",
         R"({"method": "echo", "params": {"s": "\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\ude00\u0000."}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"s":"\"\\/\b\f\n\r\tA\u00e9\ud83d\ude00\u0000."},"params":"{s=)"
         R"(QString(\"\\/\b\f\n\r\tA\u00e9\ud83d\ude00\u0000.)}"})"},
        {"RawUnicode",
         QStringLiteral(u"{\"method\": \"echo\", \"params\": {\"é\": \"中😀\\u2028\"}, \"callback\": \"回\"}"),
         R"(回 {"callstatus":"ok","json":{"\u00e9":"\u4e2d\ud83d\ude00\u2028"},"params":"{\u00e9=QString)"
         R"((\u4e2d\ud83d\ude00\u2028)}"})"},
        {"EscapedNames", R"({"m\u0065thod": "echo", "params": {"\u0061": 1}, "call\u0062ack": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"ByteOrderMarks",
         QStringLiteral(u"{\"method\": \"echo\", \"params\": {\"a\": \"\ufeffx\", \"\\ufeffb\": \"\\ufeff\"}, "
                        u"\"callback\": \"cb\"}"),
         R"(cb {"callstatus":"ok","json":{"a":"x","b":""},"params":"{a=QString(x),b=QString()}"})"},
        {"LoneHighSurrogate", R"({"method": "echo", "params": {"a": "\ud800"}, "callback": "cb"})", ""},
        {"LoneLowSurrogate", R"({"method": "echo", "params": {"a": "\udc00x"}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":"\ufffd\ufffd\ufffdx"},"params":"{a=QString(\ufffd\ufffd\u)"
         R"(fffdx)}"})"},
        {"MismatchedSurrogates", R"({"method": "echo", "params": {"a": "\ud800\u0041"}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":"\ud800\udc41"},"params":"{a=QString(\ud800\udc41)}"})"},
        {"RawLoneSurrogate",
         QStringLiteral(u"{\"method\": \"echo\", \"params\": {\"a\": \"") + QChar(0xd800)
             + QStringLiteral(u"x\"}, \"callback\": \"cb\"}"),
         R"(cb {"callstatus":"ok","json":{"a":"?x"},"params":"{a=QString(?x)}"})"},
        {"Integers",
         R"({"method": "echo", "params": {"a": 0, "b": -0, "c": 2147483647, "d": 2147483648, "e": 9223372036854775807, "f": 9223372036854775808, "g": 18446744073709551615, "h": 18446744073709551616, "i": -9223372036854775808, "j": -9223372036854775809, "k": -2147483649}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":0,"b":0,"c":2147483647,"d":2147483648,"e":9223372036854775)"
         R"(807,"f":9223372036854775808,"g":18446744073709551615,"h":1.8446744073709552e+19,"i":-9223372)"
         R"(036854775808,"j":-9.2233720368547758e+18,"k":-2147483649},"params":"{a=qlonglong(0),b=qlongl)"
         R"(ong(0),c=qlonglong(2147483647),d=qlonglong(2147483648),e=qlonglong(9223372036854775807),f=qu)"
         R"(longlong(9223372036854775808),g=qulonglong(18446744073709551615),h=double(184467440737095520)"
         R"(00),i=qlonglong(-9223372036854775808),j=double(-9223372036854776000),k=qlonglong(-2147483649)"
         R"()}"})"},
        {"Reals",
         R"({"method": "echo", "params": {"a": 0.1, "b": 1e300, "c": 1E-5, "d": 1.5e+3, "e": -0.0, "f": 2.0, "g": 1e21, "h": 5e-324, "i": 123456789012345678901234567890}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":0.10000000000000001,"b":1.0000000000000001e+300,"c":1.0000)"
         R"(000000000001e-05,"d":1500.0,"e":-0.0,"f":2.0,"g":1e+21,"h":4.9406564584124654e-324,"i":1.234)"
         R"(5678901234568e+29},"params":"{a=double(0.1),b=double(1e+300),c=double(1e-05),d=double(1500),)"
         R"(e=double(0),f=double(2),g=double(1e+21),h=double(5e-324),i=double(1.2345678901234568e+29)}"})"},
        {"LeadingZero", R"({"method": "echo", "params": {"a": 01, "b": -00.5}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":1,"b":-0.5},"params":"{a=qlonglong(1),b=double(-0.5)}"})"},
        {"BareMinus", R"({"method": "echo", "params": {"a": -}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":0},"params":"{a=qlonglong(0)}"})"},
        {"BareDecimalPoint", R"({"method": "echo", "params": {"a": 1., "b": 2.e3}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":1.0,"b":2000.0},"params":"{a=double(1),b=double(2000)}"})"},
        {"Overflow", R"({"method": "echo", "params": {"a": 1e400}, "callback": "cb"})", ""},
        {"Underflow", R"({"method": "echo", "params": {"a": 1e-400}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":0.0},"params":"{a=double(0)}"})"},
        {"OtherValues",
         R"({"method": "echo", "params": {"a": null, "b": true, "c": false, "d": [], "e": {}, "f": [1, [2, {"g": null}]], "h": {"i": {"j": []}}}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":"","b":true,"c":false,"d":[],"e":null,"f":[1,[2,{"g":""}]])"
         R"(,"h":{"i":{"j":[]}}},"params":"{a=QString(),b=bool(true),c=bool(false),d=[],e={},f=[qlonglon)"
         R"(g(1),[qlonglong(2),{g=QString()}]],h={i={j=[]}}}"})"},
        {"Whitespace", "\t{\r\n\"method\"\t:\n\"echo\" ,\"params\":{ \"a\" : [ 1 , 2 ] } , \"callback\" : \"cb\"\n}\n ",
         R"(cb {"callstatus":"ok","json":{"a":[1,2]},"params":"{a=[qlonglong(1),qlonglong(2)]}"})"},
        {"MissingParams", R"({"method": "echo", "value": 5, "a": "x", "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":null,"params":"{}","top":"{a=QString(x),callback=QString(cb),va)"
         R"(lue=qlonglong(5)}","value":"5"})"},
        {"ParamsOfOtherKinds",
         R"({"method": "echo", "params": [1], "value": {"x": [1.5, "\u00e9"]}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":null,"params":"{}","top":"{callback=QString(cb),params=[qlonglo)"
         R"(ng(1)],value={x=[double(1.5),QString(\u00e9)]}}","value":"{\"x\":[1.5,\"\\u00e9\"]}"})"},
        {"StringParams", R"({"method": "echo", "params": "{\"a\": 1}", "value": true, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":null,"params":"{}","top":"{callback=QString(cb),params=QString()"
         R"({\"a\": 1}),value=bool(true)}","value":"true"})"},
        {"NullParams", R"({"method": "echo", "params": null, "value": "v", "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":null,"params":"{}","top":"{callback=QString(cb),params=(),value)"
         R"(=QString(v)}","value":"v"})"},
        {"DuplicateNames",
         R"({"method": "nothing", "params": {"a": 1, "a": 2}, "method": "echo", "params": {"b": 1, "b": "two"}, "callback": "x", "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"b":"two"},"params":"{b=QString(two)}"})"},
        {"TrimmedMethod", R"({"method": " \techo\n", "params": {"a": 1}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"MethodOfOtherKinds", R"({"method": 5, "callback": "cb"})",
         R"(cb {"callstatus":"error","errormsg":"the method doesn't exist or the params doesn't match"})"},
        {"CallbackOfOtherKinds", R"({"method": "echo", "params": {"a": 1}, "callback": 7})",
         R"(7 {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"UnknownMethod", R"({"method": "common.nothing", "callback": "cb"})",
         R"(cb {"callstatus":"error","errormsg":"the method doesn't exist or the params doesn't match"})"},
        {"NoCallback", R"({"method": "echo", "params": {"a": 1}})", ""},
        {"TrailingText", R"({"method": "echo", "params": {"a": 1}, "callback": "cb"} and more)",
         R"(cb {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"Comments", R"(// first
            {"method": /* the method */ "echo", "params": {"a": 1}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"TrailingCommas", R"({"method": "echo", "params": {"a": 1}, "callback": "cb",})", ""},
        {"EmptyNameAndComma", R"({"method": "echo", "params": {"": 1,}, "callback": "cb"})",
         R"(cb {"callstatus":"ok","json":{"":1},"params":"{=qlonglong(1)}"})"},
        {"NullCharacter",
         QStringLiteral(u"{\"method\": \"echo\", \"params\": {\"a\": 1}, \"callback\": \"cb\"}") + QChar(0) + "}",
         R"(cb {"callstatus":"ok","json":{"a":1},"params":"{a=qlonglong(1)}"})"},
        {"NullCharacterInAString",
         QStringLiteral(u"{\"method\": \"echo\", \"params\": {\"a\": \"x") + QChar(0) + "\"}, \"callback\": \"cb\"}",
         ""},
        {"NotAnObject", R"(["method", "echo", "callback", "cb"])", ""},
        {"Unfinished", R"({"method": "echo", "params": {"a": 1}, "callback": "cb")", ""},
        {"BadEscape", R"({"method": "echo", "params": {"a": "\x"}, "callback": "cb"})", ""},
        {"ControlCharacter", "{\"method\": \"echo\", \"params\": {\"a\": \"\x01\tb\"}, \"callback\": \"cb\"}",
         R"(cb {"callstatus":"ok","json":{"a":"\u0001\tb"},"params":"{a=QString(\u0001\tb)}"})"},
        {"Deep", R"({"method": "done", "a": )" + QString(900, u'[') + QString(900, u']') + R"(, "callback": "cb"})",
         R"(cb {"callstatus":"ok","done":true})"},
        {"TooDeep",
         R"({"method": "done", "a": )" + QString(1100, u'[') + QString(1100, u']') + R"(, "callback": "cb"})", ""},
    };
    // Needed before the root, since the loop below delivers posted events through the application
    // object.
    TestApplication application;
    Recorder root;
    for (const auto &[name, call, answers] : cases) {
        SCOPED_TRACE(name);
        // Both entry points must give the same text for a call; only the flag that goes with the
        // answer differs. A row therefore has one expectation for the two passes.
        for (const bool isBase64 : {false, true}) {
            // The recorder is shared by all rows and both passes, so leftovers would be counted as
            // answers to the next call.
            root.answers.clear();
            root.inBase64.clear();
            // The Base64 road carries the UTF-8 bytes of the call. Base64 is plain ASCII, so going
            // through Latin-1 loses nothing.
            if (isBase64)
                root.fromJSAsynCallBase64(QString::fromLatin1(call.toUtf8().toBase64()));
            else
                root.fromJSAsynCall(call);
            // Delivers whatever the call has queued before the answers are compared. Without it,
            // an answer that is posted and not sent directly would be missed here and turn up in a
            // later row.
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(root.answers.join(u'\n'), answers) << isBase64;
            // Builds a list as long as the answers, each entry equal to this pass's flag. This
            // also checks that a call without an answer has left no flag.
            EXPECT_EQ(root.inBase64, QVector<bool>(root.answers.size(), isBase64));
        }
    }
}

// A null result does not mean that the call is bad, only that this reader declines it. Several
// texts declined here, such as 01, 1. and 1e-400, are still answered in the Dispatch test. The
// reader therefore has to decline whatever it might read differently, or the answers to odd calls
// would change.
TEST(CallText, ReadsWhatPagesWriteAndLeavesAllElseToJsoncpp)
{
    // Puts the tested text in the place of "params", so the value decides and the call around it
    // stays well formed.
    const auto call = [](const QString &params) { return R"({"method": "m", "params": )" + params + u'}'; };
    // The flag says whether `read` must take the text itself. Rows come close to the borders on
    // purpose: 62 nested arrays inside the call's object are taken and 64 are not; a byte order
    // mark is declined at the start of a string but taken after an "x"; a proper surrogate pair is
    // taken, whether escaped or raw, but half of one is not.
    const std::pair<QString, bool> cases[] = {
        {call(R"({"a": [1, -2, 0.5, 1e-3, true, false, null, {}, []], "b": {"c": ""}})"), true},
        {call(QString(R"("\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00 中)") + QChar(0xd83d) + QChar(0xde00) + u'"'), true},
        {" \t\r\n{ \"m\u0065thod\" : \"m\" , \"\" : 1 } \n", true},
        {call(QString(62, u'[') + QString(62, u']')), true},
        {"{}", true},
        {call(QString(64, u'[') + QString(64, u']')), false},
        {call(R"(/* a comment */ 1)"), false},
        {call("1") + " more", false},
        {call("[1,]"), false},
        {call("{\"a\": 1,}"), false},
        {call("01"), false},
        {call("1."), false},
        {call("-"), false},
        {call("+1"), false},
        {call("1e400"), false},
        {call("1e-400"), false},
        {call(R"("\u0000")"), false},
        {call(u'"' + QChar(0) + u'"'), false},
        {call("\"\x01\""), false},
        {call(R"("\ufeff")"), false},
        {call(QStringLiteral(u"\"\ufeff\"")), false},
        {call(QStringLiteral(u"\"x\ufeff\"")), true},
        {call(R"("\ud800")"), false},
        {call(R"("\udc00")"), false},
        {call(R"("\ud800\u0041")"), false},
        {call(u'"' + QChar(0xd800) + u'"'), false},
        {call(u'"' + QChar(0xdc00) + u'"'), false},
        {call(R"("\x")"), false},
        {call(R"("\u12g4")"), false},
        {R"(["method", "m"])", false},
        {R"({"method": "m")", false},
        {"", false},
    };
    // Only the first 80 characters go into the failure message, which keeps the deeply nested rows
    // readable.
    for (const auto &[text, readsItself] : cases)
        EXPECT_EQ(jsbridge::CallText::read(text) != nullptr, readsItself) << text.left(80).toStdString();
}

TEST(Envelope, ErrorCodesHaveTheNamesThatPagesKnow)
{
    // The names are compared letter for letter, so their spelling is part of what pages rely on
    // and must not be tidied up. The list is shifted by one: entry 0 belongs to code -1, and the
    // last entry to the first code past the known ones.
    const QStringList names{
        "UNKNOW_ERROR",        "SUCCESS",         "INVALID_JSON",        "EMPTY_FUNCTION", "FUNCTION_NOT_EXSIT",
        "PARAM_COUNT_UNMATCH", "LOST_PARAM_NAME", "INVALID_PARAM_VALUE", "NETWORK_ERROR",  "NETWORK_TIMEOUT",
        "UNKNOW_ERROR"};
    // Eleven names cover the codes -1 to 9. Both ends fall outside the known range and must give
    // the same unknown name, so an index that is not checked would be caught on either side.
    for (int code = -1; code < names.size() - 1; ++code)
        EXPECT_EQ(jsbridge::networkErrorCodeName(code), names[code + 1]) << code;

    QVariantMap result{{"errormsg", "before"}, {"data", 1}};
    // Code 8 is entry 9 of the list above, NETWORK_TIMEOUT. An errormsg that is already there is
    // replaced, and the other members of the result stay.
    jsbridge::setNetworkErrorMessage(8, result);
    EXPECT_EQ(result, (QVariantMap{{"errormsg", "NETWORK_TIMEOUT"}, {"data", 1}}));
}

TEST(HandlerTree, LongestPrefixOwnsAMethodAtEachLevel)
{
    TestApplication application;
    KxWebViewAsynJSObject root(nullptr, nullptr);
    auto *outer = new KxWebViewJSApiHandler(nullptr, &root);
    // The QPointer turns null once the handler is deleted, which is how the replacement at the end
    // can be observed.
    const QPointer<KxJSApiEventHandler> inner = new KxJSApiEventHandler(nullptr, &root);
    root.setHandler("common", outer);
    // The root is registered under a name of its own, so a lookup that simply followed handlers
    // downwards would come back to where it started. Looking up "root.x" must end and find
    // nothing.
    root.setHandler("root", &root);
    outer->setHandler("a.b", inner);
    // Setting the handler that is already in place must change nothing. Since replacing a handler
    // deletes the old one, treating this as a replacement would destroy the handler that is being
    // set.
    outer->setHandler("a.b", inner);
    // The listener is added to this one handler. The removedCount of 1 further down therefore
    // shows that "common.a.b." led here and not to the handler behind "common.event.".
    inner->addEventListener("e", "listener", false);

    KxWebViewJSContext context;
    // The context carries a callback although the root has no view, so handling the calls must
    // cope with having nowhere to send an answer.
    ASSERT_TRUE(context.parse(R"({"params": {"eventName": "e"}, "callback": "inAViewThatIsGone"})"));
    EXPECT_TRUE(root.handleMethod("common.event.removeEventListener", context, false));
    // The name registered at the second level contains a dot itself, so the lookup cannot simply
    // split at the first one. "common" is taken off at the root, then "a.b" at the outer handler,
    // which leaves "removeEventListener".
    EXPECT_TRUE(root.handleMethod("common.a.b.removeEventListener", context, false));
    EXPECT_TRUE(root.handleMethod("common.a.b.removeEventListener", context, true));
    EXPECT_EQ(context.result["removedCount"], 1);
    EXPECT_EQ(root.findHandler("root.x").second, nullptr);
    // A prefix counts only up to a dot: "commonplace" starts with "common" but does not belong to
    // it.
    EXPECT_EQ(root.findHandler("commonplace.x").second, nullptr);

    // The outer handler owns what it is given, so the old handler is deleted here. The plain one
    // that replaces it does not know removeEventListener, and the call must then fail.
    outer->setHandler("a.b", new KxWebViewJSApiHandler(nullptr, &root));
    EXPECT_TRUE(inner.isNull());
    EXPECT_FALSE(root.handleMethod("common.a.b.removeEventListener", context, false));
}

TEST(PageFiles, RelativePathsStayInTheBaseFolder)
{
    // Set in mixed case and asked for below as %tavorin_absolute%, so the lookup of variables has
    // to ignore case.
    qputenv("Tavorin_Absolute", "/elsewhere");
    qputenv("TAVORIN_RELATIVE", "../sub");
    // Variables are expanded before the dots are resolved: %TAVORIN_RELATIVE%/x becomes ../sub/x,
    // whose climb out of the base is dropped, giving /base/sub/x. Likewise a/../../x goes back to
    // the base, cannot go higher and ends as /base/x. A path that is absolute from the start is
    // returned untouched, dots included, and a variable that holds an absolute folder replaces all
    // that stood before it. A single percent sign is an ordinary character, and "..x" is an
    // ordinary name.
    const std::pair<QString, QString> cases[] = {
        {"/a/../b", "/a/../b"},
        {"", "/base/"},
        {"..", "/base/"},
        {"..x/y..", "/base/..x/y.."},
        {"../../x", "/base/x"},
        {"a/../../x", "/base/x"},
        {"./../x", "/base/x"},
        {R"(a\..\..\x)", "/base/x"},
        {"%%../x", "/base/x"},
        {"%x", "/base/%x"},
        {"%TAVORIN_RELATIVE%/x", "/base/sub/x"},
        {"../%tavorin_absolute%/x", "/elsewhere/x"},
        {R"(%temp%\x)", platform::fromPath(platform::folders::privateTemp() / "x")},
        {"%AppData%", platform::fromPath(platform::folders::dataHome())},
        {"%USERPROFILE%/x", platform::fromPath(platform::folders::home() / "x")},
    };
    for (const auto &[path, resolved] : cases)
        EXPECT_EQ(jsbridge::resolveJsPath(path, "/base/"), resolved) << path;
}

TEST(PageFiles, AnyImageBecomesPng)
{
    // A format without alpha, since a PNG without alpha is read back in the same format and
    // QImage's comparison takes the format into account.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The file's name has no extension, so the image has to be recognised by its contents.
    ASSERT_TRUE(image.save(scratchPath("avatar"), "BMP"));
    const QByteArray png = QByteArray::fromBase64(jsbridge::imageFileToPngBase64(scratchPath("avatar")));
    EXPECT_EQ(QImage::fromData(png, "PNG"), image);
    // The opposite case: the name promises a PNG but the contents are text, which must give an
    // empty result and not the file's bytes.
    EXPECT_EQ(jsbridge::imageFileToPngBase64(writeFile(scratchPath("text.png"), "text")), "");
}

} // namespace
} // namespace tavorin::test

#include "CallTest.moc"
