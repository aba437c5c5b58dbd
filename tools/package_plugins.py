#!/usr/bin/env python3
"""Makes what a plug-in server offers: signed packages, difference packages and lists. Needs openssl and bsdtar.

They go into a site: a folder that any web server, or plugin_server.py, can serve.
"""

import argparse
import configparser
import subprocess
import sys
from pathlib import Path
from xml.etree import ElementTree

from packager import archives, signing, site
from write_config import read_ini


def cipher_key(arguments):
    return read_ini(arguments.deployment).get("Keys", "PluginCipher")


def publish(arguments, path, archive):
    site.write(arguments.site / path, signing.signed(archive, arguments.key))
    print(path)


def make_key(arguments):
    """Make a publisher's private key, and print the value for Keys/PublisherPublic."""
    signing.make_key(arguments.key)
    public_key(arguments)


def public_key(arguments):
    """Print the value for Keys/PublisherPublic."""
    print(signing.public_key(arguments.key))


def package(arguments):
    """Publish a folder as a version of a plug-in, and print its path in the site."""
    publish(arguments, site.package_path(arguments.name, arguments.version), archives.of_folder(arguments.folder))


def difference(arguments):
    """Publish the update from one version to another, and print its path in the site."""
    path = site.package_path(arguments.name, arguments.old_version, arguments.version)
    publish(arguments, path, archives.of_difference(arguments.old_folder, arguments.folder))


def plugin_list(arguments):
    """Publish the plug-in lists of all applications, and the index that announces them."""
    entries = {}
    for source in arguments.lists:
        text = archives.stamped_list(source, arguments.suite, arguments.number)
        entries[f"{source.stem}/plugin.plg"] = signing.signed(text, arguments.key)
    content = signing.signed(signing.enciphered(archives.of_files(entries), cipher_key(arguments)), arguments.key)
    site.write_list(arguments.site, arguments.url, arguments.suite, arguments.number, content)


def index(arguments):
    """Publish a list package that was made elsewhere, from the standard input, and its index."""
    site.write_list(arguments.site, arguments.url, arguments.suite, arguments.number, sys.stdin.buffer.read())


def archive(arguments):
    """Write the 7z archive of a folder to the standard output."""
    sys.stdout.buffer.write(archives.of_folder(arguments.folder))


def sign(arguments):
    """Copy the standard input to the standard output and append its signature."""
    sys.stdout.buffer.write(signing.signed(sys.stdin.buffer.read(), arguments.key))


def encipher(arguments):
    """Encipher the standard input to the standard output."""
    sys.stdout.buffer.write(signing.enciphered(sys.stdin.buffer.read(), cipher_key(arguments)))


def make_signer(arguments):
    """Make an authority of your own, and a certificate from it that signs modules."""
    signing.make_signer(arguments.signer, arguments.signer_name, arguments.usage)


def sign_module(arguments):
    """Write the signature of the runner module beside it, as MODULE.p7s."""
    signature = signing.module_signature(arguments.module, arguments.signer)
    site.write(arguments.module.with_name(arguments.module.name + ".p7s"), signature)


ARGUMENTS = {
    "--key": dict(type=Path, required=True, help="the publisher's private key"),
    "--site": dict(type=Path, required=True, help="the folder that the server serves"),
    "--deployment": dict(type=Path, required=True, help="the clients' deployment.ini, for Keys/PluginCipher"),
    "--url": dict(required=True, help="the address under which clients reach the site"),
    "--suite": dict(required=True, help="the clients' suite version, such as 11.1.0.1"),
    "--number": dict(type=int, required=True, help="the number of the list; clients update when it grows"),
    "--signer": dict(type=Path, required=True, help="the folder with signer.pem and signer.key"),
    "--usage": dict(default="codeSigning", help="the certificate's extended key usage (default: %(default)s)"),
    "name": dict(help="the name of the plug-in"),
    "version": dict(help="four numbers, such as 1.0.0.2"),
    "folder": dict(type=Path, help="the files of that version"),
    "old_version": dict(help="the version that clients have"),
    "old_folder": dict(type=Path, help="the files of that version, exactly as they were published"),
    "lists": dict(type=Path, nargs="+", metavar="APP.xml", help="the list of an application, named after it"),
    "signer_name": dict(help="the value of the clients' Signing/Signer"),
    "module": dict(type=Path, help="the file to sign"),
}

COMMANDS = {
    "make-key": (make_key, "--key"),
    "public-key": (public_key, "--key"),
    "package": (package, "--key --site name version folder"),
    "difference": (difference, "--key --site name old_version old_folder version folder"),
    "list": (plugin_list, "--key --site --deployment --url --suite --number lists"),
    "index": (index, "--site --url --suite --number"),
    "archive": (archive, "folder"),
    "sign": (sign, "--key"),
    "encipher": (encipher, "--deployment"),
    "make-signer": (make_signer, "--signer --usage signer_name"),
    "sign-module": (sign_module, "--signer module"),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(required=True, metavar="COMMAND")
    for name, (function, argument_names) in COMMANDS.items():
        command = commands.add_parser(name, help=function.__doc__, description=function.__doc__)
        command.set_defaults(function=function)
        for argument in argument_names.split():
            command.add_argument(argument, **ARGUMENTS[argument])
    arguments = parser.parse_args()

    try:
        arguments.function(arguments)
    except subprocess.CalledProcessError as error:
        sys.exit(f"{parser.prog}: {error.cmd[0]} failed: {error.stderr.decode(errors='replace').strip()}")
    except (OSError, ValueError, configparser.Error, ElementTree.ParseError) as error:
        sys.exit(f"{parser.prog}: {error}")


if __name__ == "__main__":
    main()
