"""What the call-out check knows of the types the source declares, to tell a scene element's
call from a control's where both have a method of one name: a control's SetRect moves it and
runs its size and move handlers, an element's SetRect only clips what it draws.

The elements are the classes and interfaces that derive from IVisualElement (directly, through
other classes or through a template's arguments, as TElementComponent<IImageElement> does) and
not from IControl.
A call's receiver is typed by what the source declares of it: a local or a parameter of the
function, a member of a class (its declaration in a header, of the same folder when several
classes name members alike), or the return type of the function called for it. A receiver whose
type cannot be read counts as a control's.
"""
import hashlib
import os
import re

ELEMENT_ROOT = "IVisualElement"
CONTROL_ROOT = "IControl"
CLASS = re.compile(r"\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?(?::\s*([^{;]*))?\{")
TYPE = r"[A-Za-z_][\w:]*(?:\s*<[^;{}()]*?>)?"
# A member's name, then the type that stands before it on its line.
MEMBER_NAME = re.compile(r"\b(m_\w+)\s*(?=[;={\[])")
TYPE_BEFORE = re.compile(r"(?<![\w:])(" + TYPE + r")\s*[*&]*\s*$")
# A field of a record (entry.element): its declaration ends its statement.
FIELD = re.compile(r"(?<![\w:])(" + TYPE + r")\s*[*&]*\s*\b([A-Za-z_]\w*)\s*(?==[^;(){}]*;|;)")
# A function answering a pointer or reference: the name after the "*" or "&", then the type
# before it.
RETURNING = re.compile(r"[*&]\s*(?:\w+::)*(\w+)\s*\(")
NAME = re.compile(r"[A-Za-z_]\w*")
NOT_TYPES = {"return", "else", "const", "static", "case", "new", "delete", "throw", "struct", "class", "typename",
             "virtual", "override", "inline", "constexpr", "mutable", "auto", "std"}


def type_names(type_text):
    """The names a declared type is made of (qualifiers and template wrappers included)."""
    return [name for name in NAME.findall(type_text) if name not in NOT_TYPES]


class TypeFacts:
    """The element classes, the members' declared types by folder, the functions' return types and,
    when asked, the fields of a class."""

    def __init__(self, texts):
        bases = {}
        self.members = {}  # name -> {folder: [the type names of each declaration]}
        self.returns = {}  # function name -> [the type names of each declaration]
        self._bodies = {}  # class -> (text, where its body opens)
        self._fields = {}  # class -> {field -> [the type names of each declaration]}, read when asked
        digest = hashlib.sha1()
        for folder, text in texts:
            digest.update(folder.encode("utf-8") + b"\0" + text.encode("utf-8"))
            classes, members, returns = _read(text)
            for name, of, open_at in classes:
                bases.setdefault(name, set()).update(of)
                self._bodies.setdefault(name, (text, open_at))
            for name, names in members:
                self.members.setdefault(name, {}).setdefault(folder, []).append(names)
            for name, names in returns:
                self.returns.setdefault(name, []).append(names)
        # A control that draws with an element names the element among its template's arguments:
        # it is a control all the same.
        self.elements = _derived(bases, ELEMENT_ROOT) - _derived(bases, CONTROL_ROOT)
        self.signature = digest.hexdigest()[:16]

    def fields(self, name):
        """{field: [the type names of each declaration]} of a class's own body."""
        if name not in self._fields:
            fields = {}
            if name in self._bodies:
                text, open_at = self._bodies[name]
                for field in FIELD.finditer(text, open_at + 1, _closing(text, open_at)):
                    if type_names(field.group(1)):
                        fields.setdefault(field.group(2), []).append(tuple(type_names(field.group(1))))
            self._fields[name] = fields
        return self._fields[name]

    def is_element(self, names):
        """Whether a declared type (its names) is a scene element's."""
        return any(name in self.elements for name in names)

    def receiver_is_element(self, text, call_at, function, folder):
        """Whether the receiver of the member call whose name starts at call_at is known to be a
        scene element; a receiver whose type cannot be read is not."""
        before = text[max(function.open_at, call_at - 200):call_at]
        called = re.search(r"(\w+)\s*\([^()]*\)\s*(?:->|\.)\s*$", before)
        if called:
            declarations = self.returns.get(called.group(1), [])
            return bool(declarations) and all(self.is_element(d) for d in declarations)
        chained = re.search(r"(\w+)\s*(?:->|\.)\s*(\w+)\s*(?:->|\.)\s*$", before)
        if chained:
            # A field of a record the function names (entry.element): the record's type, then the
            # field as that type declares it.
            record = self._declared(chained.group(1), text, call_at, function, folder)
            declarations = [d for name in record for d in self.fields(name).get(chained.group(2), [])]
            return bool(declarations) and all(self.is_element(d) for d in declarations)
        named = re.search(r"(\w+)\s*(?:->|\.)\s*$", before)
        if not named:
            return False
        declarations = self._declared_all(named.group(1), text, call_at, function, folder)
        return bool(declarations) and all(self.is_element(d) for d in declarations)

    def _declared(self, name, text, call_at, function, folder):
        """The type names a name was declared with, as one list (none when unknown)."""
        return [n for d in self._declared_all(name, text, call_at, function, folder) for n in d]

    def _declared_all(self, name, text, call_at, function, folder):
        """Each declaration of a name the function sees: its last local or its parameter, else
        the members of that name (of the folder's classes when they declare one)."""
        body = text[function.open_at:call_at]
        declared = None
        for match in re.finditer(r"(?<![\w:])(" + TYPE + r")\s*[*&]*\s*\b" + re.escape(name) + r"\s*(?=[=;:,){\[])",
                                 body):
            if type_names(match.group(1)):
                declared = match.group(1)
        if declared is None:
            declared = next((kind for parameter, kind in function.parameters if parameter == name), None)
        if declared is not None:
            return [tuple(type_names(declared))]
        by_folder = self.members.get(name, {})
        return by_folder.get(folder) or [d for ds in by_folder.values() for d in ds]


_READ = {}  # blanked text -> what _read found in it: a self-test's trees share what they did not change
BRACE = re.compile(r"[{}]")


def _read(text):
    """The classes a header declares (name, base names, where the body opens), its members'
    declarations and the declarations of the functions that answer a pointer or reference."""
    if text not in _READ:
        classes = [(m.group(1), set(type_names(m.group(2) or "")), m.end() - 1) for m in CLASS.finditer(text)]
        members, returns = [], []
        for pattern, out in ((MEMBER_NAME, members), (RETURNING, returns)):
            for match in pattern.finditer(text):
                line_start = text.rfind("\n", 0, match.start()) + 1
                before = TYPE_BEFORE.search(text, line_start, match.start() + (match.group(0).find(match.group(1))
                                                                              if pattern is MEMBER_NAME else 0))
                names = tuple(type_names(before.group(1))) if before else ()
                if names:
                    out.append((match.group(1), names))
        _READ[text] = (classes, members, returns)
    return _READ[text]


def _closing(text, open_at):
    """The index of the brace that closes the one at open_at (the text's end when none does)."""
    depth = 0
    for match in BRACE.finditer(text, open_at):
        depth += 1 if match.group() == "{" else -1
        if depth == 0:
            return match.start()
    return len(text)


def _derived(bases, root):
    """The root and every class that derives from it, through any of the names of its bases."""
    found = {root}
    grew = True
    while grew:
        grew = False
        for name, of in bases.items():
            if name not in found and of & found:
                found.add(name)
                grew = True
    return found


def folder_of(rel):
    """The folder of a file's path relative to the root."""
    return os.path.dirname(rel)
