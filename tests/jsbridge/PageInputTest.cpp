/*
 * Checks, with tables of accepted and refused inputs, three predicates: whether a URL is an
 * absolute http or https one, whether text holds a line break, and whether a name can serve as a
 * callback.
 */
#include <support/Test.h>

#include <tavorin/jsbridge/PageInput_p.h>

#include <QUrl>

using namespace tavorin::jsbridge;

TEST(PageInput, FetchesOnlyWebAddresses)
{
    for (const char *address : {"http://127.0.0.1:8080/a", "HTTPS://example.test/x?y=1"})
        EXPECT_TRUE(isWebUrl(QUrl(QString::fromLatin1(address)))) << address;
    // The scheme alone is not enough: "http:relative" names http but has no host.
    for (const char *address : {"file:///etc/passwd", "ftp://example.test/", "data:text/plain,x", "http:relative",
                                "javascript:alert(1)", "qrc:/a", "", "/etc/passwd"})
        EXPECT_FALSE(isWebUrl(QUrl(QString::fromLatin1(address)))) << address;
}

TEST(PageInput, FindsWhatWouldEndAHeaderLine)
{
    EXPECT_FALSE(hasLineBreak(QStringLiteral("text/plain; charset=utf-8")));
    EXPECT_FALSE(hasLineBreak(QByteArray("a=b")));
    // A zero character counts as a line break too, for QString and QByteArray alike.
    for (const QString &text :
         {QStringLiteral("a\r\nSet-Cookie: x"), QStringLiteral("a\n"), QStringLiteral("\ra"), QString(QChar(u'\0'))}) {
        EXPECT_TRUE(hasLineBreak(text));
        EXPECT_TRUE(hasLineBreak(text.toUtf8()));
    }
}

TEST(PageInput, TakesOnlyPlainNamesForCallbacks)
{
    for (const char *name : {"done", "_x", "$", "app.on.done", "cb[3]", "window.list[0].done", "a1.b2"})
        EXPECT_TRUE(isCallbackName(QString::fromLatin1(name))) << name;
    // An index must be digits, and a part takes one at most: "cb[3]" passes, "a[1][2]" does not.
    for (const char *name : {"", "1a", "a.", ".a", "a..b", "a[]", "a[x]", "a[1", "a()", "alert(1)", "a;b", "a b",
                             "a['x']", "a\nb", "a[1][2]"})
        EXPECT_FALSE(isCallbackName(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(isCallbackName(QStringLiteral("caf\u00e9")));
}
