#include "KPlgxUnpacker_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/PluginList_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/pluginpkg/7z/K7z.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>

#include <algorithm>

using namespace tavorin;

namespace {

using enum KPluginReport::ManagerCode;
using Failure = std::optional<KPluginReport::ManagerCode>;
using Lists = QMap<QString, QByteArray>;

void report(const QString &phase, KPluginReport::ManagerCode code)
{
    pluginlog::error("KPlgxUnpacker::doRun %1 failed: KPluginReport::%2", phase,
                     QLatin1String(QMetaEnum::fromType<KPluginReport::ManagerCode>().valueToKey(code)));
    KPluginReport::writeInfoCollect(KPluginReport::ManagerInfo, code);
}

/// Only the publisher's key counts here, since every installation can sign with the local one.
bool takeSignature(QByteArray &data)
{
    if (!KSignature::instance()->verify(data))
        return false;
    data.chop(KSignature::kSignatureSize);
    return true;
}

Failure openPackage(const QString &path, const QString &expectedMd5, Lists &lists)
{
    std::optional<QByteArray> package = platform::readFile(path);
    if (!package)
        return PLUGINMGR_CONFIG_UNPACK_OPENPLGX_FAILED;
    if (package->isEmpty())
        return PLUGINMGR_CONFIG_UNPACK_EMPTY_PLGX;
    if (QLatin1String(QCryptographicHash::hash(*package, QCryptographicHash::Md5).toHex()) != expectedMd5)
        return PLUGINMGR_CONFIG_UNPACK_MD5_NOTMATCH;
    if (!takeSignature(*package))
        return PLUGINMGR_CONFIG_UNPACK_VERIFY_FAILED;
    if (!zrt::KDES::decrypt(pluginkeys::cipherKey(), *package))
        return PLUGINMGR_CONFIG_UNPACK_DECRYPT_FAILED;
    if (!K7z::extractSync(*package, &lists))
        return PLUGINMGR_CONFIG_UNPACK_EXTRACT_FAILED;
    return std::nullopt;
}

/// The plain text of a list, if the publisher signed it.
std::optional<QByteArray> publishedText(QByteArray list)
{
    return takeSignature(list) ? std::optional(std::move(list)) : std::nullopt;
}

Failure storeList(const QString &name, const std::optional<QByteArray> &text)
{
    if (!text)
        return PLUGINMGR_CONFIG_UNPACK_VERIFYPLG_FAILED;
    QByteArray list = *text;
    if (!zrt::KDES::encrypt(pluginkeys::cipherKey(), list))
        return PLUGINMGR_CONFIG_UNPACK_ENCRYPTPLG_FAILED;
    if (!KSignature::sign(list, pluginkeys::localPair().privateKey))
        return PLUGINMGR_CONFIG_UNPACK_SIGNPLG_FAILED;

    const auto path = platform::joinBelow(zrt::addonsRootPath(zrt::AddonsSuiteLists, /*create=*/false), name);
    if (!path)
        return PLUGINMGR_CONFIG_UNPACK_CREATEPLG_FAILED;
    const QFileInfo target(*path);
    if (!QDir().mkpath(target.path()))
        return PLUGINMGR_CONFIG_UNPACK_CREATEPLGDIR_FAILED;
    // Readers take no lock, and delete a list that fails its check, so they must never see half of one.
    auto replacement = target.isDir() ? std::nullopt : platform::AtomicFile::create(platform::toPath(*path));
    if (!replacement)
        return PLUGINMGR_CONFIG_UNPACK_CREATEPLG_FAILED;
    if (!replacement->file().write(asBytes(list)) || !replacement->commit())
        return PLUGINMGR_CONFIG_UNPACK_WRITEPLG_FAILED;

    pluginlog::warning("KPlgxUnpacker::doRun write plg success: %1", *path);
    return std::nullopt;
}

/// Whether a signed list is one that the manager would take under the index.
bool fitsIndex(const QByteArray &text, int listNumber)
{
    const std::optional<PluginList> stamp = PluginList::readStamp(text);
    return stamp && stamp->fitsIndex(listNumber);
}

/// Whether each signed list is one that the manager would take under the index. When one is not, the package is
/// refused, and each list that failed is reported here, the ones that the publisher did not sign too, since no list
/// reaches the step that would report them. Otherwise these are reported when they are stored, in their order.
bool fitIndex(const QMap<QString, std::optional<QByteArray>> &texts, int listNumber)
{
    const bool fit = std::all_of(texts.cbegin(), texts.cend(), [listNumber](const std::optional<QByteArray> &text) {
        return !text || fitsIndex(*text, listNumber);
    });
    if (fit)
        return true;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (!text.value()) {
            report("PLGWRITE_ASSERT", PLUGINMGR_CONFIG_UNPACK_VERIFYPLG_FAILED);
        } else if (!fitsIndex(*text.value(), listNumber)) {
            pluginlog::error("KPlgxUnpacker::doRun %1 is no list of the index %2", text.key(), listNumber);
            report("PLGWRITE_ASSERT", PLUGINMGR_CONFIG_UNPACK_VERIFYPLG_FAILED);
        }
    }
    return false;
}

bool unpack(const QString &path, const QString &expectedMd5, int listNumber)
{
    Lists lists;
    if (const Failure failure = openPackage(path, expectedMd5, lists)) {
        report("EXTRACT_ASSERT", *failure);
        QFile::remove(path);
        return false;
    }

    QMap<QString, std::optional<QByteArray>> texts;
    for (auto list = lists.cbegin(); list != lists.cend(); ++list)
        texts.insert(list.key(), publishedText(list.value()));
    if (!fitIndex(texts, listNumber))
        return false;

    bool storedAny = false;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (const Failure failure = storeList(text.key(), text.value()))
            report("PLGWRITE_ASSERT", *failure);
        else
            storedAny = true;
    }
    return storedAny;
}

} // namespace

KPlgxUnpacker::KPlgxUnpacker(QString plgxPath, QString expectedMd5, int listNumber)
    : m_packagePath(std::move(plgxPath))
    , m_expectedMd5(std::move(expectedMd5))
    , m_listNumber(listNumber)
{
}

void KPlgxUnpacker::doRun()
{
    TAVORIN_PERF_SCOPE("KPlgxUnpacker::doRun");
    Q_EMIT unpackFinished(unpack(m_packagePath, m_expectedMd5, m_listNumber));
}

#include "moc_KPlgxUnpacker_p.cpp"
