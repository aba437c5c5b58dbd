#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/cache/KCacheSource.h>

#include <QString>
#include <QVariant>

/// Values that are dear to compute, kept on disk and shared by all processes of the user.
///
/// Each source id has a cache of its own. Only the id is kept, so a source may be deleted after any call. A value must
/// be of a type that QDataStream can carry. No call waits for another process. Use the cache from one thread.
namespace zrt::cache {

/// The value of `key`; `defaultValue` when there is none, it is damaged, or the cache's files cannot be used.
/// What other processes have stored shows at the first use of an id, and whenever this process writes.
[[nodiscard]] TAVORIN_EXPORT QVariant value(KCacheSource *source, const QString &key,
                                            const QVariant &defaultValue = {});

/// Stores a value, which this process sees at once. It is written from the event loop when ten have gathered, and by
/// zrt::clear(). If another process has written meanwhile, the keys that are in the files then keep their values there.
/// False only when the cache's files cannot be used.
TAVORIN_EXPORT bool setValue(KCacheSource *source, const QString &key, const QVariant &value);

} // namespace zrt::cache
