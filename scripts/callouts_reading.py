"""What the call-out check reads of a function's body: its tokens, its statements (blocks,
if/else, loops, switch with its labels, return, break, continue, throw, try, expression and
declaration statements, and the bodies of lambdas inside expressions), and the locals it
declares with what each can hold."""
import re

TOKEN = re.compile(r"\s*(?:([A-Za-z_]\w*)|(\d[\w.']*)|(->|::|\+\+|--|&&|\|\||<<=|>>=|==|!=|<=|>=|\+=|-=|\*=|/=|%=|&=|"
                   r"\|=|\^=|\.\.\.|[^\s\w]))")
IDENT = re.compile(r"[A-Za-z_]\w*$")
TOKEN_TEXT = re.compile(r"[A-Za-z_]\w*|[*&\[]")
KEYWORDS = {"if", "else", "for", "while", "do", "switch", "case", "default", "return", "break", "continue", "goto",
            "throw", "try", "catch", "new", "delete", "sizeof", "alignof", "decltype", "typeid", "noexcept",
            "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "this", "true", "false", "nullptr",
            "operator", "template", "typename", "using", "namespace", "co_return", "static_assert", "requires",
            "public", "private", "protected", "mutable", "constexpr"}
SPECIFIERS = {"const", "static", "constexpr", "volatile", "unsigned", "signed", "struct", "class", "long", "short",
              "thread_local", "inline", "typename", "enum"}
TYPE_WORDS = {"int", "long", "short", "char", "bool", "float", "double", "unsigned", "signed", "void", "auto",
              "wchar_t", "char16_t", "char32_t", "size_t", "BOOL", "DWORD", "UINT", "WPARAM", "LPARAM", "LRESULT",
              "BYTE", "WORD", "LONG", "INT_PTR", "UINT_PTR", "DWORD_PTR", "HWND", "COLORREF"}
BOUNDARY = {";", "{", "}", "(", ",", ":"}


class Node:
    __slots__ = ("kind", "a", "b", "parts")

    def __init__(self, kind, a, b, parts=()):
        self.kind, self.a, self.b, self.parts = kind, a, b, parts


class Segment:
    """A run of tokens [a, b) evaluated as one expression, with the lambdas in it."""
    __slots__ = ("a", "b", "lambdas")

    def __init__(self, a, b, lambdas):
        self.a, self.b, self.lambdas = a, b, lambdas


