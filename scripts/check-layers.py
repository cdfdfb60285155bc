#!/usr/bin/env python3
"""Fails when a file includes a header of a higher layer.

The product's folders stand in layer order: platform < runtime < config < framework < uilib <
scene < text < controls < module. A file may include headers of its own layer and of the
layers below it, and the public interfaces (include/orvic/). The public interfaces include
only each other. host/ and examples/ are other modules and programs: they see include/, the
platform's public headers and host/'s own headers, never a product header.

Usage: check-layers.py [ROOT]      check the tree at ROOT (default: this checkout)
       check-layers.py --self-test plant an upward include in a scratch tree and expect a failure
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["platform", "runtime", "config", "framework", "uilib", "scene", "text", "controls", "module"]
RANK = {name: i for i, name in enumerate(LAYERS)}
PLATFORM_PUBLIC = {"platform/Kernel.h", "platform/User.h", "platform/Gdi.h", "platform/WindowConstants.h",
                   "platform/Display.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")


def sources(folder):
    for dirpath, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(dirpath, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        yield line, match.group(1)


def check(root):
    faults = []
    src = os.path.join(root, "src")
    for layer in LAYERS:
        for path in sources(os.path.join(src, layer)):
            for line, target in includes(path):
                first = target.split("/", 1)[0]
                if first in RANK and RANK[first] > RANK[layer]:
                    faults.append(f"{os.path.relpath(path, root)}:{line}: includes \"{target}\" "
                                  f"({first} is above {layer})")
    for path in sources(os.path.join(root, "include")):
        for line, target in includes(path):
            if target.split("/", 1)[0] in RANK:
                faults.append(f"{os.path.relpath(path, root)}:{line}: includes \"{target}\" "
                              "(public interfaces include only each other)")
    for outside in ("host", "examples"):
        for path in sources(os.path.join(root, outside)):
            for line, target in includes(path):
                first = target.split("/", 1)[0]
                if first in RANK and target not in PLATFORM_PUBLIC:
                    faults.append(f"{os.path.relpath(path, root)}:{line}: includes \"{target}\" "
                                  f"({outside}/ sees only include/ and the platform's public headers)")
    return faults


def self_test():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as scratch:
        def plant(relpath, text):
            path = os.path.join(scratch, relpath)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        plant("src/runtime/io/Reader.cpp", '#include "runtime/io/Reader.h"\n#include "platform/Kernel.h"\n')
        plant("src/config/xml/Doc.cpp", '#include "runtime/io/Reader.h"\n')
        plant("host/share/Host.cpp", '#include "platform/Kernel.h"\n#include "orvic/IComponent.h"\n')
        if check(scratch):
            print("self-test: a clean tree was reported:", check(scratch))
            return 1
        plant("src/runtime/io/Upward.cpp", '#include "runtime/io/Reader.h"\n#include "config/xml/Doc.h"\n')
        plant("host/share/Peek.cpp", '#include "platform/kernel/KernelDetail.h"\n')
        run = subprocess.run([sys.executable, os.path.join(here, "check-layers.py"), scratch],
                             capture_output=True, text=True)
        expected = ['src/runtime/io/Upward.cpp:2: includes "config/xml/Doc.h"',
                    'host/share/Peek.cpp:1: includes "platform/kernel/KernelDetail.h"']
        missing = [e for e in expected if e not in run.stdout]
        if run.returncode == 0 or missing:
            print("self-test: the planted includes were not reported:", missing or "exit status 0")
            print(run.stdout)
            return 1
    print("self-test: planted upward includes are reported")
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
