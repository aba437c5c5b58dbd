#pragma once

#include <tavorin/Export.h>

#include <string>

/// The cipher of the names and values in the configuration files: AES-256 in ECB mode with PKCS#7 padding under the
/// deployment's "Keys/Configuration", in a Base64 that is legal in INI names. It hides facts from a casual look and
/// protects nothing. Both directions answer an empty text for an empty one and on every failure.
namespace zrt {

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::string encryptConfigText(const std::string &plain);
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::string decryptConfigText(const std::string &stored);

} // namespace zrt
