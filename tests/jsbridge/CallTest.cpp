// What needs no page.

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

#include <QImage>

namespace tavorin::test {
namespace {

TEST(Context, ReadsGiveTheirDefaultForOtherKinds)
{
    KxWebViewJSContext context;
    ASSERT_TRUE(
        context.parse(R"({"method": "m", "n": 5, "none": null, "list": [1], "map": {"a": 1}, "s": "x", "t": ["a"]})"));
    EXPECT_EQ(context.getValue("n", 0).userType(), QMetaType::LongLong);
    EXPECT_EQ(context.getValue("none", 7), 7);
    EXPECT_EQ(context.getJsonValue("map"), R"({"a":1})");
    EXPECT_EQ(context.getArray("list"), QVariantList{1});
    EXPECT_TRUE(context.getArray("map").isEmpty());
    EXPECT_TRUE(context.getArray("s").isEmpty());
    EXPECT_TRUE(context.getArray("n").isEmpty());
    EXPECT_EQ(context.getArray("t"), QVariantList{"a"});
    EXPECT_TRUE(context.getMap("s").isEmpty());
    EXPECT_TRUE(context.getMap("list").isEmpty());
    EXPECT_EQ(context.convertToMap().keys(), (QStringList{"list", "map", "n", "none", "s", "t"}));

    context.parse("m", "done", {{"callback", "other"}, {"x", "1"}});
    EXPECT_EQ(context.convertToMap(), (QVariantMap{{"callback", "other"}, {"x", "1"}}));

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
    EXPECT_FALSE(context.property("isDefaultPublishResult").isValid());
    context.setProperty("isDefaultPublishResult", "yes");
    context.setIsResultBase64(false);
    context.setProperty("other", 1);

    KxWebViewJSContext copy;
    copy = KxWebViewJSContext(context);
    EXPECT_TRUE(copy.isDefaultPublishResult());
    EXPECT_EQ(copy.property("isDefaultPublishResult"), "yes");
    EXPECT_EQ(copy.property("isResultBase64"), false);
    EXPECT_EQ(copy.property("other"), 1);
}

TEST(Envelope, ErrorCodesHaveTheNamesThatPagesKnow)
{
    const QStringList names{
        "UNKNOW_ERROR",        "SUCCESS",         "INVALID_JSON",        "EMPTY_FUNCTION", "FUNCTION_NOT_EXSIT",
        "PARAM_COUNT_UNMATCH", "LOST_PARAM_NAME", "INVALID_PARAM_VALUE", "NETWORK_ERROR",  "NETWORK_TIMEOUT",
        "UNKNOW_ERROR"};
    for (int code = -1; code < names.size() - 1; ++code)
        EXPECT_EQ(jsbridge::networkErrorCodeName(code), names[code + 1]) << code;

    QVariantMap result{{"errormsg", "before"}, {"data", 1}};
    jsbridge::setNetworkErrorMessage(8, result);
    EXPECT_EQ(result, (QVariantMap{{"errormsg", "NETWORK_TIMEOUT"}, {"data", 1}}));
}

TEST(HandlerTree, LongestPrefixOwnsAMethodAtEachLevel)
{
    TestApplication application;
    KxWebViewAsynJSObject root(nullptr, nullptr);
    auto *outer = new KxWebViewJSApiHandler(nullptr, &root);
    const QPointer<KxJSApiEventHandler> inner = new KxJSApiEventHandler(nullptr, &root);
    root.setHandler("common", outer);
    root.setHandler("root", &root);
    outer->setHandler("a.b", inner);
    outer->setHandler("a.b", inner);
    inner->addEventListener("e", "listener", false);

    KxWebViewJSContext context;
    ASSERT_TRUE(context.parse(R"({"params": {"eventName": "e"}, "callback": "inAViewThatIsGone"})"));
    EXPECT_TRUE(root.handleMethod("common.event.removeEventListener", context, false));
    EXPECT_TRUE(root.handleMethod("common.a.b.removeEventListener", context, false));
    EXPECT_TRUE(root.handleMethod("common.a.b.removeEventListener", context, true));
    EXPECT_EQ(context.result["removedCount"], 1);
    EXPECT_EQ(root.findHandler("root.x").second, nullptr);
    EXPECT_EQ(root.findHandler("commonplace.x").second, nullptr);

    outer->setHandler("a.b", new KxWebViewJSApiHandler(nullptr, &root));
    EXPECT_TRUE(inner.isNull());
    EXPECT_FALSE(root.handleMethod("common.a.b.removeEventListener", context, false));
}

TEST(PageFiles, RelativePathsStayInTheBaseFolder)
{
    qputenv("Tavorin_Absolute", "/elsewhere");
    qputenv("TAVORIN_RELATIVE", "../sub");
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
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(scratchPath("avatar"), "BMP"));
    const QByteArray png = QByteArray::fromBase64(jsbridge::imageFileToPngBase64(scratchPath("avatar")));
    EXPECT_EQ(QImage::fromData(png, "PNG"), image);
    EXPECT_EQ(jsbridge::imageFileToPngBase64(writeFile(scratchPath("text.png"), "text")), "");
}

} // namespace
} // namespace tavorin::test