class Body:
    """One function body as tokens and statements."""

    def __init__(self, text, offset, parameters):
        self.toks, self.pos = [], []
        for match in TOKEN.finditer(text):
            token = match.group(1) or match.group(2) or match.group(3)
            if token:
                self.toks.append(token)
                self.pos.append(offset + match.start(match.lastindex))
        self.text, self.offset = text, offset
        self.n = len(self.toks)
        self.match = self._pairs()
        self.opener = {close: opener for opener, close in self.match.items()}
        self.enclosing = self._enclosing()
        self.loops, self.lambdas = [], []
        self.root = self._block(0)
        # A lambda kept in a local ("auto fire = [&](...) {...};"): name -> (its braces, its block).
        self.named, self.lambda_spans = {}, []
        for open_at, close_at, block in self.lambdas:
            j = open_at - 1
            while j > 0 and self.toks[j] != "[":
                j = self.opener.get(j, j) - 1 if self.toks[j] == ")" else j - 1
            self.lambda_spans.append((j, close_at))  # from its introducer, with its parameters
            if j >= 2 and self.toks[j - 1] == "=" and IDENT.match(self.toks[j - 2]):
                self.named[self.toks[j - 2]] = (open_at, close_at, block)
        self.lambda_names = set(self.named)
        # What runs again from its start after a call in it: a loop's body, a lambda's body.
        self.scopes = self.loops + self.lambda_spans
        self.parameters = [(name, holds([m.group() for m in TOKEN_TEXT.finditer(kind)])) for name, kind in parameters]
        # A local whose address the function hands out is a slot for an answer, not an id it keeps.
        slots = {self.toks[k + 1] for k in range(1, self.n - 1)
                 if self.toks[k] == "&" and self.toks[k - 1] in ("(", ",", "=", "{", "return") and
                 IDENT.match(self.toks[k + 1])}
        self.declared = [(name, k, "value" if name in slots and kind == "id" else kind)
                         for name, k, kind in self._declarations()]
        self.names = {name for name, _ in self.parameters} | {name for name, _, _ in self.declared}
        self.values = {name for name, _, kind in self.declared if kind == "value"}
        self.outs = {name for name, kind in self.parameters if kind == "out"} | {
            name for name, _, kind in self.declared if kind == "out"}

    def walked(self, open_at, listeners):
        """Whether the lambda whose body opens at open_at takes a listener (of one of the
        listener interfaces, or an auto): a walk hands it each listener in turn."""
        j = open_at - 1
        while j > 0 and self.toks[j] not in (")", "]"):
            j -= 1
        opener = self.opener.get(j)
        if self.toks[j] != ")" or opener is None:
            return False
        return any(t in listeners or t == "auto" for t in self.toks[opener + 1:j])

    def index_of(self, position):
        """The token at a position of the file's text."""
        lo, hi = 0, self.n
        while lo < hi:
            mid = (lo + hi) // 2
            if self.pos[mid] < position:
                lo = mid + 1
            else:
                hi = mid
        return lo

    # --- reading ---------------------------------------------------------------------------

    def _pairs(self):
        match, stack = {}, []
        for k, t in enumerate(self.toks):
            if t in "([{":
                stack.append(k)
            elif t in ")]}" and stack:
                match[stack.pop()] = k
        return match

    def _enclosing(self):
        """For each token, the bracket ("(" or "[") it stands in, else None."""
        out, stack = [], []
        for t in self.toks:
            if t in ")]" and stack:
                stack.pop()
            out.append(stack[-1] if stack else None)
            if t in "([":
                stack.append(len(out) - 1)
            elif t in "{":
                stack.append(None)
            elif t == "}" and stack:
                stack.pop()
        return out

    def _lambda_brace(self, k):
        j = k - 1
        for _ in range(12):  # a trailing return type, mutable, noexcept
            if j < 0 or self.toks[j] in (")", "]"):
                break
            if self.toks[j] in ("{", "}", ";", "(", "="):
                return False
            j -= 1
        if j < 0:
            return False
        if self.toks[j] == "]":
            return True
        opener = self.opener.get(j) if hasattr(self, "opener") else next(
            (o for o, c in self.match.items() if c == j), None)
        return opener is not None and opener > 0 and self.toks[opener - 1] == "]"

    def _segment(self, a, stops):
        """Scans an expression from a to a stop token at its own depth: (Segment, index of the stop)."""
        lambdas, k, depth = [], a, 0
        while k < self.n:
            t = self.toks[k]
            if depth == 0 and t in stops:
                break
            if t == "{" and self._lambda_brace(k):
                close = self.match.get(k, self.n - 1)
                lam = (k, close, self._block(k))
                lambdas.append(lam)
                self.lambdas.append(lam)
                k = close + 1
                continue
            if t in "([{":
                depth += 1
            elif t in ")]}":
                if depth == 0:
                    break
                depth -= 1
            k += 1
        return Segment(a, k, lambdas), k

    def _group(self, k):
        """The segment inside the parentheses opening at k, and the index after them."""
        close = self.match.get(k, self.n - 1)
        segment, _ = self._segment(k + 1, ())
        segment.b = close
        return segment, close + 1

    def _block(self, k):
        close = self.match.get(k, self.n - 1)
        items, i = [], k + 1
        while i < close:
            node = self._statement(i)
            items.append(node)
            i = max(node.b, i + 1)
        return Node("block", k, close + 1, items)

    def _statement(self, i):
        t = self.toks[i]
        nxt = self.toks[i + 1] if i + 1 < self.n else ""
        if t == "{":
            return self._block(i)
        if t == ";":
            return Node("empty", i, i + 1)
        if t == "if":
            j = i + 2 if nxt == "constexpr" else i + 1
            cond, j = self._group(j)
            then = self._statement(j)
            other = None
            if then.b < self.n and self.toks[then.b] == "else":
                other = self._statement(then.b + 1)
            return Node("if", i, (other or then).b, (cond, then, other))
        if t in ("while", "switch"):
            cond, j = self._group(i + 1)
            body = self._statement(j)
            if t == "while":
                self.loops.append((i, body.b))
            return Node(t, i, body.b, (cond, body))
        if t == "do":
            body = self._statement(i + 1)
            cond, j = self._group(body.b + 1)
            self.loops.append((i, j + 1))
            return Node("do", i, j + 1, (body, cond))
        if t == "for":
            close = self.match.get(i + 1, self.n - 1)
            parts, start, depth = [], i + 2, 0
            for k in range(i + 2, close):
                depth += self.toks[k] in "([{"
                depth -= self.toks[k] in ")]}"
                if depth == 0 and self.toks[k] == ";":
                    parts.append(start)
                    start = k + 1
            body = self._statement(close + 1)
            # A range-for binds its variable again each round; a for loop's init runs once.
            self.loops.append((body.a, body.b) if len(parts) == 2 else (i, body.b))
            if len(parts) == 2:
                init = self._segment(i + 2, (";",))[0]
                cond = self._segment(parts[1], (";",))[0]
                step = self._segment(start, ())[0]
                step.b = close
                return Node("for", i, body.b, (init, cond, step, body))
            whole, _ = self._group(i + 1)
            return Node("range", i, body.b, (whole, body))
        if t in ("case", "default"):
            k = i + 1
            while k < self.n and self.toks[k] != ":":
                k += 1
            return Node("label", i, k + 1)
        if t in ("return", "throw", "co_return", "goto"):
            segment, k = self._segment(i + 1, (";",))
            return Node("return" if t != "goto" else "goto", i, k + 1, (segment,))
        if t in ("break", "continue"):
            return Node(t, i, i + 2)
        if t == "try":
            block = self._block(i + 1)
            handlers, k = [], block.b
            while k < self.n and self.toks[k] == "catch":
                close = self.match.get(k + 1, self.n - 1)
                handler = self._block(close + 1)
                handlers.append(handler)
                k = handler.b
            return Node("try", i, k, (block, handlers))
        if IDENT.match(t) and nxt == ":" and t not in KEYWORDS:
            return Node("label", i, i + 2)
        segment, k = self._segment(i, (";",))
        return Node("expr", i, k + 1, (segment,))

    def _declarations(self):
        """(name, token index, what it holds) of each local the body declares (a heuristic on the
        tokens): "kept" for what can name a control or another object (an id, a handle, a pointer
        or reference, an auto), "out" for a pointer to a plain value (a caller's answer), "value"
        for the function's own values (a property set holder, text, a rectangle, a ControlRef)."""
        found = []
        toks = self.toks
        for k in range(1, self.n - 1):
            t = toks[k]
            if not IDENT.match(t) or t in KEYWORDS or t in TYPE_WORDS or toks[k + 1] not in (
                    "=", ";", "(", "{", ",", ":", "[", ")"):
                continue
            if toks[k + 1] == "(" and toks[k - 1] not in ("*", "&") and self._type_start(k - 1, strict=True) is None:
                continue
            start = self._type_start(k - 1)
            if start is not None:
                found.append((t, k, holds(toks[start:k])))
        for k in range(self.n - 1):  # structured bindings: auto [a, b] = ...
            if toks[k] == "[" and k > 0 and toks[k - 1] in ("auto", "&", "&&"):
                close = self.match.get(k, k)
                if close + 1 < self.n and toks[close + 1] in ("=", ":"):
                    found += [(toks[j], j, "kept") for j in range(k + 1, close) if IDENT.match(toks[j])]
        return found

    def _type_start(self, j, strict=False):
        """The index where a declaration's type that ends at token j starts (what stands before it
        starts a statement, a condition, a parameter list), else None."""
        toks = self.toks
        if j < 0:
            return None
        if toks[j] in ("*", "&", "&&"):
            if self.pos[j] > self.offset and self.text[self.pos[j] - self.offset - 1].isspace():
                return None  # "a * b" multiplies; a declaration writes "Type* name"
            j -= 1
            while j >= 0 and toks[j] in ("*", "&", "const"):
                j -= 1
            if j < 0:
                return None
        templated = toks[j] == ">"
        if templated:
            depth, k = 0, j
            while k >= 0:
                depth += {">": 1, "<": -1}.get(toks[k], 0)
                if depth == 0:
                    break
                if not (IDENT.match(toks[k]) or toks[k] in ("::", "*", "&", ",", "<", ">") or toks[k][0].isdigit()):
                    return None
                k -= 1
            j = k - 1
        if j < 0 or not IDENT.match(toks[j]) or toks[j] in KEYWORDS - {"constexpr"}:
            return None
        if strict and toks[j] not in TYPE_WORDS and not (toks[j][0].isupper() or toks[j].endswith("_t") or templated or
                                                         j >= 1 and toks[j - 1] == "::"):
            return None
        while j >= 2 and toks[j - 1] == "::" and IDENT.match(toks[j - 2]):
            j -= 2
        while j >= 1 and toks[j - 1] in SPECIFIERS:
            j -= 1
        if j == 0 or toks[j - 1] in BOUNDARY:
            return j
        return None


