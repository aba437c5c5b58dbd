#include <support/Test.h>

#include <tavorin/runtime/json/ConvertJsonHelper.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/runtime/json/ScriptText.h>

#include <jsoncpp/json/writer.h>

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {

Json::Value parsed(const QString &text)
{
    Json::Value value;
    EXPECT_TRUE(JsonHelper::parseJsonString(value, text)) << text;
    return value;
}

TEST(Json, ValuesFromTextBecomeVariantsAndPlainText)
{
    const struct
    {
        QString json;
        QVariant variant;
        QString plainText;
    } cases[] = {
        {"null", QString(), ""},
        {"-7", -7LL, "-7"},
        {"3000000000", 3000000000LL, "3000000000"},
        {"18446744073709551615", std::numeric_limits<qulonglong>::max(), "18446744073709551615"},
        {"3.14159265", 3.14159265, "3.14159"},
        {"1e7", 1e7, "1e+07"},
        {"false", false, "false"},
        {R"("中\u0000\"")", QStringLiteral(u"中\0\""), QStringLiteral(u"中\0\"")},
        {"[1, null, []]", QVariantList{1LL, QString(), QVariantList()}, ""},
        {R"({"b": 1, /* why */ "a": {}})", QVariantMap{{"a", QVariantMap()}, {"b", 1LL}}, R"({"a":{},"b":1})"},
    };
    for (const auto &[json, variant, plainText] : cases) {
        SCOPED_TRACE(json);
        const Json::Value value = parsed(json);
        EXPECT_EQ(JsonHelper::jsonValueToVariant(value, 1), variant);
        EXPECT_EQ(JsonHelper::jsonValueToVariant(value).userType(), variant.userType());
        EXPECT_EQ(JsonHelper::convertJsonValueToString(value), plainText);
    }
    EXPECT_EQ(ConvertJsonHelper::jsonToVariant(parsed("[18446744073709551615]")).toList()[0].toString(), "-1");
}

TEST(Json, OnlyConvertJsonHelperWritesAllNumbers)
{
    const QVariantMap map{
        {"all", QVariantList{true, -1, 4000000000U, 0.5, "x"}},
        {"neither", QVariantList{QStringList{"x"}, QByteArray("x"), QVariant(), QVariantMap()}},
        {"one", QVariantList{-5LL, std::numeric_limits<qulonglong>::max(), 0.5F}},
    };
    const QString common = R"({"all":[true,-1,4000000000,0.5,"x"],"neither":[null,null,null,null],"one":)";
    EXPECT_EQ(JsonHelper::variantMapSerialize(map), common + "[null,null,null]}");
    EXPECT_EQ(ConvertJsonHelper::variantMapSerialize(map), common + "[-5,18446744073709551615,0.5]}");
    EXPECT_EQ(JsonHelper::convertVariantToString(5LL), "");
    EXPECT_EQ(ConvertJsonHelper::convertVariantToString(5LL), "5");
}

