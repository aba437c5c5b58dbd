#include "KxPluginUpdate_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/load/DiffStatistics_p.h>
#include <tavorin/plugin/load/PluginPatch_p.h>
#include <tavorin/pluginpkg/7z/K7z_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/pluginpkg/patch/CUpdatePatchStatus.h>
#include <tavorin/runtime/crypto/KSignature.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tavorin;

namespace {

/// Always answers false.
bool fail(const Attribute &record, KPluginReport::PluginCode code, const char *cause, const QStringList &details = {})
{
    pluginlog::warning("KPluginPrivate::doUpdate %1 %2: %3", record.name, record.version,
                       (QStringList(QString::fromLatin1(cause)) + details).join(u' '));
    KPluginReport::writeInfoCollect(KPluginReport::PluginInfo, code,
                                    QStringList{record.name, record.version} + details);
    return false;
}

bool failVerification(const Attribute &record)
{
    return fail(record, KPluginReport::PLUGIN_VERIFY_FAILED, "the package is not signed by the publisher");
}

} // namespace

bool tavorin::verifyStagedPackage(const Attribute &record)
{
    const QString package = PluginStaging(record).packagePath();
    if (KSignature::instance()->verifyFile(package))
        return true;
    QFile::remove(package);
    return failVerification(record);
}

KxPluginUpdate::KxPluginUpdate(const UpdateJob &job)
    : m_job(job)
    , m_staging(job.record)
{
}

UpdateOutcome KxPluginUpdate::run(const UpdateJob &job)
{
    pluginlog::warning("KPluginPrivate::doUpdate: %1 %2", job.record.name, job.record.version);
    KxPluginUpdate update(job);
    // A cancelled load fails silently, as whatever it finds is no longer anybody's concern.
    if (job.isCancelled() || (!job.alreadyVerified && !update.verifyDownload()))
        update.m_outcome.result = UpdateOutcome::Result::VerifyFailed;
    else if (job.isCancelled() || !update.doUncompress())
        update.m_outcome.result = UpdateOutcome::Result::UncompressFailed;

    if (!job.online)
        update.m_staging.remove();
    return update.m_outcome;
}

bool KxPluginUpdate::verifyDownload()
{
    const bool isSigned = m_job.online ? KSignature::instance()->verify(m_job.data) || failVerification(m_job.record)
                                       : verifyStagedPackage(m_job.record);
    if (!isSigned)
        m_outcome.diffAttempt = diffAttempt(DiffOutcome::VerifyFailed);
    return isSigned;
}

bool KxPluginUpdate::doUncompress()
{
    pluginlog::warning("KPluginPrivate::doUncompress: %1 %2", m_job.record.name, m_job.record.version);
    if (m_job.online)
        return unpackInMemory();
    if (!QFile::exists(m_staging.packagePath()))
        return fail(m_job.record, KPluginReport::PLUGIN_PACKAGE_MISSING, "the package is gone");

    // A process that was killed may have left its files.
    platform::removeTree(m_staging.filesFolder());
    QStringList files = m_job.record.files;
    const bool isStaged = m_job.diffVersion.isEmpty() ? unpack(m_staging.filesFolder(), &files) : patch(files);
    return isStaged && install(files);
}

bool KxPluginUpdate::unpackInMemory()
{
    if (sevenz::extractArchive(m_job.data, m_outcome.onlineData, m_job.isCancelled))
        return true;
    return !m_job.isCancelled()
        && fail(m_job.record, KPluginReport::PLUGIN_EXTRACT_FAILED, "the package does not unpack");
}

bool KxPluginUpdate::unpack(const QString &folder, QStringList *files)
{
    const auto failure = sevenz::extractArchive(m_staging.packagePath(), folder, /*prefix=*/{}, /*verify=*/true, files,
                                                m_job.isCancelled);
    if (m_job.isCancelled())
        return false;
    if (!failure)
        return true;
    const QStringList details = {QString::number(failure->error), failure->detail};
    m_outcome.diffAttempt = diffAttempt(DiffOutcome::UnpackFailed, details);
    return fail(m_job.record, KPluginReport::PLUGIN_EXTRACT_FAILED, "the package does not unpack", details);
}

bool KxPluginUpdate::patch(QStringList &files)
{
    // A folder that could not be made has an empty path, into which nothing unpacks.
    const QTemporaryDir patchFolder(m_staging.root() + "/patch-XXXXXX");
    if (!unpack(patchFolder.path(), nullptr))
        return false;

    const QString oldFolder = pluginVersionFolder(m_job.record.name, m_job.diffVersion);
    const PatchResult result = doApplyPatch(oldFolder, patchFolder.path(), m_staging.filesFolder(), m_job.isCancelled);
    if (m_job.isCancelled())
        return false;
    if (result.error) {
        pluginlog::warning("KPluginPrivate::doUncompress doApplyPatch failed %1 %2 %3", m_job.record.name, result.error,
                           result.errorText);
        m_outcome.diffAttempt =
            diffAttempt(DiffOutcome::PatchFailed, {QString::number(result.error), result.errorText});
        return false;
    }
    if (result.files.isEmpty()) {
        const QString error = QString::number(CUpdatePatchStatus::ListUnusable);
        const QString text = QStringLiteral("no file is listed");
        pluginlog::warning("KPluginPrivate::doUncompress doApplyPatch filepaths failed %1 %2 %3", m_job.record.name,
                           error, text);
        m_outcome.diffAttempt = diffAttempt(DiffOutcome::PatchFailed, {error, text});
        return false;
    }
    files = result.files;
    return true;
}

bool KxPluginUpdate::install(const QStringList &files)
{
    Attribute record = m_job.record;
    record.files = files;
    if (!writePluginAttrFile(m_staging.root(), record, m_job.diffVersion))
        return fail(record, KPluginReport::PLUGIN_WRITE_ATTR_FAILED, "the attribute file cannot be written");
    return m_staging.install()
        || fail(record, KPluginReport::PLUGIN_EXTRACT_FAILED, "the files cannot be moved into the pool");
}