# What a pointer or reference may point to and stay the function's own across a call-out: plain
# values a caller hands in for an answer (a result slot, the event's property set, text, a
# rectangle, a message's typed view, a ControlRef), the library's own services, which a page's
# handler cannot end (the library, its control manager and node tree, the shared services and
# the cursor factory), and a function's own parts (a drag's modes, the paint records it is
# given, the control's own window object).
PLAIN = {"IPropertySet", "CPropertySet", "wchar_t", "char", "char16_t", "ScriptArg", "RECT", "POINT", "SIZE", "MSG",
         "LRESULT", "BOOL", "bool", "int", "UINT", "DWORD", "float", "double", "BYTE", "wstring", "string",
         "wstring_view", "string_view", "LONG", "uint32_t", "CustomDrawRecord", "ControlRef", "Orvic", "HWND",
         "ControlMessage", "IUILib", "IControlManager", "IUINodeTree", "CControlManager", "ICursorFactory",
         "ISharedServiceHost", "IScriptHost", "ILogger", "IDragMode", "PaintRecordList", "IWinControl"}
# Integers that can hold a control's id (or an index into what a handler may change). Message
# numbers, keys, flags and colours (UINT, DWORD, std::uint32_t), message data (WPARAM, LPARAM) and
# handles (HWND ...: the platform never gives one again and answers for a destroyed window) do not.
INTEGRAL = {"int", "long", "short", "INT_PTR", "UINT_PTR", "DWORD_PTR", "uintptr_t", "intptr_t", "size_t", "int32_t",
            "int64_t", "uint64_t"}


