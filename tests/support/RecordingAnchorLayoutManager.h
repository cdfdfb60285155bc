// An anchor layout manager for tests of the control cores: writes every call down
// ("SetAnchor(3,1,7,2,4)", "OnControlMoved(3)") in order and answers a settable result.
#pragma once

#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/ILayoutManagers.h"

namespace OrvicTest {

class RecordingAnchorLayoutManager final : public TStandInComponent<IAnchorLayoutManager> {
 public:
  RecordingAnchorLayoutManager() : TStandInComponent<IAnchorLayoutManager>(kAnchorLayoutManagerId) {}

  void OnControlSized(int id) override { Note("OnControlSized(" + S(id) + ")"); }
  void OnControlSizedTracked(int id) override { Note("OnControlSizedTracked(" + S(id) + ")"); }
  void OnControlMoved(int id) override { Note("OnControlMoved(" + S(id) + ")"); }
  void OnControlMovedTracked(int id) override { Note("OnControlMovedTracked(" + S(id) + ")"); }
  void OnVisibilityChanged(int id) override { Note("OnVisibilityChanged(" + S(id) + ")"); }
  void RemoveControl(int id) override { Note("RemoveControl(" + S(id) + ")"); }
  void SetAnchorRoot(int value) override { Note("SetAnchorRoot(" + S(value) + ")"); }
  void SetAnchorBind(int id, const wchar_t*) override { Note("SetAnchorBind(" + S(id) + ")"); }
  void SetAnchorText(int id, int point, const wchar_t*) override {
    Note("SetAnchorText(" + S(id) + "," + S(point) + ")");
  }
  void SetWidgetSize(int id, const wchar_t*) override { Note("SetWidgetSize(" + S(id) + ")"); }
  BOOL SetAnchor(int id, int point, int referenceCustomId, int offsetX, int offsetY, float ratioX,
                 float ratioY) override {
    Note("SetAnchor(" + S(id) + "," + S(point) + "," + S(referenceCustomId) + "," + S(offsetX) + "," + S(offsetY) +
         "," + S(static_cast<int>(ratioX * 100)) + "," + S(static_cast<int>(ratioY * 100)) + ")");
    return answer;
  }
  BOOL RemoveAnchor(int id, int point) override {
    Note("RemoveAnchor(" + S(id) + "," + S(point) + ")");
    return answer;
  }
  BOOL ClearAllAnchor(int id) override {
    Note("ClearAllAnchor(" + S(id) + ")");
    return answer;
  }
  BOOL SetControlSize(int id, int mode, float width, float height) override {
    Note("SetControlSize(" + S(id) + "," + S(mode) + "," + S(static_cast<int>(width)) + "," +
         S(static_cast<int>(height)) + ")");
    return answer;
  }
  void UpdateWidgetPos(int id, int flag) override { Note("UpdateWidgetPos(" + S(id) + "," + S(flag) + ")"); }
  BOOL GetAnchors(int, AnchorRecord*, int* count) override {
    if (count != nullptr) *count = 0;
    return 0;
  }

  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // What the BOOL operations answer.
  BOOL answer = 1;

 private:
  static std::string S(int value) { return std::to_string(value); }
  void Note(std::string line) { m_calls.push_back(std::move(line)); }

  std::vector<std::string> m_calls;
};

}  // namespace OrvicTest
