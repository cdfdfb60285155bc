"""The call-out check's own test: faults planted in scratch trees, each alone, must be reported.

A small tree of its own shows the finder and the census' rows: a call-out not listed, one call
more, a call gone, a header's call-out, open braces, a wrong class, a missing reason, a stale
summary, a changed body. A copy of this checkout's tree (src/, include/ and the two pages that
show the census) shows the class rules on the real code, each fault planted as a careless
developer would leave it: the census' count and fingerprint taken again (or an entry added for a
new function), its class kept.
"""
import os
import re
import shutil
import tempfile

import planted

SOURCE = ("namespace Orvic {\n"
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
ROWS = (("CThing::Click", "FireEvent", "checked", "target.Ended()"),
        ("CThing::Click", "OnEvent", "last", "nothing follows"),
        ("TWrap::SendMessage", "SendMessage", "last", "its answer"))


def self_test(check):
    """Plants each fault and expects the check to report it; 0 when every one was."""
    with tempfile.TemporaryDirectory() as scratch:
        if not small_tree(check, scratch):
            return 1
    with tempfile.TemporaryDirectory() as scratch:
        if not real_tree(check, scratch):
            return 1
    print("self-test: in a small tree a call-out not in the census, one call more, a call gone, a header's "
          "call-out, open braces, a wrong class, a missing reason, a stale summary and a changed body are "
          "reported; in a copy of this tree an act by a kept id after a click, a hide and a destroy by a kept "
          "id, a property set and an act by an id read before, a capture released and an act, a script "
          "loaded and a walk going on, a listener walk of a method added to its interface, a message loop of "
          "its own, a control moved and shown by a kept pointer, a window hidden through the platform and an act "
          "after it, a scene element's clip that is no call-out, and a listed function changed since its entry "
          "was classed")
    return 0


def small_tree(check, scratch):
    planted.plant(scratch, "src/uilib/Thing.cpp", SOURCE)
    planted.plant(scratch, "src/platform/user/Send.cpp", "void F() { SendMessageW(0, 0, 0, 0); }\n")
    planted.plant(scratch, check.CENSUS, "# Call-outs\n")
    tree = check.Tree(scratch)
    rows = "".join(f"| `src/uilib/Thing.cpp` | `{function}` | `{called}` | 1 | {klass} | "
                   f"{tree.fingerprint('src/uilib/Thing.cpp', function)} | {why} |\n"
                   for function, called, klass, why in ROWS)
    census = ("# Call-outs\n\n| file | function | called | count | class | fingerprint | why |\n"
              "|---|---|---|---|---|---|---|\n" + rows)
    planted.plant(scratch, check.CENSUS, census)
    census += "\n" + check.summary(check.read_census(scratch, tree.called.kind_of)[0], tree.called.kind_of) + "\n"
    planted.plant(scratch, check.CENSUS, census)
    if check.check(scratch):
        print("self-test: a clean tree was reported:", check.check(scratch))
        return False
    plants = [
        ("src/uilib/Thing.cpp", SOURCE.replace("  later();\n", "  later();\n  RaiseEvent(1, 2);\n"),
         "CThing::Click calls RaiseEvent (1x), and the census does not say"),
        ("src/uilib/Thing.cpp", SOURCE.replace("  later();\n", "  later();\n  Manager()->FireEvent(id, 0);\n"),
         "CThing::Click calls FireEvent 2x, the census counts 1"),
        ("src/uilib/Thing.cpp", SOURCE.replace("m_sink->OnEvent(id, nullptr)", "m_sink->Ignore(id)"),
         "CThing::Click in src/uilib/Thing.cpp makes no OnEvent call any more"),
        ("src/uilib/Other.h", "struct Other {\n  void Go() { Lib()->CreateControl(nullptr, L\"x\", 1); }\n};\n",
         "Other::Go calls CreateControl (1x)"),
        ("src/uilib/Open.cpp", "void Open() {\n  if (a) {\n", "brace(s) left open"),
        (check.CENSUS, census.replace("| last |", "| fine |", 1), "the class is one of last, checked, safe, open"),
        (check.CENSUS, re.sub(r"\| its answer \|", "|  |", census), "says not why"),
        (check.CENSUS, census.replace("| last |", "| safe |", 1), "its summary tables are not the entries' totals"),
        ("src/uilib/Thing.cpp", SOURCE.replace("  if (target.Ended()) return;\n", "  if (target.Ended()) return;\n  ;\n"),
         "CThing::Click changed since its entry was classed"),
        ("src/uilib/Thing.cpp", SOURCE.replace("m_sink->OnEvent(id, nullptr);\n", "m_sink->OnEvent(id, nullptr);\n"
                                               "  m_sink->Forget(id);\n"),
         "CThing::Click changed since its entry was classed"),
    ]
    return each_reported(check, scratch, plants)


def each_reported(check, root, plants):
    """As planted.each_reported, with the check run in this process (it keeps what it read of the
    files a plant did not change)."""
    for relpath, text, expected in plants:
        path = os.path.join(root, relpath)
        before = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        planted.plant(root, relpath, text)
        faults = check.check(root)
        if before is None:
            os.remove(path)
        else:
            planted.plant(root, relpath, before)
        if not reported(faults, expected, f"the planted fault in {relpath}"):
            return False
    return True


def reported(faults, expected, what):
    """Whether a fault says what was expected; prints what was reported when none does."""
    if any(expected in fault for fault in faults):
        return True
    print(f"self-test: {what} was not reported:", expected)
    print("\n".join(faults) or "(no fault reported)")
    return False


# What each plant adds to a copy of the real tree: (file, old text, new text) edits, the census
# rows a careless developer adds (function, name, class), the functions whose fingerprints they
# take again, and what the report must say.
HIDE_AND_DROP = """
// Hides the partner, then drops it.
void HideAndDropPartner(Orvic::IUILib* library, int partnerId) {
  if (IControl* partner = library->GetControl(partnerId)) partner->Show(0);
  library->DestroyControl(partnerId);
}
"""
APPLY_TO_PARTNER = """
// Gives the partner the box's properties, then the focus.
void ApplyToPartner(Orvic::IUILib* library, IPropertySet* bag) {
  const int partnerId = library->FindControl(L"Partner");
  library->SetControlProperty(partnerId, bag);
  if (IControl* partner = library->GetControl(partnerId)) partner->Invalidate(0);
}
"""
LOAD_AND_WALK = """
// Loads a script for each child of the parent.
void LoadScriptsOfChildren(IScriptHost* scripts, IUINodeTree* tree, int parentId) {
  for (int node = tree->GetFirstChildNode(parentId); node != -1; node = tree->GetNextSiblingNode(node))
    scripts->LoadScript("child.lua");
}
"""
WALK_A_NEW_METHOD = """
// Tells every listener that a child moved.
void TellChildMoved(const std::vector<IChildChangeListener*>& listeners, int controlId) {
  std::for_each(listeners.begin(), listeners.end(), [&](IChildChangeListener* l) { l->OnChildMoved(controlId); });
}
"""
OWN_LOOP = """
// Runs the messages until the quit.
int RunOwnLoop() {
  plat::MSG msg{};
  while (plat::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
"""
MOVE_AND_SHOW = """
// Moves the partner, then shows it.
void MoveAndShowPartner(IControl* partner, const RECT* place) {
  partner->SetRect(place);
  partner->Show(1);
}
"""
HIDE_AND_TELL = """
// Hides the window, then has the partner drawn again.
void HideAndTell(HWND window, IControl* partner) {
  plat::ShowWindow(window, 0);
  partner->Invalidate(0);
}
"""
CLIP_ELEMENT = """
// Clips the element to the box, then shows it.
void ClipElement(IVisualElement* element, const RECT* clip) {
  element->SetRect(clip);
  element->SetEnabled(1);
}
"""
CHECK_BOX = "src/controls/basic/check_box/CTCheckBoxCore.cpp"
LAYOUT_PARSER = "src/config/layout/UILayoutParser.cpp"
REAL_PLANTS = [
    ("an act by a kept id after the click's event",
     [("src/controls/basic/button/CTButtonCore.cpp",
       '  m_trace.Trace(L"CTButtonCore Send click event");\n',
       '  m_trace.Trace(L"CTButtonCore Send click event");\n'
       '  if (IControl* other = ControlManager()->GetControl(x)) other->Invalidate(0);\n')],
     [], [("src/controls/basic/button/CTButtonCore.cpp", "CTButtonCore::Click")],
     "CTButtonCore::Click calls FireEvent, which the census classes safe"),
    ("a new function that hides a partner and destroys it by a kept id",
     [(CHECK_BOX, "}  // namespace Orvic", HIDE_AND_DROP + "\n}  // namespace Orvic")],
     [(CHECK_BOX, "HideAndDropPartner", "Show", "safe"), (CHECK_BOX, "HideAndDropPartner", "DestroyControl", "last")],
     [], "HideAndDropPartner calls Show, which the census classes safe"),
    ("a property set on another control and an act by the id read before",
     [(CHECK_BOX, "}  // namespace Orvic", APPLY_TO_PARTNER + "\n}  // namespace Orvic")],
     [(CHECK_BOX, "ApplyToPartner", "SetControlProperty", "safe")],
     [], "ApplyToPartner calls SetControlProperty, which the census classes safe"),
    ("a capture released and an act by the id",
     [("src/uilib/drag_drop/DragModeClickCarry.cpp",
       "  if (m_sourceId == controlId) m_owner.ReleaseCapture(controlId);\n",
       "  if (m_sourceId == controlId) m_owner.ReleaseCapture(controlId);\n  m_owner.SetSource(controlId, lParam);\n")],
     [], [("src/uilib/drag_drop/DragModeClickCarry.cpp", "DragModeClickCarry::DragAtOnce")],
     "DragModeClickCarry::DragAtOnce calls ReleaseCapture, which the census classes checked"),
    ("a script loaded and a walk going on by the node it kept",
     [(LAYOUT_PARSER, "}  // namespace", LOAD_AND_WALK + "\n}  // namespace")],
     [(LAYOUT_PARSER, "LoadScriptsOfChildren", "LoadScript", "safe")],
     [], "LoadScriptsOfChildren calls LoadScript, which the census classes safe"),
    ("a walk over listeners calling a method added to their interface",
     [("src/framework/cores/IChildChangeListener.h", "  virtual void OnChildChanged(int controlId) = 0;\n",
       "  virtual void OnChildChanged(int controlId) = 0;\n  virtual void OnChildMoved(int controlId) = 0;\n"),
      (CHECK_BOX, "}  // namespace Orvic", WALK_A_NEW_METHOD + "\n}  // namespace Orvic")],
     [], [], "TellChildMoved calls OnChildMoved (1x), and the census does not say"),
    ("a message loop of its own",
     [(CHECK_BOX, "}  // namespace Orvic", OWN_LOOP + "\n}  // namespace Orvic")],
     [(CHECK_BOX, "RunOwnLoop", "GetMessageW", "last"), (CHECK_BOX, "RunOwnLoop", "TranslateMessage", "last"),
      (CHECK_BOX, "RunOwnLoop", "DispatchMessageW", "last")],
     [], "RunOwnLoop calls DispatchMessageW, which the census classes last"),
    ("a control moved and then shown by the pointer kept from before",
     [(CHECK_BOX, "}  // namespace Orvic", MOVE_AND_SHOW + "\n}  // namespace Orvic")],
     [(CHECK_BOX, "MoveAndShowPartner", "SetRect", "safe"), (CHECK_BOX, "MoveAndShowPartner", "Show", "last")],
     [], "MoveAndShowPartner calls SetRect, which the census classes safe"),
    ("a window hidden through the platform and an act after it",
     [(CHECK_BOX, "}  // namespace Orvic", HIDE_AND_TELL + "\n}  // namespace Orvic")],
     [(CHECK_BOX, "HideAndTell", "ShowWindow", "last")],
     [], "HideAndTell calls ShowWindow, which the census classes last"),
    # A scene element's SetRect is no call-out: a new function that only clips an element needs no
    # entry ("!" asks that nothing be reported of it).
    ("a scene element clipped",
     [(CHECK_BOX, "}  // namespace Orvic", CLIP_ELEMENT + "\n}  // namespace Orvic")],
     [], [], "!ClipElement calls SetRect"),
    ("a listed function's body changed and its entry not read again",
     [("src/controls/basic/button/CTButtonCore.cpp",
       '  m_trace.Trace(L"CTButtonCore Send click event");\n',
       '  m_trace.Trace(L"CTButtonCore Send click event");\n  m_nClicks = m_nClicks + 1;\n')],
     [], [], "CTButtonCore::Click changed since its entry was classed"),
]


def real_tree(check, scratch):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for folder in ("src", "include"):
        shutil.copytree(os.path.join(here, folder), os.path.join(scratch, folder),
                        ignore=lambda _, names: [n for n in names if "." in n and not n.endswith((".h", ".cpp"))])
    for page in check.SUMMARY_PAGES:
        planted.plant(scratch, page, open(os.path.join(here, page), encoding="utf-8").read())
    faults = check.check(scratch)
    if faults:
        print("self-test: the copy of the tree was reported before any plant:", faults[:3])
        return False
    for name, edits, rows, refreshed, expected in REAL_PLANTS:
        before = {}
        for path in [e[0] for e in edits] + list(check.SUMMARY_PAGES):
            before.setdefault(path, open(os.path.join(scratch, path), encoding="utf-8").read())
        for path, old, new in edits:
            text = open(os.path.join(scratch, path), encoding="utf-8").read()
            if old not in text:
                print(f"self-test: the plant ({name}) found nothing to change in {path}: {old!r}")
                return False
            planted.plant(scratch, path, text.replace(old, new, 1))
        careless(check, scratch, rows, refreshed)
        faults = check.check(scratch)
        for path, text in before.items():
            planted.plant(scratch, path, text)
        if expected.startswith("!"):
            if any(expected[1:] in fault for fault in faults):
                print(f"self-test: the plant ({name}) was reported:", expected[1:])
                return False
            continue
        if not reported(faults, expected, f"the plant ({name})"):
            return False
    return True


def careless(check, root, rows, refreshed):
    """The census as a careless developer leaves it: new rows with the class they claim and the
    count and fingerprint the code has now, fingerprints of changed functions taken again, the
    summary tables written anew."""
    tree = check.Tree(root)
    sites = tree.sites()
    path = os.path.join(root, check.CENSUS)
    text = open(path, encoding="utf-8").read()
    lines = []
    for file, function, called, klass in rows:
        count = len(sites.get((file, function, called), [])) or 1
        lines.append(f"| `{file}` | `{function}` | `{called}` | {count} | {klass} | "
                     f"{tree.fingerprint(file, function)} | claimed |\n")
    anchor = text.index("\n| `")
    text = text[:anchor + 1] + "".join(lines) + text[anchor + 1:]
    planted.plant(root, check.CENSUS, text)
    for file, function in refreshed:
        fingerprint = tree.fingerprint(file, function)
        text = re.sub(r"(\| `" + re.escape(file) + r"` \| `" + re.escape(function) + r"` \|[^\n]*?\| )[0-9a-f]{8}( \|)",
                      lambda m: m.group(1) + fingerprint + m.group(2), text)
    planted.plant(root, check.CENSUS, text)
    entries = check.read_census(root, tree.called.kind_of)[0]
    table = check.summary(entries, tree.called.kind_of)
    for page in check.SUMMARY_PAGES:
        text = open(os.path.join(root, page), encoding="utf-8").read()
        start = text.index("| kind | sites |")
        end = text.index("\n\n", text.index("| folder | sites |"))
        planted.plant(root, page, text[:start] + table + text[end:])