def holds(type_tokens):
    """What a name of that declared type holds: "pointer" (a pointer or reference to an object, or
    an auto), "id" (an integer or a handle: it may be a control's id), "out" (a pointer or
    reference to a plain value: a caller's answer, the event's property set, text), "value" (the
    function's own value: a ControlRef, a property set holder, a rectangle, text)."""
    words = [t for t in type_tokens if IDENT.match(t) and t not in SPECIFIERS and t != "std"]
    indirect = any(t in ("*", "&", "&&") for t in type_tokens)
    if "auto" in words:
        return "pointer"
    if indirect:
        return "out" if words and all(w in PLAIN for w in words) else "pointer"
    if any(w in INTEGRAL for w in words):
        return "id"
    return "value"


def kept_names(body, site):
    """{name: "pointer" or "id"} of the parameters and the locals declared before the call-out (not
    by its own statement) that can name a control or another object."""
    kept = {name: kind for name, kind in body.parameters if kind in ("pointer", "id")}
    toks = body.toks
    for name, k, kind in body.declared:
        if k >= site or kind not in ("pointer", "id") or name in body.named:
            continue
        if not any(toks[j] in (";", "{", "}") for j in range(k, site)):
            continue  # declared by the call's own statement: its answer
        kept[name] = kind
    return kept
