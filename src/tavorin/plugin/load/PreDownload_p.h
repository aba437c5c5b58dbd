#pragma once

#include <tavorin/plugin/KPluginReport_p.h>

#include <optional>

struct Attribute;

namespace tavorin {

/// Looks for a package that another part of the suite has fetched ahead of need, where the record allows that, and
/// stages the first one that the publisher has signed. Answers the report code of its source. Meant for the pool.
[[nodiscard]] std::optional<KPluginReport::SuccessCode> doPreDownload(const Attribute &record);

} // namespace tavorin
