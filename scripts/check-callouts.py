#!/usr/bin/env python3
"""Fails when a call-out in src/ is not in the census, when the code after a call-out does not
hold to its class, or when a function changed since its entry was classed.

A call-out is a call that can run code the caller does not control, directly or through the
library's own functions: a page's script, a host's hook, observer or listener, another
control's handler. After it the caller may go on only with what it checks is still its own
(docs/embedding.md, "Code that goes on after an event"). The census, docs/callouts.md, lists
every call-out of the product by file, enclosing function and the name called, with how many
calls of that name the function makes, its class, the fingerprint of the function's body when
the entry was classed, and why it is sound:

- "last": nothing after the call acts;
- "checked": nothing after it names what was kept from before the call until the function has
  asked Ended() (of a ControlRef taken before, of its own registration, or through a helper that
  asked);
- "safe": nothing after it names what was kept from before the call;
- "open": not yet sound; the words say what it goes on with.

callouts_source.py finds the call-outs and the functions, callouts_flow.py holds each class to
the code after each call (what counts as acting, asking and naming what was kept is written
there). A new call-out, a function that makes one call more or less, an entry whose call is
gone, a class the code after a call breaks, a function whose body changed since its entry's
fingerprint was taken, and summary tables (in the census and in docs/embedding.md) that are not
the entries' totals all fail the check. src/platform is not counted: it stands in for the
system's own calls into window procedures, which check the window the platform's way.

Usage: check-callouts.py [ROOT]            check the tree at ROOT (default: this checkout)
       check-callouts.py --list [ROOT]     every call-out found: file, function, name, count,
                                           lines, the classes its code holds to, fingerprint
       check-callouts.py --summary [ROOT]  the census' summary tables (by kind, by folder)
       check-callouts.py --refresh FILE FUNCTION [ROOT]
                                           takes the function's fingerprint again into its
                                           entries, once the function was read again
       check-callouts.py --self-test       plant each kind of fault in scratch trees (a small
                                           one and a copy of this tree) and expect a report
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # the shared helpers leave no cache in the source tree
import callouts_flow as flow  # noqa: E402
import callouts_reading as reading  # noqa: E402
import callouts_source as source  # noqa: E402

CENSUS = os.path.join("docs", "callouts.md")
# The pages that show the census' totals: the census itself and the rule's section.
SUMMARY_PAGES = (CENSUS, os.path.join("docs", "embedding.md"))
CLASSES = ("last", "checked", "safe", "open")
ENTRY = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|\s*`(\w+)`\s*\|\s*(\d+)\s*\|\s*(\w+)\s*\|"
                   r"(?:\s*([0-9a-f]{8})\s*\|)?\s*(.*?)\s*\|\s*$")
# A class holds for a call when the code after it holds to that class or to a stricter one.
HOLDS = {"last": ("last",), "safe": ("last", "safe"), "checked": ("last", "safe", "checked")}
_PARSED = {}  # (path, text) -> SourceFile: a self-test's trees share what they did not change
_HOLDS = {}  # (file, function index, position, the facts) -> what the code after that call holds to


class Tree:
    """What the check reads of a tree: its call-outs, their functions and the facts the class
    rules need."""

    def __init__(self, root):
        self.root = root
        listeners = source.listener_methods(root)
        self.called = source.Called(listeners, source.type_facts(root))
        facts = source.TreeFacts(root)
        self.files = {}
        for rel, path in source.source_files(root):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            key = (rel, text, tuple(sorted(self.called.kind_of)), self.called.types.signature)
            if key not in _PARSED:
                _PARSED[key] = source.SourceFile(rel, text, self.called)
            self.files[rel] = _PARSED[key]
            facts.note_walks(self.files[rel])
        self.facts = flow.Facts(facts.asking, facts.lookups, self.called.kind_of, set(listeners.values()),
                                facts.id_positions, facts.asking_walks)
        self.facts_key = repr((sorted(facts.asking), sorted(facts.lookups), sorted(self.called.kind_of),
                               sorted(listeners.values()), sorted((k, sorted(v)) for k, v in facts.id_positions.items()),
                               sorted(facts.asking_walks)))

    def sites(self):
        """{(file, function, name): [(file, function index, position)]} of every call-out."""
        found = {}
        for rel, parsed in self.files.items():
            for index, called, position, _ in parsed.calls:
                key = (rel, parsed.functions[index].name, called)
                found.setdefault(key, []).append((parsed, index, position))
        return found

    def fingerprint(self, rel, function):
        parsed = self.files.get(rel)
        if parsed is None:
            return None
        bodies = [parsed.body(f) for f in parsed.functions if f.name == function]
        return source.fingerprint(bodies) if bodies else None

    def holds(self, calls):
        """For each call [(parsed, function index, position)]: the classes the code after it
        holds to, and the first reasons each class does not hold."""
        out = []
        for parsed, index, position in calls:
            key = (id(parsed), index, position, self.facts_key)
            if key not in _HOLDS:
                _HOLDS[key] = self._holds(parsed, index, position)
            out.append((parsed.line_of(position), _HOLDS[key]))
        return out

    def _holds(self, parsed, index, position):
        bodies = parsed.__dict__.setdefault("flow_bodies", {})
        if index not in bodies:
            function = parsed.functions[index]
            bodies[index] = reading.Body(parsed.body(function), function.open_at, function.parameters)
        body = bodies[index]
        k = body.index_of(position)
        site = flow.Site(body, k, self.facts, parsed.functions[index].name)
        kept = reading.kept_names(body, k)
        return {klass: [(parsed.line_of(body.pos[t]), reason) for t, reason in site.violations(klass, kept)]
                for klass in ("last", "safe", "checked")}


def read_census(root, kind_of):
    """{(file, function, name): (count, class, fingerprint, why, census line)} and the faults of its rows."""
    entries, faults = {}, []
    path = os.path.join(root, CENSUS)
    if not os.path.isfile(path):
        return entries, [f"{CENSUS} is missing"]
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.startswith("| `"):
                continue
            match = ENTRY.match(line.rstrip("\n"))
            if not match:
                faults.append(f"{CENSUS}:{number}: not an entry "
                              "(| `file` | `function` | `name` | count | class | fingerprint | why |)")
                continue
            file, function, called, count, klass, print_, why = match.groups()
            key = (file, function, called)
            if klass not in CLASSES:
                faults.append(f"{CENSUS}:{number}: {klass}: the class is one of {', '.join(CLASSES)}")
            if not why:
                faults.append(f"{CENSUS}:{number}: says not why the call-out is {klass}")
            if called not in kind_of:
                faults.append(f"{CENSUS}:{number}: {called} is not a call-out this check finds")
            if key in entries:
                faults.append(f"{CENSUS}:{number}: {file} {function} {called} is listed twice")
            entries[key] = (int(count), klass, print_, why, number)
    return entries, faults


def summary(entries, kind_of):
    """The census' totals as markdown: the sites by kind of call-out, then by folder."""
    def table(title, group):
        rows = {}
        for (file, _, called), (count, klass, _, _, _) in entries.items():
            if called not in kind_of:
                continue
            row = rows.setdefault(group(file, called), dict.fromkeys(CLASSES, 0))
            if klass in row:
                row[klass] += count
        total = {k: sum(r[k] for r in rows.values()) for k in CLASSES}
        lines = [f"| {title} | sites | " + " | ".join(CLASSES) + " |", "|---|---|" + "---|" * len(CLASSES)]
        for name, row in sorted(rows.items()) + [("all", total)]:
            lines.append(f"| {name} | {sum(row.values())} | " + " | ".join(str(row[k]) for k in CLASSES) + " |")
        return "\n".join(lines)

    return (table("kind", lambda _, called: kind_of[called]) + "\n\n" +
            table("folder", lambda file, _: "/".join(file.split("/")[1:3])))


