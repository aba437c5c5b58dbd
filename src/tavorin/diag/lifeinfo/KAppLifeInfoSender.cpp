#include "KAppLifeInfoSender_p.h"

#include "KAppLifeInfoHelper.h"
#include "KLifeInfoHttpRequest_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/config/ServerInfo.h>
#include <tavorin/runtime/crypto/InfoCodec.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QUuid>

#include <chrono>
#include <optional>

namespace {

const QString kShell = QStringLiteral("qpxoffice");
const QString kCloudUserInfo = QStringLiteral(R"(HKEY_CURRENT_USER\Software\fennick\qpxcloud\userinfo)");
/// The deployment's text whose MD5 is the record's key; the receiving server uses the same. Emptied, no record is sent.
constexpr char kRecordKeySetting[] = "Keys/StartRecord";

constexpr int kRequestTimeoutSeconds = 5;
constexpr quint32 kWindowCountLimit = 65535;
constexpr quint32 kWindowCountRestart = 3;
constexpr int kMostUserIdBytes = 128;
constexpr int kGuidBytes = 16;
constexpr int kDistribBytes = 8;
constexpr unsigned char kStartRecordKind = 1;
constexpr unsigned char kRecordCodecTag = 1;
constexpr int kRecordBufferSize = 260;

enum Tag : unsigned char {
    TagProduct = 0x04,
    TagVersion = 0x09,
    TagLanguage = 0x0C,
    TagSession = 0x11,
    TagWindowCount = 0x38,
    TagDistrib = 0x15,
    TagGuid = 0x23,
    TagHdid = 0x27,
    TagUserId = 0x2B,
    TagShowAd = 0x30,
    TagRegion = 0x34,
    TagLoginType = 0x20,
    TagAttempt = 0x19,
};

/// Made once per process and kept, whichever thread asks first.
QMutex g_countsLock;
std::optional<quint32> g_session;
std::optional<quint32> g_suiteCount;
std::optional<quint32> g_helioCount;

QMap<QString, KAppLifeInfoSender *> *g_senders = nullptr;

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

quint32 nextCount(KCommonSettings &settings, const QString &key, bool writeBack)
{
    const quint32 stored = settings.value(key, 0).toUInt();
    const quint32 count = stored >= kWindowCountLimit ? kWindowCountRestart : stored + 1;
    if (writeBack)
        settings.setValue(key, count);
    return count;
}

/// The numbers of a dotted text in turn, each read like wcstol from the text after the previous dot.
QList<qint64> dottedNumbers(const QString &text)
{
    QList<qint64> numbers;
    for (const QString &part : text.split(u'.')) {
        int end = 0;
        while (end < part.size() && (part[end].isDigit() || (end == 0 && part[end] == u'-')))
            ++end;
        numbers.append(part.left(end).toLongLong());
    }
    return numbers;
}

} // namespace

KAppLifeInfoSender::KAppLifeInfoSender(const QString &appName)
    : m_appName(appName)
{
}

int KAppLifeInfoSender::appTypeCode(const QString &appName)
{
    static const QHash<QString, int> codes{{kShell, 5},
                                           {QStringLiteral("qpx"), 0},
                                           {QStringLiteral("vcs"), 1},
                                           {QStringLiteral("pzx"), 2},
                                           {QStringLiteral("pdf"), 3},
                                           {QStringLiteral("dravo"), 4}};
    return codes.value(appName, -1);
}

bool KAppLifeInfoSender::isSuiteApp() const
{
    return m_appName == u"qpx" || m_appName == u"vcs" || m_appName == u"pzx" || m_appName == u"pdf";
}

bool KAppLifeInfoSender::isShell() const
{
    return m_appName == kShell;
}

quint32 KAppLifeInfoSender::suiteWindowCount()
{
    const QMutexLocker lock(&g_countsLock);
    if (!g_suiteCount) {
        KCommonSettings settings;
        g_suiteCount = nextCount(settings, QStringLiteral("WindowCount"), isSuiteApp());
    }
    return *g_suiteCount;
}

quint32 KAppLifeInfoSender::readHelioWindowCount()
{
    const QMutexLocker lock(&g_countsLock);
    if (!g_helioCount) {
        KCommonSettings settings;
        g_helioCount = nextCount(settings, QStringLiteral("HelioWindowCount"), isShell());
    }
    return *g_helioCount;
}

quint32 KAppLifeInfoSender::windowCount()
{
    if (isShell())
        return readHelioWindowCount();
    return isSuiteApp() ? suiteWindowCount() : 0;
}

quint32 KAppLifeInfoSender::sessionNumber()
{
    const quint32 windows = windowCount();
    const QMutexLocker lock(&g_countsLock);
    if (!g_session) {
        const auto ticks = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
        g_session = quint32((ticks & 0xFFFF) << 16) | (windows & 0xFFFF);
    }
    return *g_session;
}

int KAppLifeInfoSender::cloudLoginType()
{
    return tavorin::platform::RegistrySettings(kCloudUserInfo).value(QStringLiteral("logintype"), -1).toInt();
}

