"""The call-out check's own test: faults planted in a scratch tree, each alone, must be reported.

A small tree of its own shows the finder and the census' rows: a call-out not listed, one call
more, a call gone, a header's call-out, open braces, a wrong class, a missing reason, a stale
summary.
"""
import os
import re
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
    print("self-test: a call-out not in the census, one call more, a call gone, a header's call-out, "
          "open braces, a wrong class, a missing reason and a stale summary are reported")
    return 0


def small_tree(check, scratch):
    planted.plant(scratch, "src/uilib/Thing.cpp", SOURCE)
    planted.plant(scratch, "src/platform/user/Send.cpp", "void F() { SendMessageW(0, 0, 0, 0); }\n")
    tree = check.Tree(scratch)
    rows = "".join(f"| `src/uilib/Thing.cpp` | `{function}` | `{called}` | 1 | {klass} | {why} |\n"
                   for function, called, klass, why in ROWS)
    census = ("# Call-outs\n\n| file | function | called | count | class | why |\n"
              "|---|---|---|---|---|---|\n" + rows)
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
        if not any(expected in fault for fault in faults):
            print(f"self-test: the planted fault in {relpath} was not reported:", expected)
            print("\n".join(faults) or "(no fault reported)")
            return False
    return True
