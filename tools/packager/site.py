"""The layout of a site: the folder that a web server serves as the plug-in server."""

import hashlib
import re

PLATFORM = "win-i386"


def plain_name(text):
    if not re.fullmatch(r"\w[\w.-]*", text, re.ASCII):
        raise ValueError(f"{text!r} is no plain name")
    return text


def version(text):
    if not re.fullmatch(r"\d+(\.\d+){3}", text, re.ASCII):
        raise ValueError(f"{text!r} is no version of four numbers")
    return text


def package_path(name, *versions):
    """With one version a full package; with the old and the new one a difference package."""
    return f"per-plugin/dl/addons/pool/{PLATFORM}/{'_'.join([plain_name(name), *map(version, versions)])}.7z"


def write(path, content):
    """The site may be live: a client must get the old file or the new one."""
    path.parent.mkdir(parents=True, exist_ok=True)
    draft = path.with_name(path.name + ".new")
    draft.write_bytes(content)
    draft.replace(path)


def write_list(site, base_url, suite, number, package):
    """Each list has an address of its own and the index goes last, so an index never names what is not there."""
    folder = f"addons/list/{PLATFORM}/{version(suite)}/_plgpack"
    package_name = f"{folder}/{number}/plgpack.plgx"
    url = f"{base_url.rstrip('/')}/{package_name}"
    digest = hashlib.md5(package).hexdigest()
    lines = ["[pluginmgr]", f"ver={number}", f"packedurl={url}", f"packedmd5={digest}", f"url={url}"]

    write(site / package_name, package)
    write(site / folder / "index.ini", "".join(line + "\r\n" for line in lines).encode("latin-1"))
