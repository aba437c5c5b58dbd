#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/download/KDownloadParams.h>

#include <QHash>

#include <mutex>
#include <optional>

using TASKID = quint64;

inline constexpr TASKID kInvalidTaskId = ~TASKID(0);

/// Numbers the transfers of the process, and keeps each description until a KDownloadTask is attached to it.
/// May be used from any thread.
class TAVORIN_EXPORT KDownloadMgr
{
public:
    /// The process's manager, which lives until the process ends.
    [[nodiscard]] static KDownloadMgr *defaultInstance();

    /// A new id, or kInvalidTaskId when the module "netfetch" cannot be loaded. Nothing is sent or checked yet: a bad
    /// address fails like any other transfer, through KDownloadTask::onError().
    [[nodiscard]] TASKID createTask(const KDownloadParams &params);

private:
    friend class KDownloadTask;
    KDownloadMgr() = default;

    [[nodiscard]] std::optional<KDownloadParams> takeTask(TASKID id);

    std::mutex m_mutex;
    TASKID m_lastId = 0;
    QHash<TASKID, KDownloadParams> m_unattached;
};
