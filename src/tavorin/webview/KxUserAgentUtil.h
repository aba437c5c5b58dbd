#pragma once

#include <tavorin/Export.h>

#include <QNetworkCookie>
#include <QString>

/// How the suite identifies itself to the maker's web services. Each text is computed once per process; the first
/// one that needs the device identity may wait five seconds for it.
class TAVORIN_EXPORT KxUserAgentUtil
{
public:
    /// "QPXUA/1.0 (pc-office:VERSION; windows:10.0 Win64 x64; HDID2:NAME)", with the computer's name in URL-safe
    /// Base64. " Win64 x64" names a 64-bit x86 machine, " WOW64" a 32-bit program on one; other machines leave it out.
    [[nodiscard]] static QString getUserAgent();
    /// The user agent in URL-safe Base64, padded.
    [[nodiscard]] static QString getBase64UserAgent();
    /// The cookie "qpxua" for the maker's domain, good for a year from now. While that setting is empty the cookie has
    /// no domain and must not be stored, since it would go to whichever host it is stored for.
    [[nodiscard]] static QNetworkCookie getUserAgentCookie();
    /// The root of the maker's web site, for which the cookie is stored; empty while it is not set.
    [[nodiscard]] static QString getUserAgentTargetUrl();
    /// The suite version of the registry, the user's before the machine's, or else of "setup.cfg".
    [[nodiscard]] static QString getVersion();
    /// The device identity, or a fixed text when there is none.
    [[nodiscard]] static QString getHDID2();
};
