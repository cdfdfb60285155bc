"""How the call-out check holds each class to the code: what runs after a call-out in its
function, and whether that code acts, asks Ended() first, or names what was kept from before.

A function body (blanked text) is read as statements: blocks, if/else, loops, switch with its
labels, return, break, continue, throw, try, and expression or declaration statements; a
lambda's body inside an expression is read as statements too. From the call-out on, the code is
walked as it can run: the rest of the statement (and a call whose argument the call-out is),
the statements after it, outward through the enclosing blocks; a loop's next round (its step,
its condition, its body again); a branch ended by return, break, continue or throw does not fall
through, and a switch's other labels are not after a break. A call-out inside a lambda has the
rest of the lambda's body after it, the body again (the lambda may be called again), and then
what follows the lambda. Each piece of code after the call is tagged with whether the path to
it passed a question of Ended() (asked, and answered that the control is still its own):

- an ask: `x.Ended()`, `Ended()`, `x.Alive()`, `x.IdIfAlive()`, a local bool taken from one, or
  the answer of a helper that asked (a function declared `[[nodiscard]] bool`: it answers
  whether the control is still its own); a condition whose branch can only be taken while the
  control is its own tags that branch (`if (!ref.Ended()) ...`, the code after
  `if (ref.Ended()) return;`, a loop's body under `!ref.Ended() && ...`).

The classes, held to the code after the call:
- last: nothing after it acts. Acting is calling a function (other than an ask, a cast, a few
  pure helpers of the standard library, a local lambda, a method of a local value object),
  writing anything but a local (assignment, ++, --), delete. Returns of locals, literals or the
  call's answer, break, continue, and trace lines (a statement that is one call of `Trace`,
  `ZUBTrace`, `OutputDebugStringW` or of a name starting with `Log`) do not act.
- checked: nothing acts on a path that has not yet asked.
- safe: what follows names no local or parameter declared before the call (outside trace
  lines), looks up no control by what was kept (a call of a function that answers a control, a
  node tree walk, or an id-taking method of the control manager or the library, unless every
  argument is a literal or a local made after the call), and makes no call-out by what was kept
  (a call-out whose receiver is another object or whose arguments are not all literals or
  locals made after the call).
"""
import re

from callouts_reading import IDENT, KEYWORDS, TYPE_WORDS, Segment

CASTS = {"static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "sizeof", "alignof", "decltype", "typeid",
         "noexcept"}
ASKS = {"Ended", "Alive", "IdIfAlive", "Id", "Reused"}
PURE = {"min", "max", "size", "move", "forward", "clamp", "abs", "data", "empty", "get", "Get", "c_str", "begin",
        "end", "count", "find", "length", "front", "back", "has_value", "value", "contains"}
PURE_QUALIFIED = {"std"}
ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
# Where an assignment's target starts looking back from its operator, and where a value looking
# back stops being the right side of an assignment.
TARGET_STOPS = ASSIGNMENTS | {";", ",", "?", ":", "{", "}", "return", "&&", "||", "else"}
STORE_STOPS = ASSIGNMENTS | {";", "{", "}", ",", "?", ":"}
TRACE = re.compile(r"(Trace|ZUBTrace|OutputDebugStringW|Log\w*)$")
# Constants, literals and the prefix a blanked string or character literal leaves (L"...").
CONSTANT = re.compile(r"(k[A-Z]\w*|[A-Z][A-Z0-9_]+|TRUE|FALSE|NULL|nullptr|true|false|this|L|u8|u|U|LR|u8R|uR|UR)$")
OWN = {"Owner", "this"}
PRE, UNASKED, ASKED = "P", "U", "G"
# A helper that asked answers true while the control is its own, unless its name says that it
# answers whether something ended or the walk stops.
ENDING = re.compile(r"(Ended|Stops|Stopped)$")
ID_NAME = re.compile(r"(^id|Id|Ids)$")


