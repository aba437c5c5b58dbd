#pragma once

#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

namespace tavorin::test {

/// The list file that this user's own processes would write for `text`. Empty for an empty text.
[[nodiscard]] inline QByteArray storedList(QByteArray text)
{
    const bool made =
        zrt::KDES::encrypt(pluginkeys::cipherKey(), text) && KSignature::sign(text, pluginkeys::localPair().privateKey);
    return made ? text : QByteArray();
}

} // namespace tavorin::test
