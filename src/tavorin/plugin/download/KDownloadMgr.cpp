#include "KDownloadMgr.h"

#include <tavorin/plugin/download/NetFetch_p.h>

KDownloadMgr *KDownloadMgr::defaultInstance()
{
    static auto *const instance = new KDownloadMgr;
    return instance;
}

TASKID KDownloadMgr::createTask(const KDownloadParams &params)
{
    if (!tavorin::netfetch::transferFactory())
        return kInvalidTaskId;
    const std::scoped_lock lock(m_mutex);
    m_unattached.insert(++m_lastId, params);
    return m_lastId;
}

std::optional<KDownloadParams> KDownloadMgr::takeTask(TASKID id)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_unattached.contains(id))
        return std::nullopt;
    return m_unattached.take(id);
}
