#pragma once

#include <tavorin/Export.h>

/// A client of the key/value cache (see Cache.h). It is deleted through its own class, never through this one.
class TAVORIN_EXPORT KCacheSource
{
public:
    KCacheSource() = default;
    /// A copy is a source with the same id.
    ///@{
    KCacheSource(const KCacheSource &) = default;
    KCacheSource &operator=(const KCacheSource &) = default;
    ///@}

    /// Whether what the cached values were made from has changed. For the client's own use: the cache never asks.
    virtual bool isChanged() = 0;
    /// Names the cache. Sources with the same id share their values, so derive it from all that they depend on.
    virtual unsigned int id() = 0;

protected:
    ~KCacheSource() = default;
};