def check(root):
    try:
        tree = Tree(root)
    except ValueError as error:
        return [str(error)]
    sites = tree.sites()
    entries, faults = read_census(root, tree.called.kind_of)
    for key, calls in sorted(sites.items()):
        file, function, called = key
        lines = [parsed.line_of(position) for parsed, _, position in calls]
        where = f"{file}:{lines[0]}"
        if key not in entries:
            faults.append(f"{where}: {function} calls {called} ({len(lines)}x), and the census does not say "
                          f"whether it asks Ended() after it")
            continue
        count, klass, print_, _, number = entries[key]
        if count != len(lines):
            faults.append(f"{where}: {function} calls {called} {len(lines)}x, the census counts "
                          f"{count} (line {number}): say how the new call is sound")
        fingerprint = tree.fingerprint(file, function)
        if print_ != fingerprint:
            faults.append(f"{where}: {function} changed since its entry was classed (line {number}): read it "
                          f"again, then scripts/check-callouts.py --refresh {file} {function}")
        if klass in HOLDS:
            for line, answers in tree.holds(calls):
                if not any(not answers[k] for k in HOLDS[klass]):
                    reasons = "; ".join(f"line {at}: {why}" for at, why in answers[klass][:3])
                    faults.append(f"{file}:{line}: {function} calls {called}, which the census classes {klass} "
                                  f"(line {number}), and then {reasons}")
    for key, (_, _, _, _, number) in sorted(entries.items(), key=lambda item: item[1][4]):
        if key not in sites:
            faults.append(f"{CENSUS}:{number}: {key[1]} in {key[0]} makes no {key[2]} call any more")
    for page in SUMMARY_PAGES:
        if os.path.isfile(os.path.join(root, page)):
            with open(os.path.join(root, page), encoding="utf-8") as f:
                if summary(entries, tree.called.kind_of) not in f.read():
                    faults.append(f"{page}: its summary tables are not the entries' totals "
                                  f"(scripts/check-callouts.py --summary prints them)")
    return faults


