#!/usr/bin/env python3
"""Writes out/index.html: every page of the sample skin with its pictures, its name and the first
line of its section in docs/sample-skin.md, so that one file shows the whole skin.

Usage: gallery.py [--layouts DIR] [--docs FILE] [--out DIR]
           DIR of layouts (default examples/resources/config/layout), the docs page (default
           docs/sample-skin.md) and the folder of the viewer's PNG files (default out)
       gallery.py --self-test   write a gallery of empty pictures for the tree's pages into a
                                scratch folder and check that every page shows with its line

A page is a layout file; its pictures are the viewer's "<page>-<window>[-<label>].png" files.
The main page comes first, as scripts/run.sh renders it first.
"""
import glob
import html
import os
import re
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def page_lines(docs):
    """The first line of each "## <page>" section, by page."""
    lines = {}
    if not os.path.isfile(docs):
        return lines
    with open(docs, encoding="utf-8") as f:
        text = f.read()
    for match in re.finditer(r"^## (\S+)\n+([^\n]+)", text, re.M):
        lines[match.group(1)] = match.group(2).strip()
    return lines


def page_names(layouts):
    names = sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(layouts, "*.xml")))
    return sorted(names, key=lambda name: name != "main")


def pictures(out, page):
    """The page's PNG files: "<page>-..." but not those of a longer page name ("card" vs "card_table")."""
    found = []
    for path in sorted(glob.glob(os.path.join(out, glob.escape(page) + "-*.png"))):
        found.append(os.path.basename(path))
    return found


def write_gallery(layouts, docs, out):
    lines = page_lines(docs)
    names = page_names(layouts)
    parts = ["<!DOCTYPE html>", "<html lang=\"en\">", "<head>", "<meta charset=\"utf-8\">",
             "<title>Orvic sample skin</title>",
             "<style>body{font-family:sans-serif;margin:2em;background:#f4f5f7}"
             "section{background:#fff;margin:0 0 1.5em;padding:1em;border-radius:6px}"
             "h2{margin:0 0 .3em;font-size:1.2em}p{margin:0 0 .8em;color:#333}"
             "img{margin:0 1em 1em 0;border:1px solid #ccc;vertical-align:top}"
             "nav a{margin-right:.8em}</style>",
             "</head>", "<body>", "<h1>Orvic sample skin</h1>",
             f"<p>{len(names)} pages rendered by orvic-viewer; docs/sample-skin.md describes each page and "
             "the input it answers.</p>",
             "<nav>" + "".join(f"<a href=\"#{html.escape(n)}\">{html.escape(n)}</a>" for n in names) + "</nav>"]
    for name in names:
        line = lines.get(name, "(no description in docs/sample-skin.md)")
        line = re.sub(r"`([^`]+)`", r"\1", line)
        parts.append(f"<section id=\"{html.escape(name)}\"><h2>{html.escape(name)}</h2>")
        parts.append(f"<p>{html.escape(line)}</p>")
        files = pictures(out, name)
        for file in files:
            parts.append(f"<img src=\"{html.escape(file)}\" alt=\"{html.escape(file)}\">")
        if not files:
            parts.append("<p><em>(no picture: the page did not render)</em></p>")
        parts.append("</section>")
    parts += ["</body>", "</html>", ""]
    os.makedirs(out, exist_ok=True)
    target = os.path.join(out, "index.html")
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    return target, names, lines


def self_test():
    layouts = os.path.join(ROOT, "examples", "resources", "config", "layout")
    docs = os.path.join(ROOT, "docs", "sample-skin.md")
    with tempfile.TemporaryDirectory() as out:
        names = page_names(layouts)
        for name in names:
            open(os.path.join(out, f"{name}-window0.png"), "wb").close()
        target, names, lines = write_gallery(layouts, docs, out)
        with open(target, encoding="utf-8") as f:
            text = f.read()
        faults = []
        if not names or names[0] != "main":
            faults.append("the main page does not come first")
        for name in names:
            if f"<img src=\"{name}-window0.png\"" not in text:
                faults.append(f"{name}: its picture is not shown")
            if name not in lines:
                faults.append(f"{name}: docs/sample-skin.md has no line for it")
            elif html.escape(re.sub(r"`([^`]+)`", r"\1", lines[name])) not in text:
                faults.append(f"{name}: its line is not shown")
        # A page whose name starts another's ("card" of "card_table") keeps to its own pictures.
        if pictures(out, "card") != []:
            faults.append("a shorter page name takes a longer one's pictures")
    for fault in faults:
        print("self-test:", fault)
    if faults:
        return 1
    print(f"self-test: the gallery shows all {len(names)} pages, each with its picture and its line")
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    options = {"--layouts": os.path.join(ROOT, "examples", "resources", "config", "layout"),
               "--docs": os.path.join(ROOT, "docs", "sample-skin.md"), "--out": "out"}
    args = argv[1:]
    while args:
        if args[0] not in options or len(args) < 2:
            print(__doc__)
            return 2
        options[args[0]] = args[1]
        args = args[2:]
    target, names, lines = write_gallery(options["--layouts"], options["--docs"], options["--out"])
    missing = [n for n in names if n not in lines]
    print(f"Wrote {target}: {len(names)} pages" + (f" ({len(missing)} without a description)" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
