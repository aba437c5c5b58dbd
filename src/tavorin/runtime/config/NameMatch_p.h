#pragma once

namespace tavorin {

/// How the name of an INI entry is compared. The case of its section never matters.
enum class NameMatch {
    PreferExact, ///< The exact spelling if the file has it, else any that differs only in case.
    Exact, ///< For enciphered names, in which case is information.
};

} // namespace tavorin
