#!/usr/bin/env python3
"""Fails when a folder differs from the record taken of it: a file or folder added, removed,
changed, or written again with the same bytes.

The tests must leave the build's programs and sample skin as the build made them: a test that
runs the sample host on the build's own skin would leave what the host writes there (a movable
dialog's kept position, pictures, logs) for the next `scripts/run.sh` and the next test run.
`scripts/test.sh` records the build's bin/ folder after building and compares it after CTest.

Usage: check-build-folder.py record FOLDER RECORD   write what FOLDER holds into the file RECORD
       check-build-folder.py compare FOLDER RECORD  name every difference; exit 1 on any
       check-build-folder.py --self-test            plant each kind of difference in a scratch
                                                    folder and expect each to be named
"""
import hashlib
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared helper leaves no cache in the source tree
import planted  # noqa: E402


def digest(path):
    sha = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            sha.update(block)
    return sha.hexdigest()


def entries(folder):
    """{relative path: (kind, content, modification time)} for everything under folder.

    A file's content is its SHA-256, a link's its target (links are not followed), a folder's
    nothing; the modification time (in nanoseconds) tells a file written again with the same
    bytes."""
    found = {}
    for dirpath, dirnames, filenames in os.walk(folder):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            relative = os.path.relpath(path, folder)
            info = os.lstat(path)
            if os.path.islink(path):
                found[relative] = ("link", os.readlink(path), "")
            elif os.path.isdir(path):
                found[relative] = ("folder", "", "")
            else:
                found[relative] = ("file", digest(path), str(info.st_mtime_ns))
    return found


def record(folder, record_path):
    with open(record_path, "w", encoding="utf-8") as out:
        for relative, (kind, content, mtime) in sorted(entries(folder).items()):
            out.write(f"{kind}\t{content}\t{mtime}\t{relative}\n")


def read_record(record_path):
    kept = {}
    with open(record_path, encoding="utf-8") as f:
        for line in f:
            kind, content, mtime, relative = line.rstrip("\n").split("\t", 3)
            kept[relative] = (kind, content, mtime)
    return kept


def differences(folder, record_path):
    """Lines naming what changed since the record, in path order."""
    before = read_record(record_path)
    now = entries(folder)
    lines = []
    for relative in sorted(set(before) | set(now)):
        was, is_ = before.get(relative), now.get(relative)
        if was == is_:
            continue
        if was is None:
            lines.append(f"added: {relative}")
        elif is_ is None:
            lines.append(f"removed: {relative}")
        elif was[:2] != is_[:2]:
            lines.append(f"changed: {relative}")
        else:
            lines.append(f"written again (same bytes): {relative}")
    return lines


def compare(folder, record_path):
    lines = differences(folder, record_path)
    if not lines:
        print(f"{folder}: unchanged since it was recorded")
        return 0
    print(f"{folder} differs from what the build made ({record_path}):")
    for line in lines:
        print(f"  {line}")
    return 1


def self_test():
    scratch = tempfile.mkdtemp(prefix="orvic-build-folder-")
    try:
        folder = os.path.join(scratch, "bin")
        keep = os.path.join(scratch, "bin.record")
        planted.plant(folder, "config/layout/main.xml", "<layout/>")
        planted.plant(folder, "config/uiconfig.xml", "<config/>")
        planted.plant(folder, "data/ui/picture.png", "png")
        planted.plant(folder, "Orvic.ini", "[361]\n")
        os.symlink("config", os.path.join(folder, "skin"))
        record(folder, keep)
        if differences(folder, keep):
            print("self-test: an untouched folder was reported:", differences(folder, keep))
            return 1
        planted.plant(folder, "config/layout/dialogpos.ini", "[Page\\Dialog]\n")
        planted.plant(folder, "config/uiconfig.xml", "<config changed='1'/>")
        os.remove(os.path.join(folder, "data/ui/picture.png"))
        os.makedirs(os.path.join(folder, "out"))
        info = os.stat(os.path.join(folder, "Orvic.ini"))
        planted.plant(folder, "Orvic.ini", "[361]\n")
        os.utime(os.path.join(folder, "Orvic.ini"), ns=(info.st_atime_ns, info.st_mtime_ns + 1_000_000_000))
        os.remove(os.path.join(folder, "skin"))
        os.symlink("data", os.path.join(folder, "skin"))
        expected = ["written again (same bytes): Orvic.ini", "added: config/layout/dialogpos.ini",
                    "changed: config/uiconfig.xml", "removed: data/ui/picture.png", "added: out",
                    "changed: skin"]
        found = differences(folder, keep)
        if sorted(found) != sorted(expected):
            print("self-test: expected", expected, "but got", found)
            return 1
        print("self-test: added, removed, changed and rewritten files, folders and links are reported")
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 4 or argv[1] not in ("record", "compare"):
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    folder, record_path = argv[2], argv[3]
    if not os.path.isdir(folder):
        print(f"{folder}: no such folder", file=sys.stderr)
        return 2
    if argv[1] == "record":
        record(folder, record_path)
        return 0
    return compare(folder, record_path)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
