#include "KDnsResolverHook.h"

#include <tavorin/comm/dns/ResolverPins_p.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>

namespace {

using GetAddrInfo = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
using PinMap = std::map<std::string, std::uint32_t, std::less<>>;

constexpr char kSwitchesKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)";
constexpr char kDisableSwitch[] = "disablecustomresolver";
constexpr char kTunnelCompatibilitySwitch[] = "disablevpncompat";
constexpr int kSwitchedOn = 1;

/// Clients of VPNs and proxies that route the process's connections themselves: beside them, a pinned address would
/// lead past the tunnel.
constexpr std::array kTunnelModules{"SangforTcp.dll",   "1_SangforTcp.dll", "SangforNsp.dll",
                                    "1_SangforNsp.dll", "portforward.dll",  "ASProxy.dll",
                                    "sockswrap.dll",    "3_ProxyIE.dll",    "SSLVPNRedirector.dll"};

/// Other libraries resolve names from their static constructors and destructors, and threads resolve while the
/// process exits. So the state is constant-initialised, trivially destructible, and its map is never freed.
struct ResolverState
{
    std::mutex mutex;
    PinMap *pins = nullptr;
    std::atomic<bool> installed{false};
    std::atomic<bool> removed{false};
    std::atomic<GetAddrInfo> real{nullptr};
};

constinit ResolverState state;

GetAddrInfo realGetaddrinfo()
{
    GetAddrInfo real = state.real.load(std::memory_order_acquire);
    if (!real) {
        real = reinterpret_cast<GetAddrInfo>(::dlsym(RTLD_NEXT, "getaddrinfo"));
        state.real.store(real, std::memory_order_release);
    }
    return real;
}

int callReal(const char *node, const char *service, const addrinfo *hints, addrinfo **results)
{
    const GetAddrInfo real = realGetaddrinfo();
    return real ? real(node, service, hints, results) : EAI_FAIL;
}

bool hasTunnelModule()
{
    return std::any_of(kTunnelModules.begin(), kTunnelModules.end(),
                       [](const char *name) { return tavorin::platform::Module::isLoaded(QLatin1String(name)); });
}

/// Decided on the first use of the pins, with the modules that are in the process by then.
bool resolverAllowed()
{
    static const bool allowed = [] {
        const tavorin::platform::RegistrySettings switches(QString::fromLatin1(kSwitchesKey));
        if (switches.value(kDisableSwitch, 0).toInt() == kSwitchedOn)
            return false;
        return switches.value(kTunnelCompatibilitySwitch, 0).toInt() == kSwitchedOn || !hasTunnelModule();
    }();
    return allowed;
}

bool isHooked()
{
    return state.installed.load(std::memory_order_acquire) && !state.removed.load(std::memory_order_acquire);
}

/// Under the lock.
PinMap &pins()
{
    if (!state.pins)
        state.pins = new PinMap;
    return *state.pins;
}

} // namespace

namespace tavorin::dns {

void pinFirstIpv4(addrinfo *results, std::uint32_t ipv4)
{
    const auto ipv4Of = [](addrinfo *entry) -> in_addr * {
        if (entry->ai_family != AF_INET || !entry->ai_addr || entry->ai_addrlen < sizeof(sockaddr_in))
            return nullptr;
        return &reinterpret_cast<sockaddr_in *>(entry->ai_addr)->sin_addr;
    };
    std::optional<in_addr_t> replaced;
    for (addrinfo *entry = results; entry; entry = entry->ai_next) {
        in_addr *address = ipv4Of(entry);
        if (!address || (replaced && address->s_addr != *replaced))
            continue;
        replaced = address->s_addr;
        address->s_addr = ipv4;
    }
}

} // namespace tavorin::dns

void kdnshk_EnableDetour()
{
    if (resolverAllowed())
        state.installed.store(true, std::memory_order_release);
}

void krpt_AddtoDnsResolverMap(const QString &host, quint32 ipv4)
{
    if (!resolverAllowed() || ipv4 == INADDR_ANY)
        return;
    kdnshk_EnableDetour();
    const std::lock_guard lock(state.mutex);
    pins().try_emplace(host.toStdString(), ipv4);
}

void krpt_DeleteFromDnsResolverMap(const QString &host)
{
    if (!resolverAllowed())
        return;
    const std::lock_guard lock(state.mutex);
    if (state.pins)
        state.pins->erase(host.toStdString());
}

void krpt_RemoveDnsResolverHook()
{
    if (!resolverAllowed())
        return;
    {
        const std::lock_guard lock(state.mutex);
        if (state.pins)
            state.pins->clear();
    }
    state.removed.store(true, std::memory_order_release);
}

void krpt_AddtoDnsResolverMap_simplechar(const char *host, quint32 ipv4)
{
    krpt_AddtoDnsResolverMap(QString::fromUtf8(host), ipv4);
}

void krpt_DeleteFromDnsResolverMap_simplechar(const char *host)
{
    krpt_DeleteFromDnsResolverMap(QString::fromUtf8(host));
}

/// Takes the place of the C library's function for every object that the dynamic linker resolves after us (see the
/// header). The lock is held only for the look-up, so that lookups of different threads overlap.
extern "C" TAVORIN_EXPORT int getaddrinfo(const char *node, const char *service, const addrinfo *hints,
                                          addrinfo **results)
{
    if (!node || !isHooked())
        return callReal(node, service, hints, results);

    std::optional<std::uint32_t> pinned;
    {
        const std::lock_guard lock(state.mutex);
        if (state.pins) {
            if (const auto found = state.pins->find(std::string_view(node)); found != state.pins->end())
                pinned = found->second;
        }
    }
    const int error = callReal(node, service, hints, results);
    if (error == 0 && pinned)
        tavorin::dns::pinFirstIpv4(*results, *pinned);
    return error;
}
