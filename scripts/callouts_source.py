"""What the call-out check reads of the source: the text with comments, strings and directives
blanked, the functions with their bodies, and the call-outs in them.

A call-out is a call that can run code the caller does not control, directly or through the
library's own functions. The names are fixed by kind (CALLED), and the walk kind also takes
every method of a listener, observer, hook, sink, handler or callback interface the library
declares (interfaces named I...Listener, I...Observer, I...Hook, I...Sink, I...Handler,
I...Callback in include/orvic/ and src/, with the methods of the library's interfaces they derive
from), read from their declarations, so that a method added to such an interface is counted
without a change here.
"""
import hashlib
import os
import re

import callouts_types as types

SOURCE_ENDINGS = (".h", ".cpp")
SKIPPED_FOLDERS = (os.path.join("src", "platform"),)
INTERFACE_FOLDERS = ("include", "src")

# The names called, by kind. A member call (after "->" or ".") or a plain call both count; a
# name that is also common elsewhere counts only as a member call (MEMBER_ONLY).
CALLED = {
    "fire": ("FireEvent", "FireEventOI", "FireMessageEvent", "RaiseEvent", "FireValuePairEvent",
             "FireContentOffsetEvent", "FireContentSizeEvent"),
    "dispatch": ("DispatchControlMessage", "DispatchControlEvent", "DispatchEvent"),
    "send": ("SendMessage", "SendMessageW"),
    "modal": ("TrackPopup", "DoModal"),
    "script": ("CallFunction", "CallEventScript", "FireEventV", "CallScriptFunction", "LoadScript"),
    "walk": ("OnEvent", "OnMessage", "Notify", "NotifyClick", "NotifyListeners", "NotifyObservers",
             "CallHooksUpward", "CallFiledListeners", "OnAnimationStopped"),
    "create": ("CreateControl",),
    "show": ("Show",),
    "property": ("SetControlProperty", "SetProperty"),
    "destroy": ("DestroyControl",),
    "focus": ("SetFocusControl", "SetFocus"),
    "capture": ("SetCaptureControl", "SetCapture", "ReleaseCapture"),
    "loop": ("GetMessageW", "PeekMessageW", "DispatchMessageW", "TranslateMessage"),
    # A control moved, sized or raised: its size and move handlers, what its new place sets off
    # (a scroll view's bars, the anchors of its dependents), a windowed control's window messages.
    "place": ("SetRect", "Move2", "Move3", "BringToTop", "UpdateWidgetPos"),
    # A control enabled or disabled: the leave of the control under the pointer, its enable event.
    "enable": ("Enable",),
    # The platform's window calls that send messages into window procedures (as the platform
    # does: positions, showing, enabling, creation and destruction, text, painting at once, the
    # default procedure and a procedure called directly), and the library's own of those names.
    "window": ("ShowWindow", "SetWindowPos", "MoveWindow", "BringWindowToTop", "DestroyWindow", "EnableWindow",
               "CreateWindowExW", "SetWindowTextW", "RedrawWindow", "BeginPaint", "DefWindowProcW",
               "CallWindowProcW"),
}
MEMBER_ONLY = {"OnEvent", "OnMessage", "OnAnimationStopped", "CallFunction"}
# SetProperty counts with one argument only: a control's whole property set, not a key and value.
ONE_ARGUMENT = {"SetProperty"}
# A scene element's SetRect only clips what it draws: the call counts unless its receiver is an
# element (callouts_types tells).
NOT_ON_ELEMENTS = {"SetRect"}
# The platform's rectangle helpers share names with a control's operations: a call qualified by
# the platform's namespace counts only for the platform's own call-outs.
PLATFORM = "plat"
LISTENER_INTERFACE = re.compile(r"\b(?:struct|class)\s+(I\w*(?:Listener|Observer|Hook|Sink|Handler|Callback))\b")
INTERFACE = re.compile(r"\b(?:struct|class)\s+(I\w+)\s*(?:final\s*)?(?::\s*([^{;]*))?\{")
VIRTUAL = re.compile(r"\bvirtual\s+[^;{}()]*?\b(\w+)\s*\(")
NOT_A_NAME = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignas", "noexcept",
              "requires", "static_assert", "void", "int", "bool", "char", "auto", "new", "delete", "throw"}
