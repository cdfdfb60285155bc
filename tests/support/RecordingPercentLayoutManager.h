// A percentage layout manager for tests of the control cores: margins per control set by the
// test, every notice written down ("Relayout(3)", "RemoveControl(3)") in order.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/ILayoutManagers.h"

namespace OrvicTest {

// Splits the interface in two: layout notices become text in m_notices, while setters store their
// values in maps that the getters read back. Setters add no notice, and a notice changes no stored
// value, so RemoveControl leaves a control's margins and percentages readable. No layout is
// computed. A test sets margins and values first, runs the core, then compares Notices() with the
// order it expects.
class RecordingPercentLayoutManager final : public TStandInComponent<IPercentLayoutManager> {
 public:
  using Margins = std::array<int, 4>;  // left, top, right, bottom

  RecordingPercentLayoutManager() : TStandInComponent<IPercentLayoutManager>(kPercentLayoutManagerId) {}

  void Init(IUINodeTree*, IControlManager*) override {}
  int Relayout(int id) override {
    Note("Relayout", id);
    return 0;
  }
  void OnChildChanged(int id) override { Note("OnChildChanged", id); }
  // Takes no id, so the notice carries a fixed 0 and reads "ClearAll(0)".
  void ClearAll() override { Note("ClearAll", 0); }
  void RemoveControl(int id) override { Note("RemoveControl", id); }
  void LayoutChildren(int parentId) override { Note("LayoutChildren", parentId); }
  // The second half of the key is a slot number, one per setting. A getter must use its setter's
  // slot: mode 0, post type 1, X percent 2, Y percent 3, base proportion 4, care-hide 5,
  // size-control 6.
  void SetLayoutMode(int id, int mode) override { m_values[{id, 0}] = mode; }
  int GetLayoutMode(int id) override { return Value(id, 0); }
  void SetPostType(int id, int postType) override { m_values[{id, 1}] = postType; }
  int GetPostType(int id) override { return Value(id, 1); }
  void SetXPostPercent(int id, int percent) override { m_values[{id, 2}] = percent; }
  int GetXPostPercent(int id) override { return Value(id, 2); }
  void SetYPostPercent(int id, int percent) override { m_values[{id, 3}] = percent; }
  int GetYPostPercent(int id) override { return Value(id, 3); }
  void SetBaseProportion(int id, int value) override { m_values[{id, 4}] = value; }
  void SetCareHide(int id, BOOL value) override { m_values[{id, 5}] = value; }
  void SetSizeControl(int id, BOOL value) override { m_values[{id, 6}] = value; }
  // Answers 1 until a value is set, unlike the other settings, which start at 0. The count check
  // tells a stored 0 from no entry, since Value answers 0 for both.
  BOOL GetCareHide(int id) override { return m_values.count({id, 5}) != 0 ? Value(id, 5) : 1; }
  BOOL GetSizeControl(int id) override { return m_values.count({id, 6}) != 0 ? Value(id, 6) : 1; }
  void SetInnerMargins(int id, int left, int top, int right, int bottom) override {
    m_inner[id] = {left, top, right, bottom};
  }
  void SetOuterMargins(int id, int left, int top, int right, int bottom) override {
    m_outer[id] = {left, top, right, bottom};
  }
  BOOL GetInnerMargins(int id, int* left, int* top, int* right, int* bottom) override {
    return Write(m_inner, id, left, top, right, bottom);
  }
  BOOL GetOuterMargins(int id, int* left, int* top, int* right, int* bottom) override {
    return Write(m_outer, id, left, top, right, bottom);
  }

  const std::vector<std::string>& Notices() const { return m_notices; }
  void ClearNotices() { m_notices.clear(); }

 private:
  void Note(const char* name, int id) { m_notices.push_back(std::string(name) + "(" + std::to_string(id) + ")"); }
  // Looks up with find, not operator[], so reading adds no entry. An added entry would make the
  // count checks in GetCareHide and GetSizeControl take an unset control for a set one.
  int Value(int id, int slot) const {
    auto found = m_values.find({id, slot});
    return found != m_values.end() ? found->second : 0;
  }
  // Like the product: a control without margins leaves the outs untouched and answers FALSE.
  static BOOL Write(const std::map<int, Margins>& table, int id, int* left, int* top, int* right, int* bottom) {
    auto found = table.find(id);
    if (found == table.end()) return 0;
    const Margins& margins = found->second;
    // Each out pointer may be null on its own. Indexes follow the order the margin setters store:
    // left, top, right, bottom.
    if (left != nullptr) *left = margins[0];
    if (top != nullptr) *top = margins[1];
    if (right != nullptr) *right = margins[2];
    if (bottom != nullptr) *bottom = margins[3];
    return 1;
  }

  std::map<std::pair<int, int>, int> m_values;
  std::map<int, Margins> m_inner;
  std::map<int, Margins> m_outer;
  std::vector<std::string> m_notices;
};

}  // namespace OrvicTest
