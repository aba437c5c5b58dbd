#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

class QDomDocument;

namespace zrt {

/// The cipher of the suite's data files: single DES in ECB mode. The data is padded with 1 to 8 bytes, each the
/// complement of its last byte. This hides a file from a casual reader and no more; see docs/security.md.
///
/// A key has at least 8 characters, of which the first 8 count, as Latin-1. Usable from any thread.
class TAVORIN_EXPORT KDES
{
public:
    /// Pads and enciphers `data` in place. False, with `data` unchanged, for a short key or empty data.
    [[nodiscard]] static bool encrypt(const QString &key, QByteArray &data);

    /// Deciphers `data` in place and strips the padding. False, with `data` unchanged, for a short key or data that
    /// is empty or not whole blocks. Also false when the padding is wrong; `data` is then deciphered but not cut.
    /// About one wrong key in 256 passes, so success proves nothing about the key.
    [[nodiscard]] static bool decrypt(const QString &key, QByteArray &data);
};

/// Reads the file at `path` without its last `trailerSize` bytes, deciphers it with `KDES` unless `key` is empty, and
/// parses it into `document` without namespace processing. False if any of that fails. The trailer is not checked:
/// for a signed file pass `KSignature::kSignatureSize`, and verify the file first.
[[nodiscard]] TAVORIN_EXPORT bool readDesEncryptedFile(const QString &path, QDomDocument &document, const QString &key,
                                                       int trailerSize);

} // namespace zrt
