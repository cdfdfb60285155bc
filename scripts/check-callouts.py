#!/usr/bin/env python3
"""Fails when a call-out in src/ is not in the census, or the census names one that is gone.

A call-out is a call that can run code the caller does not control: a page's script, a host's
hook, observer or listener, another control's handler. After it the caller may go on only with
what it checks is still its own (docs/embedding.md, "Code that goes on after an event"). The
census, docs/callouts.md, lists every call-out of the product by file, enclosing function and
the name called, with how many calls of that name the function makes, and says why each is
sound: "last" (the call is the function's last act on what it held), "checked" (the function
asks Ended() of a ControlRef taken before the call, or of its own registration, and only returns
once it is true), "safe" (what follows names no id or pointer read before the call, with a few
words why), or "open" (not yet sound; the words say what it goes on with). A new call-out, a
function that makes one call more or less, an entry whose call is gone, and summary tables (in
the census and in docs/embedding.md) that are not the entries' totals all fail the check, so
whoever adds a call-out answers the question for it in the census.

The finder is deliberately plain: comments, strings and preprocessor lines are blanked, braces
are matched, and the enclosing function is the outermost brace scope whose opening reads like
a function's ("name(...) qualifiers {"); lambdas and blocks belong to their function. src/platform
is not counted: it stands in for the system's own calls into window procedures, which check the
window the platform's way.

Usage: check-callouts.py [ROOT]            check the tree at ROOT (default: this checkout)
       check-callouts.py --list [ROOT]     every call-out found: file, function, name, count, lines
       check-callouts.py --summary [ROOT]  the census' summary tables (by kind, by folder)
       check-callouts.py --self-test       plant each kind of fault in a scratch tree and expect a report
"""
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared helper leaves no cache in the source tree
import planted  # noqa: E402

CENSUS = os.path.join("docs", "callouts.md")
# The pages that show the census' totals: the census itself and the rule's section.
SUMMARY_PAGES = (CENSUS, os.path.join("docs", "embedding.md"))
SOURCE_ENDINGS = (".h", ".cpp")
SKIPPED_FOLDERS = (os.path.join("src", "platform"),)

# The names called, by kind. A member call (after "->" or ".") or a plain call both count;
# a name that is also common elsewhere counts only as a member call (MEMBER_ONLY).
KINDS = {
    "fire": ("FireEvent", "FireEventOI", "FireMessageEvent", "RaiseEvent", "FireValuePairEvent",
             "FireContentOffsetEvent", "FireContentSizeEvent"),
    "dispatch": ("DispatchControlMessage", "DispatchControlEvent", "DispatchEvent"),
    "send": ("SendMessage", "SendMessageW"),
    "modal": ("TrackPopup", "DoModal"),
    "script": ("CallFunction", "CallEventScript", "FireEventV", "CallScriptFunction"),
    "walk": ("OnEvent", "OnMessage", "Notify", "NotifyClick", "NotifyListeners", "NotifyObservers",
             "CallHooksUpward", "CallFiledListeners", "OnAnimationStopped"),
    "create": ("CreateControl",),
}
MEMBER_ONLY = {"OnEvent", "OnMessage", "OnAnimationStopped", "CallFunction"}
KIND_OF = {name: kind for kind, names in KINDS.items() for name in names}
# A call of a listed name; what stands right before the name (a member access or a scope) is read
# after the match, as an optional prefix in the pattern would be tried at every character.
CALL = re.compile(r"\b(" + "|".join(sorted(KIND_OF, key=len, reverse=True)) + r")\s*(?:<[\w:\s,*&]*>\s*)?\(")
ACCESS_BEFORE = re.compile(r"(->|\.|::)\s*$")
DIRECTIVE = re.compile(r"[ \t]*#")
CLASSES = ("last", "checked", "safe", "open")
ENTRY = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|\s*`(\w+)`\s*\|\s*(\d+)\s*\|\s*(\w+)\s*\|\s*(.*?)\s*\|\s*$")
NOT_A_NAME = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignas", "noexcept",
              "requires", "static_assert", "void", "int", "bool", "char", "auto", "new", "delete", "throw"}


