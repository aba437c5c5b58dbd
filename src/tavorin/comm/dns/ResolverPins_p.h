#pragma once

#include <tavorin/Export.h>

#include <cstdint>

struct addrinfo;

namespace tavorin::dns {

/// Writes `ipv4` (network byte order) into the first IPv4 entry of `results` and into every later entry that carried
/// the same address, which is how the C library repeats an address for each socket type. Other entries stay.
TAVORIN_AUTOTEST_EXPORT void pinFirstIpv4(addrinfo *results, std::uint32_t ipv4);

} // namespace tavorin::dns