TEST(Json, BadTextIsRefusedWithoutAnException)
{
    for (const QString &text : {QString(), QString(R"({"a":)"), QStringLiteral("[1\0]"), QString(100'000, u'[')}) {
        Json::Value value;
        EXPECT_FALSE(JsonHelper::parseJsonString(value, text)) << text.left(10);
        EXPECT_TRUE(JsonHelper::convertStringToQJson(text).isEmpty());
        // The thread's reader starts afresh after a fault.
        EXPECT_EQ(JsonHelper::convertJsonValueToString(parsed(R"({"b":[2],"a":1})")), R"({"a":1,"b":[2]})");
    }
}

TEST(Json, ConvertsToAndFromQtsTypes)
{
    const QJsonObject object{{QStringLiteral(u"名"), QJsonArray{1, "two"}}};
    const Json::Value value = JsonHelper::convertQJsonToJsonCpp(object);
    EXPECT_EQ(value["名"], JsonHelper::convertQJsonToJsonCpp(QJsonArray{1, "two"}));
    EXPECT_EQ(JsonHelper::convertJsonCppToQJson(value), object);
    EXPECT_EQ(JsonHelper::convertJsonCppToQJson(R"({"名": [1, "two"]})"), object);
    EXPECT_TRUE(JsonHelper::convertByteArrayToQJson("[1,2]").isEmpty());
}

TEST(Json, TextIsWrittenAsJsoncppWritesIt)
{
    constexpr int kLong = 64 * 1024;
    const std::string plain(kLong, 'A');
    const auto object = [](std::initializer_list<std::pair<std::string, Json::Value>> members) {
        Json::Value value(Json::objectValue);
        for (const auto &[name, member] : members)
            value[name] = member;
        return value;
    };
    std::string allBytes;
    for (int byte = 1; byte < 0x80; ++byte)
        allBytes += char(byte);
    Json::Value gaps(Json::arrayValue);
    gaps[2] = 1;
    gaps[4] = Json::Value(Json::objectValue);
    Json::Value nested(Json::arrayValue);
    nested.append(plain);
    nested.append(gaps);
    const Json::Value cases[] = {
        Json::Value(),
        Json::Value(Json::objectValue),
        Json::Value(Json::arrayValue),
        Json::Value(Json::stringValue),
        Json::Value(Json::StaticString("static")),
        object({{"ints",
                 object({{"a", 0},
                         {"b", -1},
                         {"c", Json::Int64(std::numeric_limits<qint64>::min())},
                         {"d", Json::UInt64(std::numeric_limits<quint64>::max())},
                         {"e", 2147483648U}})},
                {"reals",
                 object({{"a", 0.1},
                         {"b", -0.0},
                         {"c", 2.0},
                         {"d", 1e300},
                         {"e", 5e-324},
                         {"f", std::numeric_limits<double>::infinity()},
                         {"g", -std::numeric_limits<double>::infinity()},
                         {"h", std::numeric_limits<double>::quiet_NaN()}})},
                {"others", object({{"a", true}, {"b", false}, {"c", Json::Value()}, {"d", gaps}})}}),
        object({{allBytes, allBytes}, {std::string("\0\0a", 3), std::string("b\0", 2)}}),
        // Two, three and four bytes, at the ends of their ranges.
        object({{"é", "\u0080\u07ff\u0800\ud7ff\ue000\uffff\U00010000\U0010ffff"}, {"中", "😀/\x7f"}}),
        // Bytes that are no UTF-8: a continuation alone, a sequence cut short, overlong ones, a surrogate, and a
        // code point past the last.
        object({{"a", "\x80"},
                {"b", "\xc3"},
                {"c", "\xe4\xb8"},
                {"d", "\xc0\xaf"},
                {"e", "\xe0\x80\xaf"},
                {"f", "\xed\xa0\x80"},
                {"g", "\xf4\x90\x80\x80"},
                {"h", "\xf8\x88\x80\x80\x80"}}),
        object({{"\xff", "name"}}),
        object({{"data", plain}, {"path", "/tmp/中"}, {"size", 7}, {"z", Json::Value(Json::objectValue)}}),
        object({{"a", plain + "/+="}, {"b", "x"}, {"c", std::string(kLong, 'B')}}),
        object({{"short", plain.substr(1)}, {"quoted", plain + '"'}, {"wide", plain + "é"}, {"line", plain + '\n'}}),
        object({{"nested", nested}, {"bad", plain + "\xff"}}),
        // A short text after a long one.
        object({{"b", "x"}}),
    };
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    for (const Json::Value &value : cases) {
        const QString expected = QString::fromStdString(writer.write(value));
        EXPECT_EQ(JsonHelper::jsonSerialize(value), expected) << expected.left(80).toStdString();
    }
}

TEST(ScriptText, EscapesWhatAScriptCannotHoldWherePlainTextRunsStop)
{
    const std::pair<QChar, QString> cases[] = {
        {u'\'', R"(\')"},
        {u'\\', R"(\\)"},
        {u'\n', R"(\u000a)"},
        {QChar(0), R"(\u0000)"},
        {u'\u2028', R"(\u2028)"},
        {QChar(0xd83d), R"(\ud83d)"},
        {u'\x7f', "\x7f"},
        {u'é', "é"},
        {u'"', "\""},
    };
    // Plain text is scanned in blocks: the unit is put at every place of the first few blocks.
    constexpr int kLength = 40;
    for (const auto &[unit, escaped] : cases) {
        for (int at = 0; at < kLength; ++at) {
            QString text(kLength, u'x');
            text[at] = unit;
            const QString expected = '\'' + QString(at, u'x') + escaped + QString(kLength - at - 1, u'x') + '\'';
            ASSERT_EQ(tavorin::scriptStringLiteral(text), expected) << escaped.toStdString() << " at " << at;
        }
    }
}

} // namespace