DIRECTIVE_OR_LITERAL = re.compile(r"//|/\*|\"|'|^[ \t]*#", re.M)
STRING = re.compile(r'"(?:\\.|[^"\\])*"', re.S)
CHARACTER = re.compile(r"'(?:\\.|[^'\\])*'", re.S)
NUMBER_BEFORE = re.compile(r"(?<![\w])\d[\w']*$")
NOT_NEWLINE = re.compile(r"[^\n]")
STRUCTURE = re.compile(r"[{};:]")
KEYWORD = re.compile(r"\b(class|struct|union)\b")


def _spaces(text):
    return NOT_NEWLINE.sub(" ", text)


_BLANKED = {}  # text -> blanked text: a self-test's trees share what they did not change


def blank(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept, so positions keep their line)."""
    if text not in _BLANKED:
        _BLANKED[text] = _blank(text)
    return _BLANKED[text]


def _blank(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        match = DIRECTIVE_OR_LITERAL.search(text, i)
        if match is None:
            out.append(text[i:])
            break
        j = match.start()
        out.append(text[i:j])
        token = match.group()
        if token == "//":
            end = text.find("\n", j)
            end = n if end == -1 else end
        elif token == "/*":
            end = text.find("*/", j + 2)
            end = n if end == -1 else end + 2
        elif token.endswith("#"):
            end = j
            while True:  # a directive runs to the end of its line, continued by a backslash
                end = text.find("\n", end)
                if end == -1:
                    end = n
                    break
                if text[end - 1] != "\\":
                    break
                end += 1
        elif token == '"' and j > 0 and text[j - 1] == "R" and not (
                j > 1 and (text[j - 2].isalnum() or text[j - 2] == "_") and text[j - 2] not in "uUL8"):
            raw = re.match(r'"([^(\s]*)\(', text[j:j + 20])
            end = text.find(")" + raw.group(1) + '"', j) if raw else -1
            end = n if end == -1 else end + len(raw.group(1)) + 2
            out[-1] = out[-1][:-1] + " " if out[-1] else out[-1]  # the R of the raw string
        elif token == "'" and NUMBER_BEFORE.search(text, max(0, j - 40), j):
            out.append("'")  # a digit separator
            i = j + 1
            continue
        else:
            literal = (STRING if token == '"' else CHARACTER).match(text, j)
            end = literal.end() if literal else n
        out.append(_spaces(text[j:end]))
        i = end
    return "".join(out)


def _matching(text, open_at, pair="()"):
    depth = 0
    for i in range(open_at, len(text)):
        c = text[i]
        if c == pair[0]:
            depth += 1
        elif c == pair[1]:
            depth -= 1
            if depth == 0:
                return i
    return None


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
    """(name, parameter text) of the function whose body the brace after header opens, else None."""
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
                    return name, header[i + 1:close]
                if re.fullmatch(r"(const|noexcept|\s)*:.*[)}]", rest, re.S):
                    return name, header[i + 1:close]  # a constructor's initialiser list, its members' values given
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


TYPE_WORDS = {"int", "long", "short", "char", "bool", "float", "double", "unsigned", "signed", "void", "auto", "const",
              "volatile", "wchar_t", "char16_t", "char32_t", "size_t"}


def parameters(text):
    """(name, type text) of the parameters in a parameter list's text (unnamed ones left out)."""
    names, depth, start = [], 0, 0
    for i, c in enumerate(text + ","):
        if c in "(<[{":
            depth += 1
        elif c in ")>]}":
            depth -= 1
        elif c == "," and depth == 0:
            part = text[start:i].split("=")[0].strip()
            start = i + 1
            match = re.search(r"[\w*&>\]]\s*[*&\s]\s*([A-Za-z_]\w*)\s*(\[[^\]]*\])?$", part)
            if match and match.group(1) not in TYPE_WORDS:
                names.append((match.group(1), part[:match.start(1)] + (match.group(2) or "")))
    return names


