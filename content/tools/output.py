"""The one way generated files reach the content folder.

Paths are relative to the content folder this package sits in (`content/`), whatever the working
folder. A file is written only when its bytes change, so a run leaves git and file times alone.
Every file a run produces is noted, so a full run can find the files in the generated folders that
no generator makes any more.
"""
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


class ContentError(Exception):
    """Generated content that cannot be right; the message names the file."""


_produced = set()
_changed = []


def full_path(relative):
    return os.path.join(CONTENT, relative)


def shown(relative):
    """How a message names a file: from the project root, as the developer sees it."""
    return os.path.join("content", os.path.normpath(relative))


def write_bytes(relative, data):
    """Writes content/`relative` unless it holds `data` already; returns `relative`."""
    _produced.add(os.path.normpath(relative))
    full = full_path(relative)
    try:
        with open(full, "rb") as f:
            if f.read() == data:
                return relative
    except OSError:
        pass
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    _changed.append(relative)
    print("wrote", shown(relative))
    return relative


def write_text(relative, text):
    return write_bytes(relative, text.encode("utf-8"))


def produced():
    """Every file written or confirmed so far in this run, relative to content/."""
    return set(_produced)


def changed():
    return list(_changed)
