#pragma once

#include <tavorin/Export.h>

#include <string>
#include <vector>

/// What keeps the configuration folder of the program from being read. The readers take a missing or damaged file
/// for one without values, which silently makes the product another one: blank edition, no log, no switches.
namespace zrt::configs {

/// One sentence for each shipped file of "cfgs" (deployment.ini, product.dat, setup.cfg) that is missing, cannot be
/// read or cannot be deciphered, and for an oem.ini that is there but cannot be read, naming it and what is wrong;
/// empty when all can be read. Checked once per process.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT const std::vector<std::string> &configurationDamage();

/// False when "product.dat" is missing or cannot be deciphered with the key of "deployment.ini". Its switches are
/// then unknown rather than off.
[[nodiscard]] bool productFileIsReadable();

/// Writes configurationDamage() into the log as warnings, and on standard error. Call it when the application has
/// the name that the log takes.
void warnOfConfigurationDamage();

} // namespace zrt::configs
