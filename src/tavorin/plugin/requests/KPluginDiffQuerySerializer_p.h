#pragma once

#include <tavorin/plugin/requests/KPluginDiffQueryer_p.h>

#include <QHash>
#include <QList>

/// The request and the answer of the difference service.
namespace KPluginDiffQuerySerializer {

/// Leaves out the queryers that have missed no version.
[[nodiscard]] QByteArray pack(const QList<KPluginDiffQueryer *> &batch);

/// Empty unless `answer` is a JSON object.
[[nodiscard]] QVariantMap unpack(const QByteArray &answer);

/// The entries of `answer` by whom they are for. Of two queryers that ask the same, that is the later.
[[nodiscard]] QHash<KPluginDiffQueryer *, QVariantMap> parse(const QVariantMap &answer,
                                                             const QList<KPluginDiffQueryer *> &batch);

} // namespace KPluginDiffQuerySerializer
