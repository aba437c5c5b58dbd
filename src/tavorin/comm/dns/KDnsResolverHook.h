#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The process's own answers for chosen host names ("pins"): a map from host name to one IPv4 address, which every
/// getaddrinfo() of the process honours once the hook is installed.
///
/// The library exports getaddrinfo() itself and calls the C library's one through it, so the hook catches direct
/// calls, QHostInfo and libcurl alike. That works only where the dynamic linker finds our definition first: when the
/// executable links libtavorin directly, or preloads it. A host that reaches the library only through another shared
/// object, or loads it with dlopen(), keeps the C library's resolver; the map then fills but nothing is patched, as
/// with a resolver that cannot be hooked.
///
/// A pinned address replaces the first IPv4 address of a successful answer, in every entry that the C library repeats
/// for a socket type. A failed lookup stays failed, IPv6 entries stay as they are, and names are compared exactly,
/// letter case included.
///
/// The switch "disablecustomresolver" = 1 under HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common, read at the first
/// call of one of these functions, turns all of them into no-ops for the process. So does a VPN or proxy client's
/// module
/// ("sockswrap.dll" and its kin, as nativeBinaryPath() maps them) that is in the process by then, unless the switch
/// "disablevpncompat" there is 1.
///
/// Any thread may call them, also before the library's static objects are made and after they are destroyed.

/// Installs the hook, unless it was installed or removed before.
TAVORIN_EXPORT void kdnshk_EnableDetour();

/// Installs the hook as kdnshk_EnableDetour() does, then pins `host` to `ipv4`, an address in network byte order as
/// in sockaddr_in. An existing pin of the host stays: delete it first to replace it. 0.0.0.0 is never pinned.
TAVORIN_EXPORT void krpt_AddtoDnsResolverMap(const QString &host, quint32 ipv4);
/// Removes the pin of `host`, if any.
TAVORIN_EXPORT void krpt_DeleteFromDnsResolverMap(const QString &host);
/// Removes every pin and the hook, for good: later pins fill the map but are not honoured.
TAVORIN_EXPORT void krpt_RemoveDnsResolverHook();

extern "C" {
/// As krpt_AddtoDnsResolverMap(), with the host in UTF-8.
TAVORIN_EXPORT void krpt_AddtoDnsResolverMap_simplechar(const char *host, quint32 ipv4);
/// As krpt_DeleteFromDnsResolverMap(), with the host in UTF-8.
TAVORIN_EXPORT void krpt_DeleteFromDnsResolverMap_simplechar(const char *host);
}