def refresh(root, file, function):
    """Writes the function's fingerprint into its entries; answers how many it changed."""
    fingerprint = Tree(root).fingerprint(file, function)
    if fingerprint is None:
        print(f"{file} has no function {function}")
        return 0
    path = os.path.join(root, CENSUS)
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    changed = 0
    for i, line in enumerate(lines):
        match = ENTRY.match(line.rstrip("\n"))
        if match and match.group(1) == file and match.group(2) == function:
            cells = [match.group(1), match.group(2), match.group(3)]
            lines[i] = (f"| `{cells[0]}` | `{cells[1]}` | `{cells[2]}` | {match.group(4)} | {match.group(5)} | "
                        f"{fingerprint} | {match.group(7)} |\n")
            changed += 1
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)
    return changed


def list_sites(root):
    tree = Tree(root)
    for (file, function, called), calls in sorted(tree.sites().items()):
        answers = tree.holds(calls)
        lines = ",".join(str(line) for line, _ in answers)
        holding = [k for k in ("last", "safe", "checked") if all(any(not a[c] for c in HOLDS[k]) for _, a in answers)]
        print(f"{file}\t{function}\t{called}\t{len(calls)}\t{lines}\t{','.join(holding) or '-'}\t"
              f"{tree.fingerprint(file, function)}")


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        import callouts_plants
        return callouts_plants.self_test(sys.modules[__name__])
    args = [a for a in argv[1:] if not a.startswith("--")]
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if "--refresh" in argv:
        if len(args) not in (2, 3):
            print("usage: check-callouts.py --refresh FILE FUNCTION [ROOT]")
            return 2
        root = os.path.abspath(args[2] if len(args) == 3 else default)
        changed = refresh(root, args[0], args[1])
        print(f"{changed} entr{'y' if changed == 1 else 'ies'} of {args[1]} in {args[0]} refreshed")
        return 0 if changed else 1
    root = os.path.abspath(args[0] if args else default)
    if "--summary" in argv:
        kind_of = Tree(root).called.kind_of
        print(summary(read_census(root, kind_of)[0], kind_of))
        return 0
    if "--list" in argv:
        list_sites(root)
        return 0
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) between src/ and {CENSUS}")
        return 1
    entries = read_census(root, source.Called(source.listener_methods(root)).kind_of)[0]
    print(f"call-outs: every one of {sum(e[0] for e in entries.values())} in src/ is in {CENSUS} and holds to its class")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