def blank(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept, so positions keep their line)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and (c == "#" or c in " \t" and DIRECTIVE.match(text, i)):
            end = i
            while True:  # a directive runs to the end of its line, continued by a backslash
                end = text.find("\n", end)
                if end == -1:
                    end = n
                    break
                if text[end - 1] != "\\":
                    break
                end += 1
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end == -1 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end == -1 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")
                                                          and text[i - 1] not in "uUL8"):
            match = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + match.group(1) + '"', i) if match else -1
            end = n if end == -1 else end + len(match.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == '"' or (c == "'" and not re.search(r"(?<![\w])\d[\w']*$", text[max(0, i - 40):i])):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j, n - 1) + 1 - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _name_before(header, paren):
    """The qualified name written right before header[paren] ("A::B::Name", template arguments
    dropped), or None when no name stands there."""
    j = paren
    parts = []
    while True:
        while j > 0 and header[j - 1].isspace():
            j -= 1
        match = re.search(r"(operator\s*(?:\(\)|[^\w\s(]+)|~?[A-Za-z_]\w*)$", header[:j])
        if not match:
            break
        parts.append(re.sub(r"\s+", "", match.group(1)))
        j = match.start()
        while j > 0 and header[j - 1].isspace():
            j -= 1
        if not header[:j].endswith("::"):
            break
        j -= 2
        while j > 0 and header[j - 1].isspace():
            j -= 1
        if j > 0 and header[j - 1] == ">":  # Class<T>::Name: skip the template arguments
            depth = 0
            while j > 0:
                j -= 1
                depth += {">": 1, "<": -1}.get(header[j], 0)
                if depth == 0:
                    break
    if not parts or parts[0] in NOT_A_NAME:
        return None
    return "::".join(reversed(parts))


def _function_name(header):
    """The name of the function whose body the brace after header opens, else None."""
    depth_paren = depth_angle = 0
    for i, c in enumerate(header):
        if c == "<" and depth_paren == 0 and not header[:i].rstrip().endswith("operator"):
            depth_angle += 1
        elif c == ">" and depth_paren == 0 and depth_angle > 0 and header[i - 1] != "-":
            depth_angle -= 1
        elif c == "(" and depth_angle == 0:
            if depth_paren == 0:
                name = _name_before(header, i)
                if name is None and re.search(r"[\w\]]\s*$", header[:i]) and not header[:i].rstrip().endswith("]"):
                    depth_paren += 1
                    continue  # decltype(...), alignas(...): the name comes later
                if name is None:
                    return None
                close = _matching(header, i)
                if close is None:
                    return None
                rest = header[close + 1:].strip()
                if re.fullmatch(r"((const|override|final|noexcept(\s*\([^)]*\))?|mutable|&&?|\s)*"
                                r"(->[^{;]*)?)", rest):
                    return name
                if re.fullmatch(r"(const|noexcept|\s)*:.*[)}]", rest, re.S):
                    return name  # a constructor's initialiser list, its members' values given
                return None
            depth_paren += 1
        elif c == ")" and depth_angle == 0:
            depth_paren -= 1
    return None


def _outside_angles(header):
    """The header with what stands between template angle brackets blanked."""
    out, depth = [], 0
    for c in header:
        depth += c == "<"
        out.append(c if depth == 0 else " ")
        depth -= c == ">" and depth > 0
    return "".join(out)


