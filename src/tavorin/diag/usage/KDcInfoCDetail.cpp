#include "KDcInfoCDetail_p.h"

#include <tavorin/diag/identity/Hdid_p.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/settings/KUWPSettings.h>

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QUuid>

#include <mutex>

using namespace tavorin::platform;

namespace KDcInfoCDetail {
namespace {

constexpr char kCommonKey[] = R"(SOFTWARE\Fennick\Office\6.0\Common)";
constexpr char kGuidName[] = "infoGUID";
constexpr char kUnknownVersion[] = "0.0.0.X";
constexpr unsigned int kHdidBufferSize = 40;
constexpr long kSamplingRate = 10;

struct Overrides
{
    std::mutex mutex;
    QString mc;
    QString commonKey;
    QString cachePath;
};

// Like the texts of runOnce(), never destroyed: reports are made while the process ends.
Overrides &overrides()
{
    static Overrides &instance = *new Overrides;
    return instance;
}

QString overrideOf(QString Overrides::*name)
{
    const std::scoped_lock lock(overrides().mutex);
    return overrides().*name;
}

/// What `compute` answered the first time. Each lambda has its own type, and so its own kept text.
template<typename Lambda>
QString runOnce(Lambda compute)
{
    static const QString &text = *new QString(compute());
    return text;
}

QString hdidFrom(unsigned int (*getString)(wchar_t *, unsigned int))
{
    wchar_t buffer[kHdidBufferSize] = {};
    return QString::fromWCharArray(buffer, static_cast<int>(getString(buffer, kHdidBufferSize)));
}

std::optional<std::string> commonText(const char *name)
{
    return RegistryKey(RegistryRoot::CurrentUser, regSubKeyCommon().toStdString()).text(name);
}

QString withoutPunctuation(QString id)
{
    return id.remove(u'{').remove(u'}').remove(u'-');
}

QString uuidFor(const QString &hdid)
{
    const QByteArray ids = withoutPunctuation(getGuid() + hdid).toUpper().toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(ids, QCryptographicHash::Md5).toHex());
}

QString withoutLeadingZeros(const QString &dottedNumber)
{
    QStringList parts = dottedNumber.split(u'.');
    for (QString &part : parts) {
        while (part.size() > 1 && part.startsWith(u'0'))
            part.remove(0, 1);
    }
    return parts.join(u'.');
}

} // namespace

QString getHdid()
{
    TAVORIN_PERF_SCOPE("KDcInfoCDetail::getHdid");
    return runOnce([] { return hdidFrom(hdidGetString); });
}

QString getHdid2()
{
    TAVORIN_PERF_SCOPE("KDcInfoCDetail::getHdid2");
    return runOnce([] { return hdidFrom(hdid2GetString); });
}

QString readInfoGUID()
{
    const QString guid = QString::fromStdString(commonText(kGuidName).value_or(std::string()));
    return guid.isEmpty() ? zrt::KUWPCommonSettings().value(kGuidName).toString() : guid;
}

QString getGuid()
{
    return runOnce([] {
        QString guid = readInfoGUID();
        if (guid.isEmpty())
            guid = QUuid::createUuid().toString().toUpper();
        // Both ends go even if they are no braces: the servers know such installations by the shortened id.
        return withoutPunctuation(guid.chopped(1).mid(1));
    });
}

QString getUuid()
{
    TAVORIN_PERF_SCOPE("KDcInfoCDetail::getUuid");
    return runOnce([] { return uuidFor(getHdid()); });
}

QString getUuid2()
{
    TAVORIN_PERF_SCOPE("KDcInfoCDetail::getUuid2");
    return runOnce([] { return uuidFor(getHdid2()); });
}

QString getMC()
{
    return runOnce([] {
        const QString number = overrideOf(&Overrides::mc);
        return withoutLeadingZeros(number.isEmpty() ? zrt::product::distribNumber() : number);
    });
}

void setMC(const QString &number)
{
    const std::scoped_lock lock(overrides().mutex);
    overrides().mc = number;
}

QString getVersion()
{
    return runOnce([] { return QString::fromStdString(commonText("Version").value_or(kUnknownVersion)); });
}

QString getVersionName()
{
    return zrt::product::versionName();
}

QString getSubVersionName()
{
    return zrt::product::subVersionName();
}

QString getLanguage()
{
    return QString::number(zrt::i18n::displayLCID());
}

QString regSubKeyCommon()
{
    return runOnce([] {
        const QString key = overrideOf(&Overrides::commonKey);
        return key.isEmpty() ? QString(kCommonKey) : key;
    });
}

void initRegSubKeyCommon(const QString &key)
{
    const std::scoped_lock lock(overrides().mutex);
    if (overrides().commonKey.isEmpty())
        overrides().commonKey = key;
}

bool randomHit(long num, long den)
{
    if (num <= 0)
        return false;
    return num >= den || QRandomGenerator::global()->generate64() % quint64(den) < quint64(num);
}

bool setCachePath(const QString &path)
{
    if (!QDir(path).exists())
        return false;
    const std::scoped_lock lock(overrides().mutex);
    overrides().cachePath = path;
    return true;
}

QString cachePathOverride()
{
    return overrideOf(&Overrides::cachePath);
}

void postSampledEvent(const QString &event, const QHash<QString, QString> &values)
{
    if (KDcInfoC *bridge = KDcInfoC::instance(); bridge && randomHit(1, kSamplingRate))
        bridge->postGeneralEvent(event, values, 0, 0);
}

} // namespace KDcInfoCDetail
