#!/usr/bin/env python3
"""Fails when a file includes a header of a higher layer.

The product's folders stand in layer order: platform < runtime < config < framework < uilib <
scene < text < controls < module. A file may include headers of its own layer and of the
layers below it, and the public interfaces (include/orvic/). Above the platform, only the
platform's public headers (platform/Kernel.h ...) are seen, never its private ones. The public
interfaces include only each other. host/ and examples/ are other modules and programs: they
see include/, the platform's public headers and host/'s own headers, never a product header.
Each include form counts: "layer/..." and <layer/...> name a folder under src/, and a relative
"../..." include is resolved against the including file's own folder.

Usage: check-layers.py [ROOT]      check the tree at ROOT (default: this checkout)
       check-layers.py --self-test plant an upward include in a scratch tree and expect a failure
"""
import os
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared helper leaves no cache in the source tree
import planted  # noqa: E402

LAYERS = ["platform", "runtime", "config", "framework", "uilib", "scene", "text", "controls", "module"]
RANK = {name: i for i, name in enumerate(LAYERS)}
PLATFORM_PUBLIC = {"platform/BrowserHost.h", "platform/Kernel.h", "platform/User.h", "platform/Gdi.h", "platform/WindowConstants.h",
                   "platform/Display.h", "platform/TreeView.h", "platform/WordLock.h",
                   "platform/PageWindowHash.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")


def sources(folder):
    for dirpath, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(dirpath, name)


def includes(path, root):
    """Yields (line, written, target): the include as written and the src/-relative name it reaches.

    A relative include that climbs out of its folder is resolved: into src/ it becomes the name
    of the header it reaches there ("../../config/xml/Doc.h" from src/runtime/io/ is
    "config/xml/Doc.h"); into include/ it becomes the public name; elsewhere it stays as written.
    """
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        written = match.group(1) or match.group(2)
        target = written
        if match.group(1) and written.startswith("../"):
            resolved = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(path), written)), root)
            for base in ("src", "include"):
                if resolved.startswith(base + os.sep):
                    target = resolved[len(base) + 1:].replace(os.sep, "/")
                    break
        yield line, written, target


def shown(written, target):
    return f'"{written}"' if written == target else f'"{written}" (that is "{target}")'


def check(root):
    faults = []
    src = os.path.join(root, "src")
    for layer in LAYERS:
        for path in sources(os.path.join(src, layer)):
            for line, written, target in includes(path, root):
                first = target.split("/", 1)[0]
                where = f"{os.path.relpath(path, root)}:{line}: includes {shown(written, target)}"
                if first in RANK and RANK[first] > RANK[layer]:
                    faults.append(f"{where} ({first} is above {layer})")
                elif first == "platform" and layer != "platform" and target not in PLATFORM_PUBLIC:
                    faults.append(f"{where} (a private platform header above the platform)")
    for path in sources(os.path.join(root, "include")):
        for line, written, target in includes(path, root):
            if target.split("/", 1)[0] in RANK:
                faults.append(f"{os.path.relpath(path, root)}:{line}: includes {shown(written, target)} "
                              "(public interfaces include only each other)")
    for outside in ("host", "examples"):
        for path in sources(os.path.join(root, outside)):
            for line, written, target in includes(path, root):
                first = target.split("/", 1)[0]
                if first in RANK and target not in PLATFORM_PUBLIC:
                    faults.append(f"{os.path.relpath(path, root)}:{line}: includes {shown(written, target)} "
                                  f"({outside}/ sees only include/ and the platform's public headers)")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as scratch:
        def plant(relpath, text):
            planted.plant(scratch, relpath, text)
        plant("src/runtime/io/Reader.cpp", '#include "runtime/io/Reader.h"\n#include "platform/Kernel.h"\n')
        plant("src/config/xml/Doc.cpp", '#include "runtime/io/Reader.h"\n')
        plant("host/share/Host.cpp", '#include "platform/Kernel.h"\n#include "orvic/IComponent.h"\n')
        if check(scratch):
            print("self-test: a clean tree was reported:", check(scratch))
            return 1
        plant("src/config/xml/Sibling.cpp", '#include "../xml/Doc.h"\n#include <platform/Kernel.h>\n'
                                              '#include "../../runtime/io/Reader.h"\n')
        if check(scratch):
            print("self-test: a clean tree was reported:", check(scratch))
            return 1
        # Each form alone must fail the check, so every plant runs in a tree of its own.
        plants = [
            ("src/runtime/io/Upward.cpp", '#include "runtime/io/Reader.h"\n#include "config/xml/Doc.h"\n',
             'src/runtime/io/Upward.cpp:2: includes "config/xml/Doc.h"'),
            ("src/runtime/io/Angle.cpp", '#include <config/xml/Doc.h>\n',
             'src/runtime/io/Angle.cpp:1: includes "config/xml/Doc.h"'),
            ("src/runtime/io/Climb.cpp", '#include "../../config/xml/Doc.h"\n',
             'src/runtime/io/Climb.cpp:1: includes "../../config/xml/Doc.h" (that is "config/xml/Doc.h")'),
            ("src/config/xml/Private.cpp", '#include "platform/kernel/KernelDetail.h"\n',
             'src/config/xml/Private.cpp:1: includes "platform/kernel/KernelDetail.h" (a private platform'),
            ("host/share/Peek.cpp", '#include "platform/kernel/KernelDetail.h"\n',
             'host/share/Peek.cpp:1: includes "platform/kernel/KernelDetail.h"'),
        ]
        for relpath, text, expected in plants:
            plant(relpath, text)
            status, printed = planted.run_check("check-layers.py", scratch)
            os.remove(os.path.join(scratch, relpath))
            if status == 0 or expected not in printed:
                print(f"self-test: the planted include in {relpath} was not reported:",
                      expected if status else "exit status 0")
                print(printed)
                return 1
    print("self-test: planted upward, angle-bracket, relative and private platform includes are reported")
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run against the layer order {' < '.join(LAYERS)}")
        return 1
    print("layers: every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
