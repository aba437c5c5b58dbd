#pragma once

#include <QString>

#include <string>

namespace tavorin {

/// Whether the deployment names an authority and a signer. Without them verifySigner() refuses every file.
[[nodiscard]] bool canVerifySigner();

/// Whether "<file>.p7s" is a signature of the file by the signer that the deployment names. False while it names none.
[[nodiscard]] bool verifySigner(const QString &file);

/// What the module "signcheck" exports as "SignCheckSigner". It is a module so that only a process that checks a
/// signature pays for loading OpenSSL.
///
/// True when `signature` is a detached CMS signature of `file`, made with a code-signing certificate that leads to one
/// in the PEM file `authority`. `name` is then the certificate's common name, in UTF-8.
using SignCheckSignerFunction = bool(const char *file, const char *signature, const char *authority, std::string &name);

} // namespace tavorin
