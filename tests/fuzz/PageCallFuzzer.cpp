#include "FuzzTarget.h"

#include <support/Test.h>

#include <tavorin/jsbridge/CallText_p.h>
#include <tavorin/jsbridge/KxWebViewJSContext.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>
#include <tavorin/runtime/json/JsonHelper.h>

#include <jsoncpp/json/writer.h>

#include <cstring>
#include <set>
#include <string>

namespace tavorin::fuzz {
namespace {

/// An input that starts with this byte, which no UTF-8 text does, is the rest read as UTF-16, little end first: a page
/// can send text that no UTF-8 stands for, such as half of a surrogate pair.
constexpr unsigned char kUtf16Mark = 0xff;
/// The members that every call is read for.
const char *const kCallMembers[] = {"method", "callback", "params"};

QString textOf(Bytes input)
{
    const auto *bytes = reinterpret_cast<const char *>(input.data());
    if (input.empty() || static_cast<unsigned char>(bytes[0]) != kUtf16Mark)
        return QString::fromUtf8(bytes, int(input.size()));
    QString text;
    for (std::size_t at = 1; at + 1 < input.size(); at += 2)
        text += QChar(char16_t(input[at] | input[at + 1] << 8));
    return text;
}

/// Equal in type as well as in value, down to the sign of a zero, which QVariant's == does not see.
bool isSame(const QVariant &left, const QVariant &right)
{
    if (left.userType() != right.userType())
        return false;
    switch (left.userType()) {
    case QMetaType::Double: {
        const double a = left.toDouble();
        const double b = right.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    case QMetaType::QVariantList: {
        const QVariantList a = left.toList();
        const QVariantList b = right.toList();
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), isSame);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap a = left.toMap();
        const QVariantMap b = right.toMap();
        if (a.keys() != b.keys())
            return false;
        return std::equal(a.begin(), a.end(), b.begin(), isSame);
    }
    default:
        return left == right;
    }
}

std::string describe(const QVariant &value)
{
    return (QString::fromLatin1(value.typeName()) + u' ' + JsonHelper::convertVariantToString(value)).toStdString();
}

/// What a context reads when jsoncpp has read its call, as it reads it when no other reader took the text.
QVariant valueByJsoncpp(const Json::Value &input, const QString &name, const QVariant &defaultValue = {})
{
    const QByteArray utf8 = name.toUtf8();
    const Json::Value *member = input.find(utf8.begin(), utf8.end());
    return !member || member->isNull() ? defaultValue : JsonHelper::jsonValueToVariant(*member, defaultValue);
}

void expectWrittenAsJsoncpp(const Json::Value &value)
{
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    EXPECT_EQ(JsonHelper::jsonSerialize(value).toStdString(), writer.write(value));
}

/// A call that the bridge's own reader takes must give the handlers what jsoncpp's reading of it gives.
void expectReadAsJsoncpp(const QString &text, const KxWebViewJSContext &context, const Json::Value &input)
{
    ASSERT_TRUE(input.isObject());
    std::set<QString> names;
    for (const std::string &name : input.getMemberNames())
        names.insert(QString::fromStdString(name));
    const auto call = jsbridge::CallText::read(text);
    std::set<QString> ownNames;
    for (const jsbridge::CallText::Member &member : call->members())
        ownNames.insert(call->name(member));
    EXPECT_EQ(ownNames, names);

    for (const char *name : kCallMembers)
        names.insert(QString::fromLatin1(name));
    QVariantMap map;
    for (const QString &name : names) {
        const QVariant expected = valueByJsoncpp(input, name);
        const QVariant read = context.getValue(name);
        EXPECT_TRUE(isSame(read, expected))
            << name.toStdString() << ": " << describe(read) << " for " << describe(expected);
        const QVariant fallback(-1);
        EXPECT_TRUE(isSame(context.getValue(name, fallback), valueByJsoncpp(input, name, fallback)));
        const QByteArray utf8 = name.toUtf8();
        if (const Json::Value *member = input.find(utf8.begin(), utf8.end()); member) {
            EXPECT_TRUE(isSame(context.getMap(name), JsonHelper::jsonValueToVariantMap(*member)));
            if (name != QLatin1String("method"))
                map.insert(name, expected);
        }
    }
    EXPECT_TRUE(isSame(context.convertToMap(), map));
}

} // namespace

QList<QByteArray> seeds()
{
    return {
        R"({"method": "a.b", "params": {"n": [3000000000, -1.5e3, null, true]}, /* c */ "callback": "\u4e2d\n"})",
        R"({"path": "a/./../..\\..\\b//..c/.."})",
        // As pages send them.
        R"({"method":"common.event.addEventListener","eventName":"e","callback":"onResult"})",
        R"({"method":"common.window.setWindowSize","params":{"width":800,"height":600},"callback":"cb1"})",
        R"({"callback":"onResult","method":"echo","value":[[[{"a":"\ud83d\ude00\u00e9\"\\\/"}]]]})",
        R"({"method":"app.open","params":{"url":"https://example.com/?q=1&r=%20","args":["-a",-0,1e-5,18446744073709551616]},"callback":"__cb_17"})",
        "{\"method\": \"echo\", \"params\": {\"\xc3\xa9\": \"\xe4\xb8\xad\xf0\x9f\x98\x80\\u2028\"}, \"callback\": "
        "\"cb\"}",
        QByteArray("\xff{\0\"\0a\0\"\0:\0\"\0\x00\xd8\"\0}\0", 19),
    };
}

void consume(Bytes input)
{
    const QString text = textOf(input);
    KxWebViewJSContext context;
    const bool isRead = context.parse(text);
    EXPECT_FALSE(ConvertJsonHelper::variantMapSerialize(context.convertToMap()).isEmpty());

    Json::Value parsed;
    const bool isJson = JsonHelper::parseJsonString(parsed, text);
    if (jsbridge::CallText::read(text)) {
        EXPECT_TRUE(isRead);
        EXPECT_TRUE(isJson);
        expectReadAsJsoncpp(text, context, parsed);
    }
    if (isJson)
        expectWrittenAsJsoncpp(parsed);
    if (isJson && parsed.isObject()) {
        for (const char *name : kCallMembers)
            EXPECT_EQ(context.getJsonValue(QString::fromLatin1(name)),
                      JsonHelper::convertJsonValueToString(parsed.get(name, Json::Value())));
    }

    // The bytes as a string, and as the name of a member, are written as jsoncpp writes them, UTF-8 or not.
    const std::string bytes(reinterpret_cast<const char *>(input.data()), input.size());
    Json::Value answer;
    answer["callstatus"] = "ok";
    answer["text"] = bytes;
    answer[bytes] = Json::Value(Json::arrayValue);
    answer[bytes][3] = bytes;
    if (input.size() >= sizeof(double)) {
        double real = 0;
        std::memcpy(&real, input.data(), sizeof real);
        answer["real"] = real;
    }
    expectWrittenAsJsoncpp(answer);

    // Only an absolute path or a variable may lead elsewhere.
    const QString path = "./" + context.getJsonValue("path").remove(u'%').remove(u':');
    EXPECT_TRUE(platform::isInside(jsbridge::resolveJsPath(path, "/base"), "/base")) << path;
}

} // namespace tavorin::fuzz
