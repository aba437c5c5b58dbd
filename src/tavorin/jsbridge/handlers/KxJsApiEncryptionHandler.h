#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.crypto": random AES keys, AES-CBC, the suite's RSA public key and its C64 text form, for pages.
///
/// Every method but getC64CodecEncodeData() serves level 0 only. A cipher that fails answers an empty text and no
/// error. The built-in AES key is the setting "Keys/PageAes" and the RSA public key "Keys/PagePublic"; without the
/// latter both RSA methods answer empty texts. A setting that is missing or of no use is logged as a warning, once, by
/// its name.
class TAVORIN_EXPORT KxJsApiEncryptionHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJsApiEncryptionHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// "data" in one PKCS#1 v1.5 block, answered as "encrypted" in Base64 on one line.
    virtual void rsaPubEncrypt(KxWebViewJSContext &context);
    /// Recovers "decrypted" from the Base64 "data", a block that the matching private key has signed.
    virtual void rsaPubDecrypt(KxWebViewJSContext &context);
    /// "key": "keylen" characters drawn from the system's random generator: the digits and the letters, with G and g in
    /// the places of J and j. Empty for a length of 0 or less, or over 65536.
    virtual void genAesKey(KxWebViewJSContext &context);
    /// Takes "key" (16, 24 or 32 bytes; empty for the built-in one), "data" and "iv" (used only when of 16 bytes, else
    /// zeros). Answers "encrypted": Base64 with a line feed after every 72 characters and at the end.
    virtual void aesEncrypt(KxWebViewJSContext &context);
    /// The same arguments, with "data" in Base64. Answers "decrypted".
    virtual void aesDecrypt(KxWebViewJSContext &context);
    /// "encrypt_version": "1.0".
    virtual void getEncryptVersion(KxWebViewJSContext &context);
    /// "value": the C64 form of "data"; "callstatus" "error" without it.
    virtual void getC64CodecEncodeData(KxWebViewJSContext &context);

private:
    [[nodiscard]] bool isTrusted(KxWebViewJSContext &context) const;
};
