#include "KCacheMuiSource.h"

#include <tavorin/i18n/MuiFiles.h>

#include <QHash>

KCacheMuiSource::KCacheMuiSource(const QString &relPath)
    : m_times(zrt::i18n::getFilePaths(relPath))
    , m_id(qHash(QString("version-2.0" + m_times.toString())))
{
}

bool KCacheMuiSource::isChanged()
{
    return m_times.isChanged();
}

unsigned int KCacheMuiSource::id()
{
    return m_id;
}
