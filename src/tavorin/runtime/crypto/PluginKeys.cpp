#include "PluginKeys_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/crypto/KSignature.h>

#include <QFileInfo>

#include <chrono>
#include <mutex>

namespace tavorin::pluginkeys {
namespace {

constexpr std::chrono::seconds kLockTimeout{5};

QString setting(std::string_view key)
{
    return QString::fromStdString(deployment::value(key));
}

KeyPair pairOf(const QString &privateKey)
{
    const QString publicKey = KSignature::publicKeyOf(privateKey);
    return publicKey.isEmpty() ? KeyPair() : KeyPair{privateKey, publicKey};
}

KeyPair pairOfUser()
{
    // Two processes that each made a pair would reject each other's files.
    const auto lock = platform::NamedLock::acquire(u"LocalSigningKey", kLockTimeout);
    if (!lock)
        return {};

    const QString path = platform::fromPath(platform::folders::configHome() / "tavorin/local-signing.key");
    const std::optional<QByteArray> stored = platform::readFile(path);
    // A key that cannot be read just now may be sound, and what it has signed would be lost with it.
    if (!stored && QFileInfo::exists(path))
        return {};
    KeyPair pair = pairOf(QString::fromLatin1(stored.value_or(QByteArray())));
    if (!pair.privateKey.isEmpty())
        return pair;

    const bool made = KSignature::genKey(pair.privateKey, pair.publicKey)
        && platform::replaceFile(path, pair.privateKey.toLatin1(), platform::kPrivateFile);
    return made ? pair : KeyPair();
}

} // namespace

QString cipherKey()
{
    return setting("Keys/PluginCipher");
}

QString publisherKey()
{
    return setting("Keys/PublisherPublic");
}

KeyPair localPair()
{
    // Never destroyed: a pool thread may still be signing while the process exits.
    static auto &pair = *new KeyPair;
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    if (pair.privateKey.isEmpty()) {
        const QString configured = setting("Keys/LocalPrivate");
        pair = configured.isEmpty() ? pairOfUser() : pairOf(configured);
    }
    return pair;
}

bool verifyStored(const QByteArray &data)
{
    return KSignature::instance()->verify(data) || KSignature::verify(data, localPair().publicKey);
}

} // namespace tavorin::pluginkeys
