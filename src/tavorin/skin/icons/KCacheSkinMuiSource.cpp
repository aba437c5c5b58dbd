#include "KCacheSkinMuiSource_p.h"

#include <tavorin/i18n/I18n.h>

#include <QHash>

KCacheSkinMuiSource::KCacheSkinMuiSource(const QStringList &paths)
    : m_times(paths)
    , m_id(qHash(m_times.toString(zrt::i18n::language())))
{
}
