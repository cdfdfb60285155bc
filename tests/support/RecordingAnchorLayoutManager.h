// An anchor layout manager for tests of the control cores: writes every call down
// ("SetAnchor(3,1,7,2,4)", "OnControlMoved(3)") in order and answers a settable result.
#pragma once

#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/ILayoutManagers.h"

namespace OrvicTest {

// Turns layout calls into text lines, so a test can compare a whole sequence with the strings it
// expects. Changing operations go through Note into m_calls, which Calls exposes and ClearCalls
// empties; getters and Reserved13 leave no line. The operations do no layout and store no values,
// so the getters answer fixed numbers or the public fields a test sets beforehand.
class RecordingAnchorLayoutManager final : public TStandInComponent<IAnchorLayoutManager> {
 public:
  RecordingAnchorLayoutManager() : TStandInComponent<IAnchorLayoutManager>(kAnchorLayoutManagerId) {}

  void Init(IUINodeTree*, IControlManager*) override { Note("Init"); }
  void OnControlResized(int id) override { Note("OnControlResized(" + S(id) + ")"); }
  void OnControlMoved(int id) override { Note("OnControlMoved(" + S(id) + ")"); }
  void ApplyControlAnchors(int id) override { Note("ApplyControlAnchors(" + S(id) + ")"); }
  void Reserved13(int) override {}
  void ClearAll() override { Note("ClearAll"); }
  void RemoveControl(int id) override { Note("RemoveControl(" + S(id) + ")"); }
  void OnControlMovedRebase(int id) override { Note("OnControlMovedRebase(" + S(id) + ")"); }
  void OnControlResizedRebase(int id) override { Note("OnControlResizedRebase(" + S(id) + ")"); }
  // The value reaches the log alone; GetAnchorRoot goes on answering 0.
  void SetAnchorRoot(BOOL value) override { Note("SetAnchorRoot(" + S(value) + ")"); }
  BOOL GetAnchorRoot() override { return 0; }
  BOOL SetBaseSize(int width, int height) override {
    Note("SetBaseSize(" + S(width) + "," + S(height) + ")");
    return answer;
  }
  // Logged in hundredths, cut toward zero, to keep float formatting out of the expected strings:
  // 1.5 gives "SetScale(150)".
  BOOL SetScale(float scale) override {
    Note("SetScale(" + S(static_cast<int>(scale * 100)) + ")");
    return answer;
  }
  void GetBaseSize(int* width, int* height) override {
    if (width != nullptr) *width = 1024;
    if (height != nullptr) *height = 768;
  }
  float GetHeightRatio() override { return 1.0f; }
  float GetWidthRatio() override { return 1.0f; }
  // Agrees with the fixed base size: 1024 squared plus 768 squared is 1638400, whose root is 1280.
  // Change the two together.
  float GetDiagonal() override { return 1280.0f; }
  float GetScale() override { return 1.0f; }
  // The text isn't logged, so a test can tell which control was bound but not to what.
  void SetAnchorBind(int id, const wchar_t*) override { Note("SetAnchorBind(" + S(id) + ")"); }
  void SetAnchorText(int id, int point, const wchar_t*) override {
    Note("SetAnchorText(" + S(id) + "," + S(point) + ")");
  }
  void SetWidgetSizeText(int id, const wchar_t*) override { Note("SetWidgetSizeText(" + S(id) + ")"); }
  // Offsets are logged in hundredths after the five integers: dx 1.5 and dy -0.25 end the line
  // with ",150,-25)".
  BOOL SetAnchor(int id, int point, int refCustomId, int refPoint, int mode, float dx, float dy) override {
    Note("SetAnchor(" + S(id) + "," + S(point) + "," + S(refCustomId) + "," + S(refPoint) + "," + S(mode) + "," +
         S(static_cast<int>(dx * 100)) + "," + S(static_cast<int>(dy * 100)) + ")");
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
  // Width and height are cut to whole numbers without the factor 100 used for anchor offsets:
  // 120.75 is logged as 120.
  BOOL SetControlSize(int id, int mode, float width, float height) override {
    Note("SetControlSize(" + S(id) + "," + S(mode) + "," + S(static_cast<int>(width)) + "," +
         S(static_cast<int>(height)) + ")");
    return answer;
  }
  void UpdateWidgetPos(int id, int flag) override { Note("UpdateWidgetPos(" + S(id) + "," + S(flag) + ")"); }
  // Answers the counting call, made with a null array. With anchoredCustomId 5 and anchorCount 2,
  // asking for 5 writes 2 and returns 1; asking for 6 writes 0 and returns 0. When an array is
  // passed, neither it nor the count is written, though the result is the same.
  BOOL GetAnchors(int customId, AnchorRecord* anchors, int* count) override {
    if (count != nullptr && anchors == nullptr) *count = customId == anchoredCustomId ? anchorCount : 0;
    return customId == anchoredCustomId && anchorCount > 0 ? 1 : 0;
  }
  BOOL SetAnchors(int customId, const AnchorRecord*, int count) override {
    Note("SetAnchors(" + S(customId) + "," + S(count) + ")");
    return answer;
  }
  BOOL SaveAnchors(int customId) override {
    Note("SaveAnchors(" + S(customId) + ")");
    return answer;
  }
  void RestoreSavedAnchors() override { Note("RestoreSavedAnchors"); }

  // A reference to the live log, so later calls and ClearCalls change what it shows; copy it to
  // compare two stages.
  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // What the BOOL operations answer.
  BOOL answer = 1;
  // GetAnchors counts this many anchors for this custom id, none for others.
  int anchoredCustomId = 0;
  // While this is 0, GetAnchors answers 0 even for the matching id.
  int anchorCount = 0;

 private:
  static std::string S(int value) { return std::to_string(value); }
  void Note(std::string line) { m_calls.push_back(std::move(line)); }

  std::vector<std::string> m_calls;
};

}  // namespace OrvicTest
