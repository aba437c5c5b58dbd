#include "../usage/Records.h"

#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/Configuration.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/diag/lifeinfo/KAppLifeInfoHelper.h>
#include <tavorin/diag/lifeinfo/KAppLifeInfoSender_p.h>
#include <tavorin/diag/lifeinfo/KLifeInfoHttpRequest_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QCryptographicHash>
#include <QFile>
#include <QThread>
#include <QUrlQuery>

#include <cryptopp/idea.h>
#include <cryptopp/modes.h>

using namespace tavorin::test;

namespace {

const QString kHdid = "00112233-4455-6677-8899-AABBCCDDEEFF";

QByteArray decode(const QString &query)
{
    const QByteArray text = QUrlQuery(query).queryItemValue("q").toLatin1();
    // The server prints the cipher text, then the tag.
    const QByteArray server = run("python3", {sourcePath("tests/support/info_record.py")}, text).output;
    QByteArray cipher = QByteArray::fromHex(server.split(' ').value(0));
    // The key as shipped: a deployment that configures only the server sends records.
    const QByteArray key = QCryptographicHash::hash(
        QByteArray::fromStdString(tavorin::deployment::value("Keys/StartRecord")), QCryptographicHash::Md5);
    CryptoPP::ECB_Mode<CryptoPP::IDEA>::Decryption idea(reinterpret_cast<const CryptoPP::byte *>(key.constData()),
                                                        size_t(key.size()));
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(cipher.data());
    idea.ProcessData(bytes, bytes, size_t(cipher.size()));
    return cipher;
}

void storeCloudUser(const QString &id)
{
    tavorin::platform::RegistrySettings(R"(HKCU\Software\fennick\qpxcloud\userinfo)").setValue("userid", id);
}

bool curlLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl");
}

class StartRecord : public testing::Test
{
protected:
    StartRecord()
    {
        zrt::setAppEnv("HDID", kHdid);
        storeCloudUser("alice");
    }

    QStringList queries() const
    {
        QStringList queries;
        for (const LoopbackServer::Request &request : m_server.requests())
            queries.append(request.path.section('?', 1));
        return queries;
    }

    LoopbackServer m_server;
};

} // namespace

// Runs first in its process: nothing before it loads libcurl.
TEST_F(StartRecord, WithoutAServerNothingIsSentAndLibcurlStaysUnloaded)
{
    const TestApplication app;
    KAppLifeInfoHelper::sendStart("qpxoffice");
    KAppLifeInfoSender sender("qpxoffice");
    EXPECT_NE(sender.sendRecord(1, {}), 0);
    KAppLifeInfoHelper::sendEnd("qpxoffice");
    EXPECT_FALSE(curlLoaded());
    EXPECT_EQ(m_server.count(), 0);
}

TEST_F(StartRecord, TheServerReadsTheRecordOfTheFirstAttempt)
{
    setProductValue("Server/DynamicServer", m_server.url("/start"));
    m_server.answer("/start", "ok");
    const TestApplication app;
    KAppLifeInfoHelper::sendStart("qpxoffice");
    ASSERT_TRUE(waitFor([&] { return m_server.count() == 1; }));
    KAppLifeInfoHelper::sendEnd("qpxoffice");

    const QByteArray record = decode(queries().value(0));
    ASSERT_EQ(record.size(), 96); // 86 bytes, padded to whole blocks
    EXPECT_EQ(record.left(2), QByteArray::fromHex("0154"));
    EXPECT_EQ(record.mid(84, 2), QByteArray::fromHex("1901"));
    EXPECT_EQ(record.mid(69, 7),
              QByteArray("\x2B\x05"
                         "alice"));
    EXPECT_EQ(record.mid(51, 18),
              QByteArray::fromHex("2710") + QByteArray::fromHex(QString(kHdid).remove(QChar(0x2D)).toLatin1()));
    EXPECT_EQ(record.mid(86), QByteArray(10, '\0'));

    const QString guid = KCommonSettings().value("infoGUID").toString();
    EXPECT_TRUE(guid.startsWith('{') && guid.endsWith('}') && guid.size() == 38);
    EXPECT_EQ(record.mid(33, 18),
              QByteArray::fromHex("2310") + QByteArray::fromHex(guid.mid(1, 36).remove('-').toLatin1()));
}

TEST_F(StartRecord, AFailingServerGetsThreeAttempts)
{
    setProductValue("Server/DynamicServer", m_server.url("/start"));
    m_server.fail("/start", 500);
    const TestApplication app;
    KAppLifeInfoHelper::sendStart("qpxoffice");
    ASSERT_TRUE(waitFor([&] { return m_server.count() == 3; }));
    KAppLifeInfoHelper::sendEnd("qpxoffice");
    const QStringList sent = queries();
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_EQ(decode(sent[attempt - 1]).mid(84, 2), QByteArray::fromHex("19") + char(attempt));
    EXPECT_EQ(m_server.count(), 3);
}