class Function:
    """One function body in a file: its qualified name, parameters and the span of its braces."""

    def __init__(self, name, parameters, open_at, close_at=None):
        self.name = name
        self.parameters = parameters
        self.open_at = open_at
        self.close_at = close_at


class SourceFile:
    """A file's blanked text, its functions and the call-outs in them."""

    def __init__(self, rel, text, called):
        self.rel = rel
        self.text = blank(text)
        self.functions = []
        self.calls = []  # (function index, name, position of the name, position of its "(")
        self._scan(called)

    def line_of(self, position):
        return self.text.count("\n", 0, position) + 1

    def body(self, function):
        return self.text[function.open_at:function.close_at + 1]

    def _scan(self, called):
        text = self.text
        stack = []  # (kind, name, function index): "function", "init", "class", "block", "other"
        header_start = 0
        calls = {m.start(1): m for m in called.pattern.finditer(text)}
        events = sorted(list(calls) + [m.start() for m in STRUCTURE.finditer(text)])
        for i in events:
            match = calls.get(i)
            if match is not None:
                owner = next((index for kind, _, index in stack if kind in ("function", "init")), None)
                if owner is not None and not any(kind == "requires" for kind, _, _ in stack) and \
                        called.counts(text, match, self.functions[owner], self.rel):
                    self.calls.append((owner, match.group(1), i, match.end() - 1))
                continue
            c = text[i]
            if c == "{":
                if any(kind in ("function", "init") for kind, _, _ in stack):
                    # A requires-expression's body names calls that are never made.
                    requires = re.search(r"\brequires\s*(?:\([^()]*\))?\s*$", text[max(0, i - 200):i])
                    stack.append(("requires" if requires else "block", None, None))
                    continue
                header = text[header_start:i]
                classes = [name for kind, name, _ in stack if kind == "class"]
                found = _function_name(header)
                keyword = KEYWORD.search(header) and re.search(
                    r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", _outside_angles(header))
                if found is not None:
                    name, parameter_text = found
                    qualified = "::".join(classes + [name]) if "::" not in name else name
                    self.functions.append(Function(qualified, parameters(parameter_text), i))
                    stack.append(("function", qualified, len(self.functions) - 1))
                    header_start = i + 1
                elif keyword and not re.search(r"[=(]", header[:keyword.start()]):
                    stack.append(("class", keyword.group(2), None))
                    header_start = i + 1
                elif re.search(r"\b(namespace|enum|extern|concept|requires)\b", header) or not header.strip():
                    stack.append(("other", None, None))
                    header_start = i + 1
                else:
                    member = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)?=?\s*$", header)
                    owner = "::".join(classes + ([member.group(1)] if member else []))
                    self.functions.append(Function(owner or "?", [], i))
                    stack.append(("init", owner or "?", len(self.functions) - 1))
            elif c == "}":
                if not stack:
                    raise ValueError(f"{self.rel}: a closing brace on line {self.line_of(i)} closes nothing")
                kind, _, index = stack.pop()
                if index is not None:
                    self.functions[index].close_at = i
                if kind != "init" and not any(k in ("function", "init") for k, _, _ in stack):
                    header_start = i + 1
            elif c == ";" and not any(kind in ("function", "init") for kind, _, _ in stack):
                header_start = i + 1
            elif c == ":" and stack and stack[-1][0] == "class" and re.search(
                    r"\b(public|private|protected)\s*$", text[header_start:i]):
                header_start = i + 1
        if stack:
            raise ValueError(f"{self.rel}: {len(stack)} brace(s) left open at its end")


