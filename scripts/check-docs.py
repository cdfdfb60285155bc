#!/usr/bin/env python3
"""Fails when the README or a page under docs/ points at something that is not there.

Checked in README.md and docs/*.md:
- every relative link [text](target) leads to a file or folder of the tree, and its #anchor to a
  heading of the target page (GitHub's anchors: lower case, blanks to "-", punctuation dropped);
- every repository path written in code (`scripts/run.sh`, `src/controls/ControlList.h`, the
  lines of code blocks) exists; paths with placeholders (<page>, {a,b}, *) are not checked;
- every program named in code (orvic-*, test_*, bench_*, fuzz_*, also as build*/bin/<program>)
  and every `--target <name>` is a target of the build;
- the README stays within 250 lines;
- every page of the sample skin (examples/resources/config/layout/*.xml) has a "## <page>"
  section in docs/sample-skin.md, which scripts/gallery.py reads for out/index.html.

Usage: check-docs.py [ROOT]      check the tree at ROOT (default: this checkout)
       check-docs.py --self-test plant each kind of fault in a scratch tree and expect a report
"""
import glob
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared helper leaves no cache in the source tree
import planted  # noqa: E402

README_LIMIT = 250
TOP_FOLDERS = ("scripts/", "src/", "include/", "tests/", "bench/", "fuzz/", "examples/", "host/", "cmake/",
               "docs/", ".ci/")
LINK = re.compile(r"(?<!\!)\[([^\]]*)\]\(([^)\s]+)\)")
CODE_SPAN = re.compile(r"`([^`]+)`")
PROGRAM = re.compile(r"^(?:build[\w-]*/bin/)?((?:orvic-[a-z0-9-]+)|(?:(?:test|bench|fuzz)_[a-z0-9_]+))$")
PLACEHOLDER = re.compile(r"[<>{}*]|\.\.\.")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def pages(root):
    found = [os.path.join(root, "README.md")]
    found += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    return [p for p in found if os.path.isfile(p)]


def anchors_of(text):
    """GitHub's anchors of the page's headings, a repeated one numbered -1, -2 ..."""
    seen = {}
    anchors = set()
    in_fence = False
    for line in text.split("\n"):
        if line.startswith("```"):
            in_fence = not in_fence
        if in_fence or not re.match(r"#{1,6} ", line):
            continue
        heading = line.lstrip("#").strip().lower()
        slug = "".join(c for c in heading if c.isalnum() or c in " -_").replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        anchors.add(slug if count == 0 else f"{slug}-{count}")
    return anchors


def code_tokens(text):
    """(line, token) for every blank-separated word of the page's code: spans and code blocks."""
    in_fence = False
    for number, line in enumerate(text.split("\n"), 1):
        if line.startswith("```"):
            in_fence = not in_fence
            continue
        pieces = [line] if in_fence or line.startswith("    ") else CODE_SPAN.findall(line)
        for piece in pieces:
            piece = piece.replace("\\|", "|").split("#", 1)[0] if piece.startswith("    ") else piece
            for word in re.split(r"[\s()|,;\"']+", piece.replace("\\|", "|")):
                word = word.rstrip(".:")
                if word:
                    yield number, word


def build_targets(root):
    """Executables, libraries and custom targets the CMake files declare, by name."""
    targets = set()
    for path in glob.glob(os.path.join(root, "**", "CMakeLists.txt"), recursive=True) + \
            glob.glob(os.path.join(root, "**", "*.cmake"), recursive=True):
        if os.sep + "build" in path[len(root):]:
            continue
        text = read(path)
        targets.update(re.findall(r"add_(?:executable|library|custom_target)\(\s*([\w.+-]+)", text))
        targets.update("test_" + n for n in re.findall(r"orvic_add_test_program\(\s*([\w]+)", text))
    targets.update("bench_" + os.path.splitext(os.path.basename(p))[0]
                   for p in glob.glob(os.path.join(root, "bench", "*.cpp")))
    targets.update("fuzz_" + os.path.splitext(os.path.basename(p))[0]
                   for p in glob.glob(os.path.join(root, "fuzz", "*.cpp")))
    return targets


