#pragma once

#include <tavorin/platform/registry/RegistryValue.h>

#include <QVariant>

#include <optional>

namespace tavorin::platform {

/// The stored form of `variant`; RegistrySettings has the table.
[[nodiscard]] RegistryValue toRegistryValue(const QVariant &variant);

/// Empty when the value's type is unknown. Binary and untyped values read as UTF-16 text, and both kinds of Dword in
/// little-endian order. An empty text is never a null QString, so that it differs from an absent value.
[[nodiscard]] std::optional<QVariant> fromRegistryValue(const RegistryValue &value);

} // namespace tavorin::platform
