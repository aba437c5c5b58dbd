#pragma once

#include <tavorin/runtime/cache/KCacheSource.h>
#include <tavorin/skin/icons/FileTimes.h>

/// The cache source of a skin's icons in the current language. Of a folder it sees only the folder's own time, which
/// does not change when a file in it is edited.
class TAVORIN_AUTOTEST_EXPORT KCacheSkinMuiSource final : public KCacheSource
{
public:
    explicit KCacheSkinMuiSource(const QStringList &paths);

    bool isChanged() override { return m_times.isChanged(); }
    unsigned int id() override { return m_id; }

private:
    tavorin::FileTimes m_times;
    unsigned int m_id;
};