def check(root):
    faults = []
    targets = build_targets(root)
    anchor_cache = {}

    def anchors(path):
        if path not in anchor_cache:
            anchor_cache[path] = anchors_of(read(path)) if path.endswith(".md") else set()
        return anchor_cache[path]

    for page in pages(root):
        text = read(page)
        where = os.path.relpath(page, root)
        for number, line in enumerate(text.split("\n"), 1):
            for _, target in LINK.findall(line):
                if re.match(r"[a-z]+:", target):
                    continue
                file_part, _, anchor = target.partition("#")
                path = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
                if not os.path.exists(path):
                    faults.append(f"{where}:{number}: the link {target} leads nowhere")
                elif anchor and anchor not in anchors(path):
                    faults.append(f"{where}:{number}: the link {target}: no heading has the anchor #{anchor}")
        for number, word in code_tokens(text):
            program = PROGRAM.match(word)
            if program:
                if program.group(1) not in targets:
                    faults.append(f"{where}:{number}: {word}: no build target is called {program.group(1)}")
                continue
            if word.startswith(TOP_FOLDERS) and not PLACEHOLDER.search(word):
                if not os.path.exists(os.path.join(root, word)):
                    faults.append(f"{where}:{number}: {word} does not exist")
        for number, line in enumerate(text.split("\n"), 1):
            for name in re.findall(r"--target\s+([\w.+-]+)", line):
                if name not in targets:
                    faults.append(f"{where}:{number}: --target {name}: no build target is called {name}")
        if where == "README.md":
            count = text.count("\n")
            if count > README_LIMIT:
                faults.append(f"README.md: {count} lines, more than {README_LIMIT}")

    skin = os.path.join(root, "docs", "sample-skin.md")
    sections = set(re.findall(r"^## (\S+)$", read(skin), re.M)) if os.path.isfile(skin) else set()
    for layout in sorted(glob.glob(os.path.join(root, "examples", "resources", "config", "layout", "*.xml"))):
        name = os.path.splitext(os.path.basename(layout))[0]
        if name not in sections:
            faults.append(f"docs/sample-skin.md: the page {name} ({name}.xml) has no \"## {name}\" section")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as scratch:
        def plant(relpath, text):
            planted.plant(scratch, relpath, text)
        plant("scripts/run.sh", "")
        plant("CMakeLists.txt", "add_executable(orvic-viewer main.cpp)\nadd_custom_target(control-reference)\n")
        plant("examples/resources/config/layout/main.xml", "")
        plant("docs/sample-skin.md", "# Skin\n\n## main\n\nThe default page.\n")
        plant("docs/viewer.md", "# The viewer (`orvic-viewer`)\n\n## Exit status\n\nSee [the skin](sample-skin.md#main).\n")
        plant("README.md", "# Title\n\n    scripts/run.sh   # run\n\n[Viewer](docs/viewer.md#exit-status), "
                           "`build/bin/orvic-viewer`, `cmake --build build --target control-reference`.\n")
        if check(scratch):
            print("self-test: a clean tree was reported:", check(scratch))
            return 1
        plants = [
            ("README.md", "[gone](docs/missing.md)\n", "the link docs/missing.md leads nowhere"),
            ("README.md", "[anchor](docs/viewer.md#no-such-heading)\n", "no heading has the anchor #no-such-heading"),
            ("README.md", "`scripts/missing.sh`\n", "scripts/missing.sh does not exist"),
            ("README.md", "    src/nowhere/File.h\n", "src/nowhere/File.h does not exist"),
            ("README.md", "`build/bin/orvic-nothing --help`\n", "no build target is called orvic-nothing"),
            ("README.md", "`bench_nothing`\n", "no build target is called bench_nothing"),
            ("README.md", "`cmake --build build --target no-such-target`\n", "--target no-such-target"),
            ("README.md", "line\n" * (README_LIMIT + 1), "more than 250"),
            ("examples/resources/config/layout/extra.xml", "", "the page extra (extra.xml) has no"),
        ]
        if not planted.each_reported("check-docs.py", scratch, plants, append=True):
            return 1
    print("self-test: broken links and anchors, missing paths and programs, a long README and a page "
          "without its section are reported")
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in README.md and docs/")
        return 1
    print(f"docs: every link, path and command of README.md and docs/ ({len(pages(root))} pages) exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