void KAppLifeInfoSender::fillKeyValues()
{
    m_values.insert(QStringLiteral("versiontype"), QString::number(zrt::product::versionID()));
    m_values.insert(QStringLiteral("apptype"), QString::number(appTypeCode(m_appName)));
    m_values.insert(QStringLiteral("language"), QString::number(zrt::i18n::displayLCID()));
    m_values.insert(QStringLiteral("session"), QString::number(sessionNumber()));
    m_values.insert(QStringLiteral("windowcount"), QString::number(windowCount()));
    m_values.insert(QStringLiteral("logintype"), QString::number(cloudLoginType()));
    if (isShell())
        m_values.insert(QStringLiteral("modulewindowcount"), QString::number(suiteWindowCount()));
}

void KAppLifeInfoSender::fillEndKeyValues()
{
    m_values.clear();
    fillKeyValues();
    m_values.insert(QStringLiteral("usedsecond"),
                    QString::number((QDateTime::currentMSecsSinceEpoch() - m_startMs) / 1000));
}

void KAppLifeInfoSender::doInit()
{
    TAVORIN_PERF_SCOPE("KAppLifeInfoSender::doInit");
    (void)recordBytes(0); // fixes the session number
    m_values.clear();
    fillKeyValues();
    m_startMs = QDateTime::currentMSecsSinceEpoch();
    m_settings.setValue(QStringLiteral("last%1act").arg(m_appName), QDateTime::currentMSecsSinceEpoch());
    m_startValues = m_values;
    m_sendsRecord = m_settings.value(QStringLiteral("helioopsend"), QStringLiteral("true")).toBool();
}

void KAppLifeInfoSender::finish()
{
    fillEndKeyValues();
    if (KDcInfoC *info = KDcInfoC::instance())
        info->postGeneralEvent(QStringLiteral("app_end"), m_values, 0, 0);
}

void KAppLifeInfoSender::end()
{
    m_ended = true;
    if (!m_scheduled || m_ranOnce)
        deleteLater();
}

void KAppLifeInfoSender::doRun()
{
    if (!isShell() && !isSuiteApp())
        return;
    if (KDcInfoC *info = KDcInfoC::instance())
        info->postGeneralEvent(QStringLiteral("app_start"), m_startValues, 2, 0);
    if (!isShell() || !m_sendsRecord)
        return;
    for (quint32 attempt = 1; attempt <= kMostRecordAttempts; ++attempt) {
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        const QString base = zrt::serverinfo::dynamicSvr();
        if (base.isEmpty()) // no server configured: nothing leaves the machine
            return;
        if (sendRecord(attempt, base) == KLifeInfoHttpRequest::kSucceeded)
            return;
    }
}

int KAppLifeInfoSender::encodeVarUInt(quint32 value, unsigned char *out)
{
    int length = 0;
    unsigned char prefix = 0;
    if (value < 0x80) {
        length = 1;
    } else if (value < 0x4000) {
        length = 2;
        prefix = 0x80;
    } else if (value < 0x200000) {
        length = 3;
        prefix = 0xC0;
    } else if (value <= 0x0FFFFFFF) {
        length = 4;
        prefix = 0xE0;
    } else {
        out[0] = 0xF0;
        for (int i = 0; i < 4; ++i)
            out[1 + i] = (value >> (8 * (3 - i))) & 0xFF;
        return 5;
    }
    for (int i = 0; i < length; ++i)
        out[i] = (value >> (8 * (length - 1 - i))) & 0xFF;
    out[0] |= prefix;
    return length;
}

QByteArray KAppLifeInfoSender::hexTextToBytes(const QString &text)
{
    QByteArray bytes(kGuidBytes, '\0');
    int nibbles = 0;
    for (const QChar c : text) {
        if (c == u'-')
            continue;
        if (nibbles >= 2 * kGuidBytes) // a longer stored text must not run past the 16 bytes
            break;
        const char16_t lower = c.toLower().unicode();
        int value = 0; // anything but a hexadecimal digit counts as 0
        if (lower >= u'0' && lower <= u'9')
            value = lower - u'0';
        else if (lower >= u'a' && lower <= u'f')
            value = lower - u'a' + 10;
        bytes[nibbles / 2] = char(bytes[nibbles / 2] | (nibbles % 2 ? value : value << 4));
        ++nibbles;
    }
    return bytes;
}

quint32 KAppLifeInfoSender::packedVersion()
{
    const QList<qint64> n = dottedNumbers(zrt::info::version());
    const auto at = [&n](int i) { return quint32(i < n.size() ? n[i] : 0); };
    return (at(0) << 26) | (at(1) << 22) | (at(2) << 16) | at(3);
}

QByteArray KAppLifeInfoSender::distribBytes()
{
    const QString text = zrt::product::distribNumber();
    const QList<qint64> n = dottedNumbers(text);
    QByteArray out;
    appendLe(out, quint32(n.value(0)), 4);
    appendLe(out, text.contains(u'.') ? quint32(n.value(1)) : 0, 4);
    return out;
}

