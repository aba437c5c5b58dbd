#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/app/KAppContext.h>

using namespace tavorin::test;

namespace {

TEST(KAppContext, ReadsSwitches)
{
    for (const auto &[text, switches] : std::initializer_list<std::pair<QString, QVariantMap>>{
             {"", {}},
             {"plain words / -", {}},
             {"/a -b=1", {{"a", ""}, {"b", "1"}}},
             {"/ab:c /a:b=c /url=x:y", {{"ab", "c"}, {"a:b", "c"}, {"url", "x:y"}}},
             {"/a= /a: /=a /=ab", {{"a=", ""}, {"a:", ""}, {"=a", ""}}},
             {"--name=v /n=1 /n=2 /N=3", {{"-name", "v"}, {"n", "2"}, {"N", "3"}}},
             {R"(/first=a\"b c" /later=a\"b)", {{"first", R"(a\b c)"}, {"later", R"(a"b)"}}},
         }) {
        EXPECT_EQ(QVariant(KAppContext::stringToSwitchMap(text)), QVariant(switches)) << text;
    }
}

TEST(KAppContext, WritesSwitches)
{
    EXPECT_EQ(KAppContext::switchMapToStringList({{"b", ""}, {"a", 1}}), QStringList({"/a=1", "/b"}));
    for (const auto &[value, line] : std::initializer_list<std::pair<QString, QString>>{
             {"", " /v"},
             {"a b", R"( "/v=a b")"},
             {R"(a b\\)", R"( "/v=a b"\\)"},
             {R"(a"b\"c)", R"( /v=a\"b\\\"c)"},
         }) {
        EXPECT_EQ(KAppContext::switchMapToString({{"v", value}}), line);
    }
}

TEST(KAppContext, NoValueCanAddASwitch)
{
    for (const QString &value : QStringList{R"(x\\" /evil=1 ")", R"(x" /evil)", "x\t/evil\\", R"(a \\\"\)"}) {
        const QVariantMap switches = {{"first", value}, {"second", "2"}};
        EXPECT_EQ(QVariant(KAppContext::stringToSwitchMap(KAppContext::switchMapToString(switches))), switches);
    }
}

// Each run fills in its own app id and description parameters.
TEST(KAppContext, ACopyKeepsOnlyWhatTheCallerGave)
{
    TestApplication application;
    QObject owner;
    QWidget view;
    KAppContext context(&owner);
    context.parentWidget = &view;
    context.switchMap = {{"a", "1"}};
    context.params = "/a=1";
    context.launchSource = "public_jsApi";
    context.appId = "notes";
    context.intParam = 0;

    const KAppContext copy(context);
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(copy.parentWidget, &view);
    EXPECT_EQ(copy.switchMap, context.switchMap);
    EXPECT_EQ(copy.launchSource, "public_jsApi");
    EXPECT_EQ(copy.intParam, 0);
    EXPECT_TRUE(copy.params.isEmpty());
    EXPECT_TRUE(copy.appId.isEmpty());
}

} // namespace
