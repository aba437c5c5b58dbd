#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/load/PluginStaging_p.h>
#include <tavorin/plugin/load/PoolSteps_p.h>

#include <QMap>

namespace tavorin {

struct UpdateJob
{
    Attribute record; ///< As the attribute file is to hold it, but for `files`.
    QString diffVersion; ///< Empty for a full package.
    bool online = false;
    QByteArray data; ///< The package of an online plug-in. Any other lies in the staging folder.
    bool alreadyVerified = false;
    PoolSteps::IsCancelled isCancelled;
};

struct UpdateOutcome
{
    enum class Result { Installed, VerifyFailed, UncompressFailed };

    Result result = Result::Installed;
    QStringList diffAttempt; ///< What the statistics are to say of a difference package that failed; may be empty.
    QMap<QString, QByteArray> onlineData;
};

/// Checks the signature of the staged package, deletes it if that fails, and reports that.
[[nodiscard]] bool verifyStagedPackage(const Attribute &record);

} // namespace tavorin

/// Turns a package into a usable version: checks its signature, unpacks or applies it, and installs the result.
/// Failures are logged and reported. It blocks, and is meant for the pool. Until it begins to install, a cancel stops
/// it soon, and silently.
class TAVORIN_AUTOTEST_EXPORT KxPluginUpdate
{
public:
    [[nodiscard]] static tavorin::UpdateOutcome run(const tavorin::UpdateJob &job);

private:
    explicit KxPluginUpdate(const tavorin::UpdateJob &job);

    [[nodiscard]] bool verifyDownload();
    [[nodiscard]] bool doUncompress();
    [[nodiscard]] bool unpackInMemory();
    [[nodiscard]] bool unpack(const QString &folder, QStringList *files);
    [[nodiscard]] bool patch(QStringList &files);
    [[nodiscard]] bool install(const QStringList &files);

    const tavorin::UpdateJob &m_job;
    const tavorin::PluginStaging m_staging;
    tavorin::UpdateOutcome m_outcome;
};
