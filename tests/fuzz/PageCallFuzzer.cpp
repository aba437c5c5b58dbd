#include "FuzzTarget.h"

#include <support/Test.h>

#include <tavorin/jsbridge/KxWebViewJSContext.h>
#include <tavorin/jsbridge/PageFiles_p.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/json/ConvertJsonHelper.h>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    return {
        R"({"method": "a.b", "params": {"n": [3000000000, -1.5e3, null, true]}, /* c */ "callback": "\u4e2d\n"})",
        R"({"path": "a/./../..\\..\\b//..c/.."})",
    };
}

void consume(Bytes input)
{
    KxWebViewJSContext context;
    context.parse(QString::fromUtf8(reinterpret_cast<const char *>(input.data()), int(input.size())));
    EXPECT_FALSE(ConvertJsonHelper::variantMapSerialize(context.convertToMap()).isEmpty());

    // Only an absolute path or a variable may lead elsewhere.
    const QString path = "./" + context.getJsonValue("path").remove(u'%').remove(u':');
    EXPECT_TRUE(platform::isInside(jsbridge::resolveJsPath(path, "/base"), "/base")) << path;
}

} // namespace tavorin::fuzz