QString KAppLifeInfoSender::infoGuid()
{
    KCommonSettings settings;
    QString guid = settings.value(QStringLiteral("infoGUID")).toString();
    if (guid.isEmpty()) {
        guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        settings.setValue(QStringLiteral("infoGUID"), guid);
    }
    return guid.mid(1, guid.size() - 2);
}

QByteArray KAppLifeInfoSender::recordHdid()
{
    QString hdid = zrt::getAppEnv(QStringLiteral("HDID")).toString();
    if (hdid.isEmpty()) {
        hdid = KDcInfoCDetail::getHdid();
        if (!hdid.isEmpty())
            zrt::setAppEnv(QStringLiteral("HDID"), hdid);
    }
    return hexTextToBytes(hdid);
}

QByteArray KAppLifeInfoSender::cloudUserId()
{
    const QByteArray id =
        tavorin::platform::RegistrySettings(kCloudUserInfo).value(QStringLiteral("userid")).toString().toUtf8();
    return id.left(kMostUserIdBytes);
}

bool KAppLifeInfoSender::showAdInfo()
{
    KCommonSettings settings;
    settings.beginGroup(QStringLiteral("updateinfo"));
    return settings.value(QStringLiteral("showadinf"), 1).toInt() != 0;
}

QByteArray KAppLifeInfoSender::recordBytes(quint32 attempt)
{
    QByteArray body;
    body.append(char(TagProduct));
    appendLe(body, quint32(zrt::product::versionID() << 12) | quint32(appTypeCode(m_appName)), 2);
    body.append(char(TagVersion));
    appendLe(body, packedVersion(), 4);
    body.append(char(TagLanguage));
    appendLe(body, zrt::i18n::displayLCID(), 2);
    body.append(char(TagSession));
    appendLe(body, sessionNumber(), 4);
    body.append(char(TagWindowCount));
    appendLe(body, suiteWindowCount() & 0xFFFF, 4);
    body.append(char(TagDistrib)).append(char(kDistribBytes)).append(distribBytes());
    body.append(char(TagGuid)).append(char(kGuidBytes)).append(hexTextToBytes(infoGuid()));
    body.append(char(TagHdid)).append(char(kGuidBytes)).append(recordHdid());
    const QByteArray userId = cloudUserId();
    body.append(char(TagUserId)).append(char(userId.size())).append(userId);
    body.append(char(TagShowAd)).append(char(showAdInfo() ? 1 : 0)).append('\0');
    body.append(char(TagRegion));
    appendLe(body, quint32(zrt::product::regionID() << 4) | quint32(zrt::product::subVersionID() & 0xF), 2);
    body.append(char(TagLoginType)).append(char(cloudLoginType() & 0xFF));
    if (attempt > 0) {
        unsigned char number[5];
        body.append(char(TagAttempt));
        body.append(reinterpret_cast<const char *>(number), encodeVarUInt(attempt, number));
    }
    return QByteArray(1, char(kStartRecordKind)) + char(body.size() & 0xFF) + body;
}

QByteArray KAppLifeInfoSender::buildRecord(quint32 attempt)
{
    const std::string keyText = tavorin::deployment::value(kRecordKeySetting);
    if (keyText.empty())
        return {};
    const QByteArray record = recordBytes(attempt);
    const int length = int(record.size());
    QByteArray buffer(kRecordBufferSize, '\0');
    buffer.replace(0, length, record);
    const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(keyText), QCryptographicHash::Md5);
    std::vector<unsigned char> text;
    if (!zrt::infocodec::encode(reinterpret_cast<const unsigned char *>(buffer.constData()), std::uint32_t(length),
                                reinterpret_cast<const unsigned char *>(key.constData()), kRecordCodecTag, text))
        return {};
    return QByteArray(reinterpret_cast<const char *>(text.data()), int(text.size()));
}

int KAppLifeInfoSender::sendRecord(quint32 attempt, const QString &baseUrl)
{
    const QByteArray record = buildRecord(attempt);
    if (record.isEmpty() || baseUrl.isEmpty())
        return KLifeInfoHttpRequest::kFailed;
    KLifeInfoHttpRequest request;
    return request.perform(baseUrl + QStringLiteral("?q=") + QString::fromLatin1(record), kRequestTimeoutSeconds);
}

void KAppLifeInfoHelper::sendStart(const QString &appName)
{
    if (!g_senders)
        g_senders = new QMap<QString, KAppLifeInfoSender *>;
    auto *sender = new KAppLifeInfoSender(appName);
    g_senders->insert(appName, sender);
    sender->doInit();
    KCoreApplication *app = KCoreApplication::instance();
    if (tavorin::KAsyncScheduler *scheduler = app ? app->asyncScheduler() : nullptr)
        if (scheduler->addTask(sender))
            sender->setScheduled();
}

void KAppLifeInfoHelper::sendEnd(const QString &appName)
{
    KAppLifeInfoSender *sender = g_senders ? g_senders->take(appName) : nullptr;
    if (!sender)
        return;
    sender->finish();
    sender->end();
    if (g_senders->isEmpty()) {
        delete g_senders;
        g_senders = nullptr;
    }
}
