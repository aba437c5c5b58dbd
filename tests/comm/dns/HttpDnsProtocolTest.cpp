#include "DnsSupport.h"

#include <support/Test.h>

#include <tavorin/comm/dns/HttpDnsProtocol_p.h>

#include <QLocale>

using namespace tavorin::test;
using namespace tavorin::test::dns;
using namespace tavorin::dns;

namespace {

constexpr int kBlock = 16;

/// What the service sends: the AES key, enciphered with the client's public key, and the list under that key.
struct Answer
{
    QByteArray sign;
    QByteArray list;
};

Answer encipher(const ClientKey &key, const QByteArray &aesKey, const QByteArray &plain, bool pad = true)
{
    QStringList aes{"enc", "-aes-256-cbc",
                    "-K",  QString::fromLatin1(aesKey.left(32).toHex()),
                    "-iv", QString::fromLatin1(aesKey.left(kBlock).toHex())};
    if (!pad)
        aes += "-nopad";
    const ProcessResult list = run("openssl", aes, plain);
    const ProcessResult sign = run("openssl", {"pkeyutl", "-encrypt", "-pubin", "-inkey", key.publicPemFile}, aesKey);
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(sign.exitCode, 0);
    return {sign.output, list.output};
}

} // namespace

TEST(HttpDnsProtocol, SignsTheQueryWithAnEnglishDate)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const HttpDnsQuery query = makeHttpDnsQuery({"a.test", "b.test"}, QDateTime({2026, 3, 1}, {9, 5, 7}),
                                                {"client", "0123456789abcdef0123456789abcdef", {}});
    EXPECT_EQ(query.body, "domain=a.test,b.test");
    EXPECT_EQ(query.contentMd5,
              run("python3",
                  {"-c",
                   "import hashlib; print(hashlib.md5(b'domain=a.test,b.test')"
                   ".hexdigest(), end='')"})
                  .output);
    EXPECT_EQ(query.date, "Sun Mar 1 09:05:07 2026");
    const QByteArray signed_ =
        "0123456789abcdef0123456789abcdef" + query.contentMd5 + "application/x-www-form-urlencoded" + query.date;
    EXPECT_EQ(query.authorization, "client:" + run("openssl", {"sha1", "-r"}, signed_).output.left(40));
}

TEST(HttpDnsProtocol, DeciphersTheListOnlyWithinItsLimits)
{
    const ClientKey key = makeClientKey();
    const QByteArray aesKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const QByteArray text = R"([{"domain":"a.test","ip":"10.0.0.1","ttl":"60"}])";

    const Answer answer = encipher(key, aesKey, text);
    EXPECT_EQ(decipherHostList(answer.sign, answer.list, key.privateDerBase64), text);
    EXPECT_EQ(decipherHostList(answer.sign, answer.list + "partial", key.privateDerBase64), text);

    const QByteArray longest(256 * kBlock - 1, 'x');
    const Answer full = encipher(key, aesKey, longest);
    EXPECT_EQ(decipherHostList(full.sign, full.list, key.privateDerBase64), longest);
    const Answer tooLong = encipher(key, aesKey, longest + 'x');
    EXPECT_EQ(decipherHostList(tooLong.sign, tooLong.list, key.privateDerBase64), "") << "more than 256 blocks";

    // The text ends at a zero byte; an unpadded last byte above 16 stays.
    const Answer unpadded = encipher(key, aesKey, QByteArray("{}\0zzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 32), false);
    EXPECT_EQ(decipherHostList(unpadded.sign, unpadded.list, key.privateDerBase64), "{}");

    const Answer shortKey = encipher(key, aesKey.left(31), text);
    EXPECT_EQ(decipherHostList(shortKey.sign, shortKey.list, key.privateDerBase64), "") << "a key under 32 bytes";
    EXPECT_EQ(decipherHostList(answer.sign, answer.list, makeClientKey().privateDerBase64), "") << "another key";
    EXPECT_EQ(decipherHostList(answer.sign, answer.list, "bm90IGEga2V5"), "") << "no key";
}

TEST(HttpDnsProtocol, ReadsAnObjectOrAnArrayOfEntries)
{
    struct Case
    {
        QByteArray text;
        std::optional<QStringList> entries;
    };
    const Case cases[] = {
        {R"({"domain":"a.test","ip":"10.0.0.1;;10.0.0.2","ttl":"60"})", QStringList{"a.test 10.0.0.1,,10.0.0.2 60"}},
        {R"([{"domain":"a.test","ip":"10.0.0.1"},{"domain":"b.test","ttl":"5"}, 7])",
         QStringList{"a.test 10.0.0.1 ", "b.test  5", "  "}},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        const std::optional<QList<HttpDnsEntry>> entries = parseHostList(row.text);
        ASSERT_EQ(entries.has_value(), row.entries.has_value());
        QStringList texts;
        for (const HttpDnsEntry &entry : entries.value_or(QList<HttpDnsEntry>{}))
            texts += QStringList{entry.domain, entry.addresses.join(u','), entry.ttl}.join(u' ');
        EXPECT_EQ(texts, row.entries.value_or(QStringList{}));
    }
}
