#include "KFileCRCTask_p.h"

#include <tavorin/runtime/cache/KCacheFile_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

KFileCRCTask::KFileCRCTask(QByteArray content, QString name)
    : m_content(std::move(content))
    , m_name(std::move(name))
{
}

void KFileCRCTask::doRun()
{
    TAVORIN_PERF_SCOPE("KFileCRCTask::doRun");
    Q_EMIT updateCRC(static_cast<int>(KCacheFile::checksum(tavorin::asBytes(m_content))), m_name);
}

#include "moc_KFileCRCTask_p.cpp"