class Called:
    """The names that call out, by kind: the fixed ones and the methods of the listener interfaces."""

    def __init__(self, listener_methods, type_facts=None):
        self.types = type_facts
        self.kinds = {kind: list(names) for kind, names in CALLED.items()}
        self.member_only = set(MEMBER_ONLY)
        for name in sorted(listener_methods):
            if not any(name in names for names in self.kinds.values()):
                self.kinds["walk"].append(name)
            self.member_only.add(name)
        self.kind_of = {name: kind for kind, names in self.kinds.items() for name in names}
        self.pattern = re.compile(r"\b(" + "|".join(sorted(self.kind_of, key=len, reverse=True)) +
                                  r")\s*(?:<[\w:\s,*&]*>\s*)?\(")

    def counts(self, text, match, function=None, rel=""):
        """Whether the match is a call-out: a member call, or a plain call of a name that may be
        called plainly; a one-argument name with one argument; not a platform helper that shares
        a control's name, nor a scene element's call."""
        name = match.group(1)
        access = re.search(r"(\w*)\s*(->|\.|::)\s*$", text[max(0, match.start() - 64):match.start()])
        member = access is not None and access.group(2) in ("->", ".")
        if not member and name in self.member_only:
            return False
        if access is not None and access.group(2) == "::" and access.group(1) == PLATFORM and \
                name not in CALLED["window"] and self.kind_of.get(name) in ("place", "enable"):
            return False
        if name in NOT_ON_ELEMENTS and self.types is not None and function is not None:
            if member and self.types.receiver_is_element(text, match.start(), function, types.folder_of(rel)):
                return False
            # An element's own call, or its base's: the class that qualifies it, or the class
            # whose function makes it.
            qualifier = access.group(1) if access is not None and access.group(2) == "::" else ""
            owner = function.name.rsplit("::", 1)[0].rsplit("::", 1)[-1] if "::" in function.name else ""
            if not member and self.types.is_element([qualifier, owner]):
                return False
        if name in ONE_ARGUMENT:
            close = _matching(text, match.end() - 1)
            inside = text[match.end():close] if close is not None else ""
            return "," not in _top_level(inside) and inside.strip() != ""
        return True


def _top_level(text):
    """The text with what stands inside brackets blanked."""
    out, depth = [], 0
    for c in text:
        if c in "([{":
            depth += 1
        out.append(c if depth == 0 else " ")
        if c in ")]}":
            depth -= 1
    return "".join(out)


_INTERFACES_OF = {}  # blanked text -> the interfaces it declares: (name, bases, methods)


def _interfaces(text):
    if text not in _INTERFACES_OF:
        found = []
        for match in INTERFACE.finditer(text):
            close = _matching(text, match.end() - 1, "{}")
            body = text[match.end():close]
            bases = re.findall(r"(I\w+)\s*(?:,|$)", (match.group(2) or "").strip())
            methods = [m.group(1) for m in VIRTUAL.finditer(body) if not m.group(1).startswith("~")]
            found.append((match.group(1), bases, methods, body))
        _INTERFACES_OF[text] = found
    return _INTERFACES_OF[text]


def _headers_and_sources(root, endings):
    """The blanked text of every file with one of the endings under include/ and src/ (not src/platform)."""
    for folder in INTERFACE_FOLDERS:
        for dirpath, dirnames, names in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            if os.path.relpath(dirpath, root).startswith(SKIPPED_FOLDERS):
                continue
            for name in sorted(names):
                if name.endswith(endings):
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        yield blank(f.read())


def type_facts(root):
    """What the source declares of its classes' types (callouts_types.TypeFacts)."""
    texts = []
    for folder in INTERFACE_FOLDERS:
        for dirpath, dirnames, names in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
            if rel.startswith(SKIPPED_FOLDERS):
                continue
            for name in sorted(names):
                if name.endswith(".h"):
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        texts.append((rel, blank(f.read())))
    return types.TypeFacts(texts)


def listener_methods(root):
    """{method name: interface} of every listener-like interface the library declares, with the
    methods of the library's interfaces it derives from (the interfaces are the answer's values)."""
    interfaces = {}  # name: (bases, methods)
    for text in _headers_and_sources(root, (".h",)):
        for name, bases, methods, _ in _interfaces(text):
            interfaces.setdefault(name, (bases, methods))
    found = {}

    def add(interface, seen):
        if interface in seen or interface not in interfaces:
            return
        seen.add(interface)
        bases, methods = interfaces[interface]
        for method in methods:
            found.setdefault(method, interface)
        for base in bases:
            add(base, seen)

    for interface in sorted(interfaces):
        if LISTENER_INTERFACE.match("struct " + interface):
            add(interface, set())
    return found


