#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

/// The keys of the plug-in files, from the section "Keys" of cfgs/deployment.ini. Usable from any thread.
///
/// There are two signing pairs, because a private key that every installation holds is no secret. The publisher's
/// never leaves the publisher, and alone vouches for what is downloaded. The local one signs what this user's own
/// processes write, and must never be accepted for a download.
namespace tavorin::pluginkeys {

/// Keys as `KSignature` takes them.
struct KeyPair
{
    QString privateKey;
    QString publicKey;
};

/// The key for `zrt::KDES`.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cipherKey();

/// The publisher's public key, which `KSignature::instance()` starts with; empty when the deployment sets none.
[[nodiscard]] QString publisherKey();

/// The pair that the deployment sets, or else the user's own, which the first call of any process makes and stores.
/// Empty, so that signing fails, while it can be neither read nor stored.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT KeyPair localPair();

/// Whether `data` is signed with either pair. For plug-in lists and settings that lie on this machine.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool verifyStored(const QByteArray &data);

} // namespace tavorin::pluginkeys