TEST_F(StartRecord, TheUserCanSwitchItOff)
{
    KCommonSettings().setValue("helioopsend", "false");
    setProductValue("Server/DynamicServer", m_server.url("/start"));
    m_server.answer("/start", "ok");
    TestApplication app;
    setConsent(true);
    KAppLifeInfoHelper::sendStart("qpxoffice");
    ASSERT_TRUE(waitFor([] { return spooledRecords().size() == 1; }));
    app.stopAsyncScheduler(); // waits for the run to end
    KAppLifeInfoHelper::sendEnd("qpxoffice");

    EXPECT_EQ(m_server.count(), 0);
    const QJsonArray records = spooledRecords();
    EXPECT_EQ(column(records, "values/apptype"), std::vector<std::string>({"5", "5"}));
    EXPECT_EQ(column(records, "values/windowcount"), std::vector<std::string>({"1", "1"}));
    EXPECT_EQ(column(records, "values/modulewindowcount"), std::vector<std::string>({"1", "1"}));
    // The shell counts its own starts only.
    EXPECT_EQ(KCommonSettings().value("HelioWindowCount").toUInt(), 1u);
    EXPECT_FALSE(KCommonSettings().contains("WindowCount"));
}

TEST_F(StartRecord, OnlyAnHttpAddressThatAnswersSucceeds)
{
    KAppLifeInfoSender sender("qpxoffice");
    EXPECT_EQ(sender.sendRecord(1, "file:///etc/hostname"), KLifeInfoHttpRequest::kFailed);
    EXPECT_EQ(sender.sendRecord(1, m_server.url("/missing")), KLifeInfoHttpRequest::kFailed);
    m_server.answer("/start", "ok");
    EXPECT_EQ(sender.sendRecord(1, m_server.url("/start")), KLifeInfoHttpRequest::kSucceeded);
    EXPECT_EQ(m_server.count(), 2);
}

TEST_F(StartRecord, ARequestEndsWhenItsThreadIsAskedToStop)
{
    m_server.stall("/start");
    EXPECT_EQ(KLifeInfoHttpRequest().perform(m_server.url("/start"), 1), KLifeInfoHttpRequest::kTimedOut);
    int result = KLifeInfoHttpRequest::kSucceeded;
    QThread *worker = QThread::create([&] { result = KLifeInfoHttpRequest().perform(m_server.url("/start"), 30); });
    worker->start();
    ASSERT_TRUE(waitFor([&] { return m_server.count() == 2; }));
    worker->requestInterruption();
    EXPECT_TRUE(worker->wait());
    delete worker;
    EXPECT_EQ(result, KLifeInfoHttpRequest::kAborted);
    m_server.heal();
}

TEST(StartRecordFields, VarUIntsHaveTheirLengthInTheFirstByte)
{
    const std::vector<std::pair<quint32, QByteArray>> cases = {
        {127, "7f"},
        {128, "8080"},
        {16383, "bfff"},
        {16384, "c04000"},
        {0x0FFFFFFF, "efffffff"},
        {0x10000000, "f010000000"},
    };
    for (const auto &[value, hex] : cases) {
        unsigned char out[5] = {};
        const int length = KAppLifeInfoSender::encodeVarUInt(value, out);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(out), length).toHex(), hex) << value;
    }
}

TEST(StartRecordFields, HexTextFillsAtMostSixteenBytes)
{
    EXPECT_EQ(KAppLifeInfoSender::hexTextToBytes("0a-Bc"), QByteArray::fromHex("0abc") + QByteArray(14, '\0'));
    EXPECT_EQ(KAppLifeInfoSender::hexTextToBytes(QString(80, 'f')), QByteArray(16, '\xFF'));
    EXPECT_EQ(KAppLifeInfoSender::hexTextToBytes({}), QByteArray(16, '\0'));
}

TEST(StartRecordFields, ALongUserIdIsCutToItsFirst128Bytes)
{
    storeCloudUser(QString(100, QChar(0xE9))); // 200 bytes in UTF-8
    zrt::setAppEnv("HDID", {});
    KAppLifeInfoSender sender("qpxoffice");
    const QByteArray record = sender.recordBytes(1);
    EXPECT_EQ(record.size(), 2 + 207);
    EXPECT_EQ(record.mid(69, 2), QByteArray::fromHex("2b80"));
    EXPECT_EQ(record.mid(71, 128), QString(64, QChar(0xE9)).toUtf8());
}