def _matching(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return i
    return None


def callouts(path):
    """Yields (function, name, line) for every call-out in the file, and raises ValueError when
    its braces do not match."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    stack = []  # (kind, name): "function", "class", "init" (a value in braces), "block", "other"
    header_start = 0
    calls = {m.start(1): m for m in CALL.finditer(text)}
    for i, c in enumerate(text):
        match = calls.get(i)
        if match is not None:
            function = next((name for kind, name in stack if kind in ("function", "init")), None)
            access = ACCESS_BEFORE.search(text, max(0, i - 64), i)
            member = access is not None and access.group(1) in ("->", ".")
            if function is not None and (member or match.group(1) not in MEMBER_ONLY):
                yield function, match.group(1), text.count("\n", 0, i) + 1
        if c == "{":
            header = text[header_start:i]
            if any(kind in ("function", "init") for kind, _ in stack):
                stack.append(("block", None))
                continue
            classes = [name for kind, name in stack if kind == "class"]
            name = _function_name(header)
            keyword = re.search(r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", _outside_angles(header))
            if name is not None:
                qualified = "::".join(classes + [name]) if "::" not in name else name
                stack.append(("function", qualified))
                header_start = i + 1
            elif keyword and not re.search(r"[=(]", header[:keyword.start()]):
                stack.append(("class", keyword.group(2)))
                header_start = i + 1
            elif re.search(r"\b(namespace|enum|extern|concept|requires)\b", header) or not header.strip():
                stack.append(("other", None))
                header_start = i + 1
            else:
                member = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)?=?\s*$", header)
                owner = "::".join(classes + ([member.group(1)] if member else []))
                stack.append(("init", owner or "?"))
        elif c == "}":
            if not stack:
                raise ValueError(f"{path}: a closing brace on line {text.count(chr(10), 0, i) + 1} closes nothing")
            kind, _ = stack.pop()
            if kind != "init" and not any(k in ("function", "init") for k, _ in stack):
                header_start = i + 1
        elif c == ";" and not any(kind in ("function", "init") for kind, _ in stack):
            header_start = i + 1
        elif c == ":" and stack and stack[-1][0] == "class" and re.search(
                r"\b(public|private|protected)\s*$", text[header_start:i]):
            header_start = i + 1
    if stack:
        raise ValueError(f"{path}: {len(stack)} brace(s) left open at its end")


def find_sites(root):
    """{(file, function, name): [lines]} for every call-out under root/src."""
    sites = {}
    for dirpath, dirnames, names in os.walk(os.path.join(root, "src")):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, root)
        if rel_dir.startswith(SKIPPED_FOLDERS):
            continue
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            rel = os.path.join(rel_dir, name).replace(os.sep, "/")
            for function, called, line in callouts(os.path.join(dirpath, name)):
                sites.setdefault((rel, function, called), []).append(line)
    return sites


def read_census(root):
    """{(file, function, name): (count, class, why, line of the census)} and the faults of its rows."""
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
                faults.append(f"{CENSUS}:{number}: not an entry (| `file` | `function` | `name` | count | class | why |)")
                continue
            file, function, called, count, klass, why = match.groups()
            key = (file, function, called)
            if klass not in CLASSES:
                faults.append(f"{CENSUS}:{number}: {klass}: the class is one of {', '.join(CLASSES)}")
            if not why:
                faults.append(f"{CENSUS}:{number}: says not why the call-out is {klass}")
            if called not in KIND_OF:
                faults.append(f"{CENSUS}:{number}: {called} is not a call-out this check finds")
            if key in entries:
                faults.append(f"{CENSUS}:{number}: {file} {function} {called} is listed twice")
            entries[key] = (int(count), klass, why, number)
    return entries, faults


def summary(entries):
    """The census' totals as markdown: the sites by kind of call-out, then by folder."""
    def table(title, group):
        rows = {}
        for (file, _, called), (count, klass, _, _) in entries.items():
            row = rows.setdefault(group(file, called), dict.fromkeys(CLASSES, 0))
            if klass in row and called in KIND_OF:
                row[klass] += count
        total = {k: sum(r[k] for r in rows.values()) for k in CLASSES}
        lines = [f"| {title} | sites | " + " | ".join(CLASSES) + " |", "|---|---|" + "---|" * len(CLASSES)]
        for name, row in sorted(rows.items()) + [("all", total)]:
            lines.append(f"| {name} | {sum(row.values())} | " + " | ".join(str(row[k]) for k in CLASSES) + " |")
        return "\n".join(lines)

    return (table("kind", lambda _, called: KIND_OF[called]) + "\n\n" +
            table("folder", lambda file, _: "/".join(file.split("/")[1:3])))


def check(root):
    try:
        sites = find_sites(root)
    except ValueError as error:
        return [str(error)]
    entries, faults = read_census(root)
    for key, lines in sorted(sites.items()):
        file, function, called = key
        where = f"{file}:{lines[0]}"
        if key not in entries:
            faults.append(f"{where}: {function} calls {called} ({len(lines)}x), and the census does not say "
                          f"whether it asks Ended() after it")
        elif entries[key][0] != len(lines):
            faults.append(f"{where}: {function} calls {called} {len(lines)}x, the census counts "
                          f"{entries[key][0]} (line {entries[key][3]}): say how the new call is sound")
    for key, (_, _, _, number) in sorted(entries.items(), key=lambda item: item[1][3]):
        if key not in sites:
            faults.append(f"{CENSUS}:{number}: {key[1]} in {key[0]} makes no {key[2]} call any more")
    for page in SUMMARY_PAGES:
        if os.path.isfile(os.path.join(root, page)):
            with open(os.path.join(root, page), encoding="utf-8") as f:
                if summary(entries) not in f.read():
                    faults.append(f"{page}: its summary tables are not the entries' totals "
                                  f"(scripts/check-callouts.py --summary prints them)")
    return faults


def self_test():
    source = ("namespace Orvic {\n"
              "namespace {\n"
              "int Helper(int id) { return id; }\n"
              "}  // namespace\n"
              "// FireEvent(1) in a comment is not a call.\n"
              "class Sink final : public Base {\n"
              " public:\n"
              "  void OnEvent(int id, IPropertySet* set) override { m_owner.Forward(id, set); }\n"
              "  BOOL FireEvent(int id);\n"
              "};\n"
              "CThing::CThing(int id) : m_id{id}, m_name(L\"FireEvent(\") {}\n"
              "void CThing::Click(int id) {\n"
              "  const ControlRef target(Manager(), id);\n"
              "  auto later = [&] { Manager()->FireEvent(id, nullptr); };\n"
              "  later();\n"
              "  if (target.Ended()) return;\n"
              "  if (m_sink != nullptr) m_sink->OnEvent(id, nullptr);\n"
              "}\n"
              "template <class T>\n"
              "LRESULT TWrap<T>::SendMessage(UINT message) const {\n"
              "  return m_core->SendMessage(message, 0, 0, nullptr);\n"
              "}\n"
              "}  // namespace Orvic\n")
    census = ("# Call-outs\n\n"
              "| file | function | called | count | class | why |\n|---|---|---|---|---|---|\n"
              "| `src/uilib/Thing.cpp` | `CThing::Click` | `FireEvent` | 1 | checked | target.Ended() |\n"
              "| `src/uilib/Thing.cpp` | `CThing::Click` | `OnEvent` | 1 | last | nothing follows |\n"
              "| `src/uilib/Thing.cpp` | `TWrap::SendMessage` | `SendMessage` | 1 | last | its answer |\n")
    with tempfile.TemporaryDirectory() as scratch:
        planted.plant(scratch, "src/uilib/Thing.cpp", source)
        planted.plant(scratch, "src/platform/user/Send.cpp", "void F() { SendMessageW(0, 0, 0, 0); }\n")
        table = summary(read_census_text(scratch, census))
        census += "\n" + table + "\n"
        planted.plant(scratch, CENSUS, census)
        if check(scratch):
            print("self-test: a clean tree was reported:", check(scratch))
            return 1
        plants = [
            ("src/uilib/Thing.cpp", source.replace("  later();\n", "  later();\n  RaiseEvent(1, 2);\n"),
             "CThing::Click calls RaiseEvent (1x), and the census does not say"),
            ("src/uilib/Thing.cpp", source.replace("  later();\n", "  later();\n  Manager()->FireEvent(id, 0);\n"),
             "CThing::Click calls FireEvent 2x, the census counts 1"),
            ("src/uilib/Thing.cpp", source.replace("m_sink->OnEvent(id, nullptr)", "m_sink->Ignore(id)"),
             "CThing::Click in src/uilib/Thing.cpp makes no OnEvent call any more"),
            ("src/uilib/Other.h", "struct Other {\n  void Go() { Lib()->CreateControl(nullptr, L\"x\", 1); }\n};\n",
             "Other::Go calls CreateControl (1x)"),
            ("src/uilib/Open.cpp", "void Open() {\n  if (a) {\n", "brace(s) left open"),
            (CENSUS, census.replace("| 1 | last | nothing follows |", "| 1 | fine | nothing follows |"),
             "the class is one of last, checked, safe, open"),
            (CENSUS, census.replace("| 1 | last | its answer |", "| 1 | last |  |"), "says not why"),
            (CENSUS, census.replace("| 1 | last | nothing follows |", "| 1 | safe | nothing follows |"),
             "its summary tables are not the entries' totals"),
        ]
        if not planted.each_reported("check-callouts.py", scratch, plants):
            return 1
    print("self-test: a call-out not in the census, one call more, a call gone, a header's call-out, "
          "open braces, a wrong class, a missing reason and a stale summary are reported")
    return 0


def read_census_text(scratch, text):
    planted.plant(scratch, CENSUS, text)
    return read_census(scratch)[0]


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if "--summary" in argv:
        print(summary(read_census(root)[0]))
        return 0
    if "--list" in argv:
        for (file, function, called), lines in sorted(find_sites(root).items()):
            print(f"{file}\t{function}\t{called}\t{len(lines)}\t{','.join(map(str, lines))}")
        return 0
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) between src/ and {CENSUS}")
        return 1
    entries = read_census(root)[0]
    print(f"call-outs: every one of {sum(e[0] for e in entries.values())} in src/ is in {CENSUS}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
