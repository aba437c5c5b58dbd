#pragma once

#include <string>
#include <string_view>

namespace tavorin::platform {

inline constexpr char kRegistrySeparator = '\\';

/// `name` in upper case: the form in which names are compared.
[[nodiscard]] std::string foldRegistryName(std::string_view name);

/// Appends the parts of `relativePath`, separated by "\" or "/", to a path whose parts are joined with "\".
void appendRegistryPath(std::string &path, std::string_view relativePath);

} // namespace tavorin::platform
