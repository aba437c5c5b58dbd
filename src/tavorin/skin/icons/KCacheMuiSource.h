#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/cache/KCacheSource.h>
#include <tavorin/skin/icons/FileTimes.h>

/// The cache source for values that are made from the localised copies of one file. A changed copy, or other languages,
/// give another id and so an empty cache.
class TAVORIN_EXPORT KCacheMuiSource : public KCacheSource
{
public:
    /// `relPath` is as for zrt::i18n::getFilePaths().
    explicit KCacheMuiSource(const QString &relPath);
    /// A copy has the same id.
    ///@{
    KCacheMuiSource(const KCacheMuiSource &) = default;
    KCacheMuiSource &operator=(const KCacheMuiSource &) = default;
    ///@}
    virtual ~KCacheMuiSource() = default;

    bool isChanged() override;
    unsigned int id() override;

private:
    tavorin::FileTimes m_times;
    unsigned int m_id;
};