class Facts:
    """What the rules know of the whole tree: the helpers that ask, the lookups of a control, the
    names that call out."""

    def __init__(self, asking, lookups, callouts, listeners=(), id_positions=None, asking_walks=()):
        self.listeners = set(listeners)
        self.asking_walks = set(asking_walks)
        self.id_positions = id_positions or {}
        self.ending = {name for name in asking if ENDING.search(name)}
        self.asking = set(asking) - self.ending
        self.lookups = set(lookups) - OWN
        self.callouts = set(callouts)


class Out:
    __slots__ = ("normal", "brk", "cont", "ret")

    def __init__(self, normal=(), brk=(), cont=(), ret=()):
        self.normal, self.brk, self.cont, self.ret = set(normal), set(brk), set(cont), set(ret)


class Site:
    """The code after one call-out, tagged by whether its path asked, and the class rules on it."""

    def __init__(self, body, site, facts, function=""):
        self.body, self.facts = body, facts
        self.owner = function.rsplit("::", 1)[0] + "::" if "::" in function else ""
        self.origin = site
        self.items = set()  # (a, b, state, trace)
        self.entered = set()  # (lambda name, state): a kept lambda's body walked where it is called
        self.rounds = set()  # (a, b, state): a range-for's round taken after the call
        self._renewing = None  # the lambda whose next round is walked, its span
        self.renewed = {}  # (a, b) of code walked in a lambda's next round: the lambda's span
        self._span = None
        self._id_names = None
        self.aliases = self._aliases()
        self.calling = {name for name, (a, b, _) in body.named.items()
                        if any(IDENT.match(body.toks[k]) and body.toks[k] in facts.callouts and body.toks[k + 1] == "("
                               for k in range(a, b))}
        self._follow(site, {UNASKED}, set())
        self.site = site

    def _follow(self, site, start, visited):
        """Walks what runs after the call at site, entered in the start states. A call inside a
        lambda kept in a local goes on after the rest of the lambda's body wherever the lambda is
        called."""
        toks = self.body.toks
        lam = min(((name, value) for name, value in self.body.named.items() if value[0] < site < value[1]),
                  key=lambda item: item[1][1] - item[1][0], default=None)
        self.site, self.start = site, start
        self.close = self.body.match.get(site + 1 if toks[site + 1] == "(" else self._paren_after(site), site + 1)
        if lam is None or lam[0] in visited:
            self._walk(self.body.root, {PRE})
            return
        name, (open_at, close_at, block) = lam
        exits = self._exits(self._walk(block, {PRE})) - {PRE}
        visited = visited | {name}
        for k in range(self.body.n - 1):
            if toks[k] == name and toks[k + 1] == "(" and not open_at < k < close_at:
                self._follow(k, exits, visited)

    def _paren_after(self, k):
        while k < self.body.n and self.body.toks[k] != "(":
            k += 1
        return k

    # --- walking ---------------------------------------------------------------------------

    def _record(self, a, b, state, trace=False):
        """Keeps [a, b) as code after the call in that state; unasked code is split where it asks
        on the way: the second operand of `&&` after an operand true only while the control is its
        own, of `||` after one true once it ended, and the branches of `?:`. A lambda kept in a
        local and called there runs its body there."""
        if a >= b:
            return
        toks = self.body.toks
        for k in range(a, min(b, self.body.n - 1)):
            if toks[k] in self.body.named and toks[k + 1] == "(" and (toks[k], state) not in self.entered:
                self.entered.add((toks[k], state))
                lam_open, lam_close, block = self.body.named[toks[k]]
                if not lam_open < self.site < lam_close:
                    self._walk(block, {state})
        if self._renewing is not None:
            self.renewed[(a, b)] = self._renewing
        if state != UNASKED or trace:
            self.items.add((a, b, state, trace))
            return
        toks, depth, question = self.body.toks, 0, None
        for k in range(a, b):
            t = toks[k]
            depth += t in "([{"
            depth -= t in ")]}"
            if depth == 0 and t == "?" and question is None:
                question = k
            elif depth == 0 and t == ":" and question is not None:
                then, other = self._guard(Segment(a, question, []))
                self._record(a, question, UNASKED)
                self._record(question + 1, k, then)
                self._record(k + 1, b, other)
                return
        disjuncts = self._split_top(a, b, "||")
        asked = False
        for x, y in disjuncts:
            conjuncts = self._split_top(x, y, "&&")
            inner = asked
            for c, d in conjuncts:
                if c < d:
                    self.items.add((c, d, ASKED if inner else UNASKED, False))
                    if self._renewing is not None:
                        self.renewed[(c, d)] = self._renewing
                inner = inner or self._polarity(c, d, self.aliases) == "alive"
            asked = asked or self._polarity(x, y, self.aliases) == "ended"

    def _trace_statement(self, segment):
        toks, k = self.body.toks, segment.a
        while k + 1 < segment.b and IDENT.match(toks[k]) and toks[k + 1] in (".", "->", "::"):
            k += 2
        if k + 1 >= segment.b or not TRACE.match(toks[k]) or toks[k + 1] != "(":
            return False
        return self.body.match.get(k + 1) == segment.b - 1

    def _evaluate(self, segment, states, trace=False):
        out = set()
        for state in states:
            if state != PRE:
                self._record(segment.a, segment.b, state, trace)
                out.add(state)
            elif segment.a <= self.site < segment.b:
                lam = next((l for l in segment.lambdas if l[0] < self.site < l[1]), None)
                if lam is not None:
                    # A lambda with parameters may be handed each of several things (a walk over
                    # listeners) and run again; one without runs once where it is given.
                    first = self._exits(self._walk(lam[2], {PRE}))
                    again = set()
                    if self.body.walked(lam[0], self.facts.listeners):
                        rounds = {ASKED if s == UNASKED else s for s in first} if self._walk_asks(lam) else first
                        # The next listener's round binds the lambda's parameters and locals anew.
                        self._renewing = next(span for span in self.body.lambda_spans if span[1] == lam[1])
                        again = self._exits(self._walk(lam[2], rounds))
                        self._renewing = None
                    for after in first | again:
                        if after != PRE:
                            self._record(lam[1] + 1, segment.b, after)
                    out |= first | again
                else:
                    for after in self.start:
                        self._record(self.close + 1, segment.b, after)
                        for k in self._enclosing_calls(segment):
                            self._record(k, k + 1, after)
                    out |= self.start
            else:
                out.add(PRE)
        return out

    def _walk_asks(self, lam):
        """Whether the call that is handed the lambda asks before each round: a walk the tree
        knows asks, or one also handed a lambda that answers whether something ended."""
        toks = self.body.toks
        opener = self.body.enclosing[lam[0]]
        while opener is not None and not (toks[opener] == "(" and opener > 0 and
                                          (IDENT.match(toks[opener - 1]) or toks[opener - 1] == ">")):
            opener = self.body.enclosing[opener]
        if opener is None:
            return False
        name_at = opener - 1
        if toks[name_at] == ">":  # a template's arguments: the name stands before them
            depth = 0
            while name_at > 0:
                depth += {">": 1, "<": -1}.get(toks[name_at], 0)
                if depth == 0:
                    break
                name_at -= 1
            name_at -= 1
        callee = toks[name_at]
        qualified = self.owner + callee if toks[name_at - 1] not in (".", "->", "::") else callee
        if qualified in self.facts.asking_walks or callee in self.facts.asking_walks:
            return True
        close = self.body.match.get(opener, opener)
        for other_open, other_close, block in self.body.lambdas:
            if opener < other_open < close and other_open != lam[0] and self._asking_lambda(block):
                return True
        return False

    def _asking_lambda(self, block):
        """Whether a lambda's body only answers an ask that is true once something ended."""
        if len(block.parts) != 1 or block.parts[0].kind != "return":
            return False
        segment = block.parts[0].parts[0]
        return self._polarity(segment.a, segment.b, self.aliases) == "ended"

    def _enclosing_calls(self, segment):
        """The calls whose argument lists hold the call-out: they run after it."""
        toks, found = self.body.toks, []
        for opener, close in self.body.match.items():
            if segment.a <= opener < self.site < close and toks[opener] == "(" and opener > 0 and \
                    IDENT.match(toks[opener - 1]) and toks[opener - 1] not in KEYWORDS:
                found.append(opener - 1)
        return found

    @staticmethod
    def _exits(out):
        return out.normal | out.ret

    def _split(self, cond, states):
        then, other = set(), set()
        for state in states:
            if state == UNASKED:
                t, e = self._guard(cond)
                then.add(t)
                other.add(e)
            else:
                then.add(state)
                other.add(state)
        return then, other

    def _walk(self, node, states):
        if not states:
            return Out()
        kind, parts = node.kind, node.parts
        if kind == "block":
            return self._walk_block(node.parts, states)
        if kind == "expr":
            segment = parts[0]
            return Out(normal=self._evaluate(segment, states, self._trace_statement(segment)))
        if kind == "if":
            cond, then, other = parts
            then_states, other_states = self._split(cond, self._evaluate(cond, states))
            first = self._walk(then, then_states)
            second = self._walk(other, other_states) if other is not None else Out(normal=other_states)
            return Out(first.normal | second.normal, first.brk | second.brk, first.cont | second.cont,
                       first.ret | second.ret)
        if kind in ("return", "goto"):
            return Out(ret=self._evaluate(parts[0], states))
        if kind == "break":
            return Out(brk=states)
        if kind == "continue":
            return Out(cont=states)
        if kind in ("while", "for", "do", "range"):
            return self._loop(node, states)
        if kind == "switch":
            entry = self._evaluate(parts[0], states)
            body = parts[1]
            inner = self._walk_block(body.parts if body.kind == "block" else [body], entry, entry)
            has_default = any(item.kind == "label" and self.body.toks[item.a] == "default"
                              for item in (body.parts if body.kind == "block" else []))
            normal = inner.normal | inner.brk | (set() if has_default else entry)
            return Out(normal, (), inner.cont, inner.ret)
        if kind == "try":
            block, handlers = parts
            first = self._walk(block, states)
            out = Out(first.normal, first.brk, first.cont, first.ret)
            for handler in handlers:
                more = self._walk(handler, states | first.normal)
                out.normal |= more.normal
                out.brk |= more.brk
                out.cont |= more.cont
                out.ret |= more.ret
            return out
        return Out(normal=states)  # empty statement, label

    def _walk_block(self, items, states, switch_entry=None):
        out = Out()
        current = set() if switch_entry is not None else set(states)
        for item in items:
            if item.kind == "label" and switch_entry is not None:
                current |= switch_entry
            inner = self._walk(item, current)
            out.brk |= inner.brk
            out.cont |= inner.cont
            out.ret |= inner.ret
            current = inner.normal
        out.normal = current
        return out

    def _loop(self, node, states):
        kind, parts = node.kind, node.parts
        exits, brk_ret = set(), Out()
        if kind == "for":
            init, cond, step, body = parts
            current = self._evaluate(init, states)
        elif kind == "range":
            whole, body = parts
            current = self._evaluate(whole, states)
            cond = step = None
        elif kind == "while":
            cond, body = parts
            step, current = None, set(states)
        else:
            body, cond = parts
            step, current = None, set(states)
        seen = set()
        for _ in range(6):
            if kind == "do":
                inner = self._walk(body, current)
                then, other = self._split(cond, self._evaluate(cond, inner.normal | inner.cont))
                exits |= other | inner.brk
                following = then
            else:
                entering = self._evaluate(cond, current) if cond is not None and cond.a < cond.b else current
                then, other = self._split(cond, entering) if cond is not None and cond.a < cond.b else (entering, set())
                if kind == "range":
                    other = set(current)
                    for state in current - {PRE}:
                        self.rounds.add((whole.a, whole.b, state))
                exits |= other
                inner = self._walk(body, then)
                exits |= inner.brk
                following = inner.normal | inner.cont
                if step is not None:
                    following = self._evaluate(step, following)
            brk_ret.ret |= inner.ret
            current = current | following
            if frozenset(current) == frozenset(seen):
                break
            seen = set(current)
        return Out(normal=exits, ret=brk_ret.ret)

    # --- asking ----------------------------------------------------------------------------

    def _aliases(self):
        toks, found = self.body.toks, {}
        for k in range(self.body.n - 2):
            if IDENT.match(toks[k]) and toks[k + 1] == "=" and k > 0 and toks[k - 1] in ("bool", "auto"):
                segment, _ = self.body._segment(k + 2, (";", ","))
                polarity = self._polarity(segment.a, segment.b, {})
                if polarity is not None:
                    found[toks[k]] = polarity
        return found

    def _guard(self, cond):
        """The states of a condition's two branches when reached unasked: (then, else)."""
        toks, a, b = self.body.toks, cond.a, cond.b
        depth = 0
        for k in range(a, b):  # an init-statement: the condition is what follows it
            depth += toks[k] in "([{"
            depth -= toks[k] in ")]}"
            if depth == 0 and toks[k] == ";":
                a = k + 1
        for k in range(a, b):  # a declaration as condition: its value
            if toks[k] == "=" and self.body.match.get(a - 1 if toks[a - 1] == "(" else -1) != k:
                if all(IDENT.match(x) or x in ("*", "&", "::", "<", ">") for x in toks[a:k]) and k - a >= 2:
                    a = k + 1
                break
        disjuncts = self._split_top(a, b, "||")
        if len(disjuncts) > 1:
            polarities = [self._polarity(x, y, self.aliases) for x, y in disjuncts]
            then = ASKED if all(p == "alive" for p in polarities) else UNASKED
            other = ASKED if "ended" in polarities else UNASKED
            return then, other
        conjuncts = self._split_top(a, b, "&&")
        polarities = [self._polarity(x, y, self.aliases) for x, y in conjuncts]
        then = ASKED if "alive" in polarities else UNASKED
        other = ASKED if len(polarities) == 1 and polarities[0] == "ended" else UNASKED
        return then, other

    def _split_top(self, a, b, operator):
        parts, start, depth = [], a, 0
        for k in range(a, b):
            t = self.body.toks[k]
            depth += t in "([{"
            depth -= t in ")]}"
            if depth == 0 and t == operator:
                parts.append((start, k))
                start = k + 1
        parts.append((start, b))
        return parts

    def _polarity(self, a, b, aliases):
        """"alive" when the expression is true only while the control is its own, "ended" when true
        only once it ended, else None."""
        toks, flip = self.body.toks, False
        while a < b:
            if toks[a] == "!":
                flip, a = not flip, a + 1
            elif toks[a] == "(" and self.body.match.get(a) == b - 1:
                a, b = a + 1, b - 1
            else:
                break
        if a >= b:
            return None
        for operator in ("==", "!="):
            halves = self._split_top(a, b, operator)
            if len(halves) == 2 and toks[halves[1][0]:halves[1][1]] in (["0"], ["nullptr"], ["false"], ["FALSE"]):
                inner = self._polarity(halves[0][0], halves[0][1], aliases)
                if inner is None:
                    return None
                return _flip(inner, flip != (operator == "=="))
        result = None
        if b - a == 1 and toks[a] in aliases:
            result = aliases[toks[a]]
        elif toks[b - 1] == ")":
            opener = self.body.opener.get(b - 1)
            if opener is not None and opener > a and IDENT.match(toks[opener - 1]):
                k = opener - 1
                j = k
                while j - 2 >= a and toks[j - 1] in (".", "->", "::") and IDENT.match(toks[j - 2]):
                    j -= 2
                if j == a or (j - 1 >= a and toks[j - 1] in (".", "->") and toks[j - 2] == ")"):
                    name = toks[k]
                    if name == "Ended":
                        result = "ended"
                    elif name in ("Alive", "IdIfAlive") or name in self.facts.asking:
                        result = "alive"
                    elif name in self.facts.ending:
                        result = "ended"
        return None if result is None else _flip(result, flip)

    # --- the rules -------------------------------------------------------------------------

    def acts(self, a, b):
        """What acts among tokens [a, b): a list of (token index, short reason)."""
        toks, reasons = self.body.toks, []
        for k in range(a, b):
            t = toks[k]
            if t == "delete":
                reasons.append((k, "deletes"))
            elif IDENT.match(t) and self._is_call(k) and not self._quiet_call(k):
                reasons.append((k, f"calls {t}"))
            elif t in ASSIGNMENTS and not self._local_target(k):
                reasons.append((k, f"writes {self._target_text(k)}"))
            elif t in ("++", "--"):
                left = toks[k - 1] if k > 0 else ""
                right = toks[k + 1] if k + 1 < self.body.n else ""
                if not (left in self.body.names or right in self.body.names):
                    reasons.append((k, f"{t} {left if IDENT.match(left) else right}"))
        return reasons

    def _is_call(self, k):
        toks = self.body.toks
        if k + 1 >= self.body.n or toks[k] in KEYWORDS or toks[k] in TYPE_WORDS:
            return False
        j = k + 1
        if toks[j] == "<":  # a template's arguments, when they read like types
            depth = 0
            while j < self.body.n:
                depth += {"<": 1, ">": -1}.get(toks[j], 0)
                if depth == 0:
                    break
                if not (IDENT.match(toks[j]) or toks[j] in ("::", "*", "&", ",", "<", ">") or toks[j][0].isdigit()):
                    return False
                j += 1
            j += 1
        return j < self.body.n and toks[j] == "("

    def _quiet_call(self, k):
        """A call that does not act: an ask, a cast, a pure helper, a local lambda, a method of a
        local value, a value's constructor."""
        toks, t = self.body.toks, self.body.toks[k]
        if t in ASKS or t in CASTS or t in self.facts.asking or t in self.facts.ending or \
                t in self.body.lambda_names and t not in self.calling:
            return True
        access = toks[k - 1] if k >= 1 else ""
        if access == "::" and k >= 2 and toks[k - 2] in PURE_QUALIFIED and t in PURE:
            return True
        if access in (".", "->") and t in PURE:
            return True
        if access == "." and k >= 2 and toks[k - 2] in self.body.values:
            return True
        if k >= 1 and (toks[k - 1] in TYPE_WORDS or toks[k - 1] == "ControlRef" and access != "."):
            return True  # a declaration's constructor arguments
        return t == "ControlRef"

    def _back_to(self, k, stops):
        """The token before k at k's own depth that is one of stops, or the bracket that opens
        around k; -1 at the body's start."""
        toks, j, depth = self.body.toks, k - 1, 0
        while j >= 0:
            t = toks[j]
            if t in ")]":
                depth += 1
            elif t in "([":
                if depth == 0:
                    return j
                depth -= 1
            elif depth == 0 and t in stops:
                return j
            j -= 1
        return j

    def _target_start(self, k):
        return self._back_to(k, TARGET_STOPS) + 1

    def _local_target(self, k):
        """Whether what an assignment at k writes is the function's own: a local, a declaration's
        value, a field of a local value, or a caller's answer through an out-parameter."""
        toks = self.body.toks
        start = self._target_start(k)
        target = toks[start:k]
        if not target:
            return False
        if len(target) == 1 and target[0] in self.body.names:
            return True
        if target[-1] in self.body.names and any(index == k - 1 for _, index, _ in self.body.declared):
            return True  # a declaration
        if target[-1] == "]" and any(index == self.body.opener.get(k - 1, -1) - 1 for _, index, _ in self.body.declared):
            return True  # an array's declaration
        if target[0] in self.body.values and all(x == "." or IDENT.match(x) for x in target[1:]):
            return True
        if target[0] == "*" and len(target) == 2 and target[1] in self.body.outs:
            return True
        if target[0] in self.body.outs and target[1:2] in (["["], ["->"]):
            return True
        return False

    def _target_text(self, k):
        return " ".join(self.body.toks[self._target_start(k):k])

    def violations(self, klass, kept):
        """Why the code after the call-out breaks the class: (token index, reason), none when it holds."""
        found = []
        for a, b, state in sorted(self.rounds):
            if klass == "safe" or klass == "checked" and state == UNASKED:
                found += self._round_kept(a, b)
        for a, b, state, trace in sorted(self.items):
            self._span = self.renewed.get((a, b))
            if klass == "last":
                if not trace:
                    found += self.acts(a, b)
            elif klass == "safe" or klass == "checked" and state == UNASKED:
                found += self._names_kept(a, b, trace, kept)
        return sorted(set(found))

    def _round_kept(self, a, b):
        """A range-for's next round over what the function does not hold in a local (a member's
        container, what a call answered): a handler may have changed it."""
        toks, depth = self.body.toks, 0
        for k in range(a, b):
            depth += toks[k] in "([{"
            depth -= toks[k] in ")]}"
            if depth == 0 and toks[k] == ":":
                names = [t for t in toks[k + 1:b] if IDENT.match(t)]
                if toks[k + 1] == "{" or "(" in toks[k + 1:b] or len(names) == 1 and (
                        names[0] in self.body.names or CONSTANT.match(names[0])):
                    return []  # values copied when the loop began, what a call answered, a local, a constant
                return [(k + 1, "takes the next round over " + " ".join(toks[k + 1:b]) + ", kept from before the call")]
        return []

    def _names_kept(self, a, b, trace, kept):
        toks, found = self.body.toks, []
        for k in range(a, b):
            t = toks[k]
            if not IDENT.match(t) or (k > 0 and toks[k - 1] in (".", "->", "::")):
                continue
            if self._kept(kept, t, k) and not trace and not (k + 1 < self.body.n and toks[k + 1] == "::") \
                    and not self._asks_of(k):
                if kept[t] == "pointer":
                    found.append((k, f"names {t}, kept from before the call"))
                elif self._reaches(k):
                    found.append((k, f"reaches or keeps something by {t}, kept from before the call"))
            elif t == "Id" and k >= 2 and toks[k - 1] == "." and self._is_call(k) and not trace and \
                    self._reaches(k - 2, True):
                found.append((k, f"reaches or keeps something by {toks[k - 2]}.Id(), kept from before the call"))
            elif self._is_call(k) and t in self.facts.lookups and not self._fresh_arguments(k, kept):
                found.append((k, f"looks up a control ({t}) by what it kept"))
            elif self._is_call(k) and t in self.calling:
                found.append((k, f"calls out again ({t})"))
            elif self._is_call(k) and t in self.facts.callouts and not (
                    self._own_receiver(k) and self._fresh_arguments(k, kept)):
                found.append((k, f"calls out ({t}) by what it kept"))
        return found

    def _asks_of(self, k):
        """Whether the name at k is what an ask is asked of (the receiver of Ended(), Alive(), ...,
        or an argument of a helper that asks)."""
        toks, j = self.body.toks, k + 1
        opener = self.body.enclosing[k]
        if opener is not None and toks[opener] == "(" and opener > 0 and (
                toks[opener - 1] in self.facts.asking or toks[opener - 1] in self.facts.ending):
            return True
        while j + 1 < self.body.n and toks[j] in (".", "->") and IDENT.match(toks[j + 1]):
            if toks[j + 1] in ASKS - {"Id"} and j + 2 < self.body.n and toks[j + 2] == "(":
                return True
            j += 2
        return False

    def _ids(self):
        """The integer locals and parameters that hold a control's id: named so ("id", "...Id"),
        or handed where a lookup takes an id somewhere in the function."""
        if self._id_names is None:
            toks, ids = self.body.toks, set()
            for k in range(self.body.n - 1):
                if toks[k + 1] != "(" or toks[k] not in self.facts.id_positions:
                    continue
                close = self.body.match.get(k + 1, k + 1)
                arguments, start, depth = [], k + 2, 0
                for j in range(k + 2, close + 1):
                    depth += toks[j] in "([{"
                    depth -= toks[j] in ")]}"
                    if j == close or depth == 0 and toks[j] == ",":
                        arguments.append(toks[start:j])
                        start = j + 1
                for position in self.facts.id_positions[toks[k]]:
                    if position < len(arguments):
                        ids.update(t for t in arguments[position] if IDENT.match(t) and t in self.body.names)
            self._id_names = ids | {name for name in self.body.names if ID_NAME.search(name)}
        return self._id_names

    def _reaches(self, k, an_id=False):
        """Whether an integer at k is used to reach or keep something: an index, or (an id, or any
        integer when an_id is given) an argument of a call that acts or a value stored where the
        function keeps it."""
        toks = self.body.toks
        opener = self.body.enclosing[k]
        while opener is not None:
            if toks[opener] == "[" and opener > 0 and toks[opener - 1] not in self.body.names:
                return True
            if not an_id and toks[k] not in self._ids():
                opener = self.body.enclosing[opener]
                continue
            if toks[opener] == "(" and opener > 0 and IDENT.match(toks[opener - 1]) and self._is_call(opener - 1) \
                    and not self._quiet_call(opener - 1) and not TRACE.match(toks[opener - 1]):
                return True
            opener = self.body.enclosing[opener]
        if not an_id and toks[k] not in self._ids():
            return False
        j = self._back_to(k, STORE_STOPS)
        return j >= 0 and toks[j] in ASSIGNMENTS and not self._local_target(j)

    def _own_receiver(self, k):
        toks = self.body.toks
        if k == 0 or toks[k - 1] not in (".", "->"):
            return True
        if toks[k - 2] == "this":
            return True
        if toks[k - 2] == ")":
            opener = self.body.opener.get(k - 2)
            return opener is not None and opener > 0 and toks[opener - 1] in OWN
        return False

    def _fresh_arguments(self, k, kept):
        """Whether every name in the call's arguments is a literal, a constant or a local made
        after the call-out (or the function's own value)."""
        toks = self.body.toks
        j = k + 1
        while j < self.body.n and toks[j] != "(":
            j += 1
        close = self.body.match.get(j, j)
        for x in range(j + 1, close):
            t = toks[x]
            if not IDENT.match(t) or CONSTANT.match(t) or t in KEYWORDS or t in TYPE_WORDS or t in CASTS:
                continue
            if toks[x - 1] in ("::", ".", "->") or x + 1 < close and toks[x + 1] == "::":
                continue
            if t in self.body.names and not self._kept(kept, t, x):
                continue
            if t in self.body.names and kept.get(t) == "id" and t not in self._ids():
                continue  # an integer that is no control's id: a coordinate, a count, a flag
            return False
        return True

    def _kept(self, kept, name, k):
        """Whether the name at k is what was kept before the call: declared before it, and not
        declared again on the way from the call to k (after it, in a loop's next round, or in a
        lambda called after it)."""
        if name not in kept:
            return False
        for _, d, _ in (x for x in self.body.declared if x[0] == name):
            if self._span is not None and self._span[0] <= d < self._span[1]:
                return False  # bound again in the lambda's next round
            if d == k or self.site < d < k:
                return False
            if d < k and any(a <= d and k < b and not a <= self.site < b for a, b in self.body.lambda_spans):
                return False
            if d < k < self.site and any(a <= d and k < b and a <= self.site < b for a, b in self.body.scopes):
                return False
        return True


def _flip(polarity, flip):
    if not flip:
        return polarity
    return {"alive": "ended", "ended": "alive"}[polarity]


