/*
 * Tells whether a detached CMS signature fits a file and comes from a code signer under the given
 * authority, and reads that signer's common name. The exported function wraps findSigner(), which
 * opens the three inputs, verifies, and only then looks at the signer. The helpers report failure
 * as null or false, so the caller learns no reason.
 */
#include <tavorin/pluginpkg/ModuleSigner_p.h>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

struct Release
{
    void operator()(BIO *stream) const { BIO_free(stream); }
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
    void operator()(CMS_ContentInfo *message) const { CMS_ContentInfo_free(message); }
};

using Stream = std::unique_ptr<BIO, Release>;
using Store = std::unique_ptr<X509_STORE, Release>;
using Message = std::unique_ptr<CMS_ContentInfo, Release>;

// Expects DER. A message with content of its own gives null, since the content has to come from
// the file.
Message readDetachedSignature(const char *path)
{
    const Stream stream(BIO_new_file(path, "rbe"));
    Message message(stream ? d2i_CMS_bio(stream.get(), nullptr) : nullptr);
    return message && CMS_is_detached(message.get()) == 1 ? std::move(message) : nullptr;
}

/// Trusts only this file, not the system's authorities. OpenSSL 3.0 knows no purpose "code signing" and would ask for
/// mail signing, so the purpose is left to signsCode().
Store readAuthority(const char *path)
{
    Store store(X509_STORE_new());
    const bool ready = store && X509_STORE_load_file(store.get(), path) == 1
        && X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY) == 1;
    return ready ? std::move(store) : nullptr;
}

// Needs a successful CMS_verify() first, which ties signers to certificates. The stack is freed
// here, but its certificates belong to the message, so the result must not outlive it.
X509 *firstSigner(CMS_ContentInfo *verified)
{
    STACK_OF(X509) *const signers = CMS_get0_signers(verified);
    X509 *const first = sk_X509_value(signers, 0);
    sk_X509_free(signers);
    return first;
}

// A certificate without extended key usage fails the first test, while one without plain key usage
// passes the last.
bool signsCode(X509 *certificate)
{
    // Without the extension OpenSSL reports every usage.
    return (X509_get_extension_flags(certificate) & EXFLAG_XKUSAGE)
        && (X509_get_extended_key_usage(certificate) & XKU_CODE_SIGN)
        && (X509_get_key_usage(certificate) & KU_DIGITAL_SIGNATURE);
}

bool readCommonName(const X509 *certificate, std::string &name)
{
    const X509_NAME *const subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return false;

    unsigned char *text = nullptr;
    // A negative size means that no buffer was made, so there is nothing to free.
    const int size = ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    if (size < 0)
        return false;
    name.assign(text, text + size);
    OPENSSL_free(text);
    return true;
}

bool findSigner(const char *file, const char *signature, const char *authority, std::string &name)
{
    const Stream content(BIO_new_file(file, "rbe"));
    const Message message = readDetachedSignature(signature);
    const Store store = readAuthority(authority);
    // No certificates are passed in, so the signer's must be in the message. CMS_BINARY keeps line
    // ends from being translated before the file is hashed.
    if (!content || !message || !store
        || CMS_verify(message.get(), nullptr, store.get(), content.get(), nullptr, CMS_BINARY) != 1) {
        return false;
    }
    X509 *const signer = firstSigner(message.get());
    return signer && signsCode(signer) && readCommonName(signer, name);
}

} // namespace

extern "C" Q_DECL_EXPORT tavorin::SignCheckSignerFunction SignCheckSigner;

bool SignCheckSigner(const char *file, const char *signature, const char *authority, std::string &name)
{
    const bool found = findSigner(file, signature, authority, name);
    // The thread's next TLS call would take these errors for its own.
    ERR_clear_error();
    return found;
}
