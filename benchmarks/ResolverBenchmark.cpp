#include <support/Benchmark.h>

#include <tavorin/comm/dns/KDnsResolverHook.h>

#include <QString>

#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>

namespace {

constexpr int kPinnedHosts = 100;
constexpr quint32 kPinnedAddress = 0x0700007f; // 127.0.0.7 in network byte order

using GetAddrInfo = int (*)(const char *, const char *, const addrinfo *, addrinfo **);

/// The host that is looked up is one of them: the pinned answer costs most.
void pinHosts()
{
    for (int number = 1; number < kPinnedHosts; ++number)
        krpt_AddtoDnsResolverMap(QStringLiteral("host%1.tavorin.test").arg(number), kPinnedAddress);
    krpt_AddtoDnsResolverMap(QStringLiteral("localhost"), kPinnedAddress);
}

/// Ours: the executable links the library, so the plain name is the library's export.
GetAddrInfo ours = &::getaddrinfo;
/// The peer: the C library's own function, past our export.
GetAddrInfo peer =
    reinterpret_cast<GetAddrInfo>(::dlsym(::dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD), "getaddrinfo"));

/// Looks up "localhost" as a client of a stream service would.
template<GetAddrInfo *resolve>
void resolveLocalhost(benchmark::State &state)
{
    pinHosts();
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *first = nullptr;
    if ((*resolve)("localhost", "80", &hints, &first) != 0 || first->ai_family != AF_INET) {
        state.SkipWithError("localhost has no IPv4 address");
        return;
    }
    const bool isPinned = reinterpret_cast<sockaddr_in *>(first->ai_addr)->sin_addr.s_addr == kPinnedAddress;
    ::freeaddrinfo(first);
    if (isPinned != (resolve == &ours)) {
        state.SkipWithError("Only our function may answer the pinned address");
        return;
    }
    for (auto _ : state) {
        addrinfo *results = nullptr;
        if ((*resolve)("localhost", "80", &hints, &results) != 0) {
            state.SkipWithError("localhost does not resolve");
            break;
        }
        ::freeaddrinfo(results);
    }
}

} // namespace

TAVORIN_COMPARE("resolver", resolveLocalhost<&ours>, resolveLocalhost<&peer>);