def fingerprint(bodies):
    """A short hash of function bodies' blanked text, white space folded."""
    text = " ".join(" ".join(body.split()) for body in bodies)
    return hashlib.sha1(text.encode("utf-8")).hexdigest()[:8]


def source_files(root):
    """(relative path, absolute path) of every source file under root/src the check reads."""
    for dirpath, dirnames, names in os.walk(os.path.join(root, "src")):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, root)
        if rel_dir.startswith(SKIPPED_FOLDERS):
            continue
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(rel_dir, name).replace(os.sep, "/"), os.path.join(dirpath, name)


ASKING = re.compile(r"\[\[nodiscard\]\]\s+bool\s+(?:\w+::)*(\w+)\s*\(")
ANSWERS_A_CONTROL = re.compile(r"\bIControl(?:Core)?\s*\*\s*(?:\w+::)*(\w+)\s*\(([^()]*)\)")
ID_INTERFACES = ("IUINodeTree", "IControlManager", "IUILib")
METHOD = re.compile(r"\bvirtual\s+[^;{}()]*?\b(\w+)\s*\(([^()]*)\)")
ASKING_LAMBDA = re.compile(r"\[[^\[\]]*\]\s*(?:\(\s*\)\s*)?\{\s*return\s+[\w.>\s-]*?(\w+)\s*\(\s*\)\s*;\s*\}")
ENDING_NAME = re.compile(r"(Ended|Stops|Stopped)$")
ID_PARAMETER = re.compile(r"\b(?:int|DWORD_PTR|INT_PTR)\s+(id|\w*Id)\s*$")


_FACTS_OF = {}  # blanked text -> what TreeFacts reads of it


class TreeFacts:
    """What the class rules know of the whole tree: the helpers that ask (functions declared
    [[nodiscard]] bool: they answer whether the control is still its own), the lookups of a
    control (functions that answer a control, and the methods of the node tree, the control
    manager and the library that take a control's id), and where each lookup takes an id."""

    def __init__(self, root):
        self.asking, self.lookups, self.id_positions = set(), set(), {"ControlRef": {1}}
        self.asking_walks = set()
        for text in _headers_and_sources(root, SOURCE_ENDINGS):
            self._read(text)

    def _read(self, text):
        if text not in _FACTS_OF:
            answers = [(m.group(1), m.group(2)) for m in ANSWERS_A_CONTROL.finditer(text)]
            methods = [(m.group(1), m.group(2)) for name, _, _, body in _interfaces(text) if name in ID_INTERFACES
                       for m in METHOD.finditer(body)]
            _FACTS_OF[text] = (ASKING.findall(text), answers, methods)
        asking, answers, methods = _FACTS_OF[text]
        self.asking.update(asking)
        for name, parameters in answers:
            self._lookup(name, parameters)
        for name, parameters in methods:
            self._lookup(name, parameters, needs_id=True)

    def note_walks(self, parsed):
        """Notes the functions of a parsed file that hand what they are given to a call together
        with a lambda that asks whether something ended: a walk that asks before each listener."""
        for function in parsed.functions:
            body = parsed.body(function)
            if "return" not in body:
                continue
            for match in ASKING_LAMBDA.finditer(body):
                name = match.group(1)
                if (name in ("Ended",) or ENDING_NAME.search(name)) and any(
                        re.search(r"\b" + re.escape(p) + r"\b", body) for p, _ in function.parameters):
                    self.asking_walks.add(function.name)

    def _lookup(self, name, parameter_text, needs_id=False):
        """Notes a lookup and where its parameters take an id (an interface's method only when one does)."""
        positions = {i for i, part in enumerate(parameter_text.split(",")) if ID_PARAMETER.search(part.split("=")[0])}
        if positions or not needs_id:
            self.lookups.add(name)
        if positions:
            self.id_positions.setdefault(name, set()).update(positions)
