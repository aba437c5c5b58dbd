#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The forms in which scripts reach the Ruby host. Usable from any thread.
namespace tavorin::ruby {

/// Whether the file name's suffix, after its last dot, is `suffix` in any case.
[[nodiscard]] bool hasSuffix(const QString &path, QLatin1String suffix);

/// The script text of enciphered script data: a body, enciphered with `zrt::KDES` under the plug-in key, followed
/// by the publisher's 128-byte signature of it. Empty unless the signature holds and the body deciphers.
[[nodiscard]] std::optional<QByteArray> decipherScript(const QByteArray &data);

/// The same for an ".rbx" file.
[[nodiscard]] std::optional<QByteArray> decipherScriptFile(const QString &path);

/// Whether a plain ".rb" file carries the publisher's signature, after a last line "#" so that Ruby reads it as a
/// comment: without that line it would be a syntax error, or even code.
[[nodiscard]] bool isSignedPlainScriptFile(const QString &path);

/// `path` as the body of a single-quoted Ruby string.
[[nodiscard]] QString singleQuotedBody(const QString &path);

} // namespace tavorin::ruby
