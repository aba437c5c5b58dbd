"""Keys, signatures and the cipher of plug-in files, all by the openssl program."""

import hashlib
import os
import subprocess
import tempfile
from pathlib import Path

DES_BLOCK_SIZE = 8
CERTIFICATE_DAYS = 3650


def openssl(*arguments, data=b""):
    return subprocess.run(["openssl", *map(str, arguments)], input=data, capture_output=True, check=True).stdout


def write_secret(path, data):
    """Never replaces a key: what the old one has signed could not be updated any more."""
    with open(path, "xb", opener=lambda name, flags: os.open(name, flags, 0o600)) as file:
        file.write(data)


def make_key(path):
    """The signature has room for 512 bits and no more."""
    options = ["-pkeyopt", "rsa_keygen_bits:512", "-pkeyopt", "rsa_keygen_pubexp:17"]
    write_secret(path, openssl("genpkey", "-algorithm", "RSA", *options))


def public_key(key):
    """The value for Keys/PublisherPublic."""
    return openssl("pkey", "-in", key, "-pubout", "-outform", "DER").hex().upper()


def signed(data, key):
    digest = hashlib.md5(data).hexdigest().encode()
    return data + openssl("dgst", "-sha1", "-sign", key, data=digest).hex().upper().encode()


def enciphered(data, cipher_key):
    if not data or len(cipher_key) < DES_BLOCK_SIZE:
        raise ValueError(f"the cipher needs some data and a key of {DES_BLOCK_SIZE} characters")
    padding = bytes([data[-1] ^ 0xFF]) * (DES_BLOCK_SIZE - len(data) % DES_BLOCK_SIZE)
    key = cipher_key[:DES_BLOCK_SIZE].encode("latin-1").hex()
    providers = ["-provider", "legacy", "-provider", "default"]
    return openssl("enc", "-des-ecb", "-nopad", "-K", key, *providers, data=data + padding)


def make_certificate(certificate, key, name, extensions, issuer=()):
    write_secret(key, openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"))
    subject = "/CN=" + "".join("\\" + char if char in "\\/+" else char for char in name)
    options = ["-config", os.devnull, "-utf8", "-subj", subject, "-days", CERTIFICATE_DAYS]
    options += [word for extension in extensions for word in ("-addext", extension)]
    openssl("req", "-x509", "-new", "-key", key, "-out", certificate, *options, *issuer)


def make_signer(folder, name, usage):
    """Writes authority.pem, and signer.pem and signer.key for a signer that it vouches for.

    The authority's key is thrown away, so it never vouches for anyone else.
    """
    folder.mkdir(parents=True, exist_ok=True)
    if (folder / "signer.key").exists():
        raise ValueError(f"{folder} holds a signer already")
    with tempfile.TemporaryDirectory() as scratch:
        authority, authority_key = folder / "authority.pem", Path(scratch, "authority.key")
        extensions = ["basicConstraints=critical,CA:TRUE", "keyUsage=critical,keyCertSign"]
        make_certificate(authority, authority_key, "Module signing authority", extensions)

        extensions = ["basicConstraints=CA:FALSE", "keyUsage=critical,digitalSignature", f"extendedKeyUsage={usage}"]
        issuer = ["-CA", authority, "-CAkey", authority_key]
        make_certificate(folder / "signer.pem", folder / "signer.key", name, extensions, issuer)


def module_signature(module, signer_folder):
    """A detached CMS signature. Certificates in chain.pem, if there is one, link the signer to the authority."""
    signer = ["-signer", signer_folder / "signer.pem", "-inkey", signer_folder / "signer.key"]
    if (signer_folder / "chain.pem").exists():
        signer += ["-certfile", signer_folder / "chain.pem"]
    return openssl("cms", "-sign", "-binary", "-md", "sha256", "-outform", "DER", "-in", module, *signer)
