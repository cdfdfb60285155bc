// Doubles for the control manager's drag and drop: a control whose capture goes through the
// manager, a core with the drag flags and overrides a test sets (it writes every event it
// fires into a shared journal and lets the test answer as the script and the hooks would), a
// scene that records what the drag does to it, the drag image element with the sets it was
// loaded from, and a library that answers its cursor position and the 3D option.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FakeControl.h"
#include "FakeControlCore.h"
#include "NullScene.h"
#include "RecordingImageElement.h"
#include "StandInComponent.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "NullUILib.h"

namespace OrvicTest {

class DragTestControl final : public TFakeControl<IControl> {
 public:
  explicit DragTestControl(std::uint32_t type) : TFakeControl<IControl>(type) {}
  void SetCapture() override {
    calls.push_back("SetCapture");
    if (manager != nullptr) manager->SetCaptureControl(id);
  }
  void ReleaseCapture() override {
    calls.push_back("ReleaseCapture");
    if (manager != nullptr) manager->SetCaptureControl(0);
  }
  IControlManager* manager = nullptr;
};

class DragTestCore final : public FakeControlCore {
 public:
  BOOL GetEnableDrag() override { return enableDrag; }
  BOOL GetEnableDragIn() override { return enableDragIn; }
  void SetDragState(int state) override { dragStates.push_back(state); }
  void GetDragConfig(ControlDragConfig* out) override {
    if (out != nullptr) *out = dragConfig;
  }
  // Notes "<event number>@<id>" in the journal, then lets answer play script and hooks.
  void FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                 const ScriptArg* args, std::size_t count) override {
    if (events != nullptr) events->push_back(std::to_string(handler) + "@" + std::to_string(id));
    FakeControlCore::FireEvent(eventKey, set, handler, signature, args, count);
    if (answer) answer(handler, set, args, count);
  }

  int id = 0;
  BOOL enableDrag = 0;
  BOOL enableDragIn = 0;
  ControlDragConfig dragConfig{0, 2, 4, 0, 0};
  std::vector<int> dragStates;
  std::vector<std::string>* events = nullptr;
  std::function<void(int handler, IPropertySet* set, const ScriptArg* args, std::size_t count)> answer;
};

class RecordingDragScene final : public NullScene {
 public:
  BOOL SetExclusiveElement(IVisualElement* element) override {
    exclusiveCalls.push_back(element);
    if (locks > 0 || element == exclusive) return 0;
    exclusive = element;
    return 1;
  }
  void SetOffset(int x, int y) override { offsets.push_back(POINT{x, y}); }
  IVisualElement* GetExclusiveElement() override { return exclusive; }
  void LockDraw() override { ++locks; }
  int UnlockDraw() override {
    if (locks > 0) --locks;
    return locks;
  }
  BOOL IsDrawLocked() override { return locks > 0 ? 1 : 0; }
  void InvalidateAll() override { ++invalidations; }

  IVisualElement* exclusive = nullptr;
  std::vector<IVisualElement*> exclusiveCalls;
  std::vector<POINT> offsets;
  int locks = 0;
  int invalidations = 0;
};

// The drag image: every set it loads from, as (path or "#<id>", draw mode).
class RecordingDragImage final : public TRecordingImageElementBase {
 public:
  struct Load {
    std::wstring path;
    bool hasPath = false;
    DWORD_PTR imageId = 0;
    bool hasId = false;
    int drawMode = 0;
  };
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set == nullptr) return 0;
    Load load;
    load.hasPath = set->HasString(0x200005) != 0;
    if (load.hasPath) load.path = set->GetStringPtr(0x200005);
    load.hasId = set->HasDWord(0x10003C) != 0;
    load.imageId = set->GetDWord(0x10003C, 0);
    load.drawMode = set->GetInt(0x100017, 0);
    loads.push_back(load);
    return 1;
  }
  void SetSize(int width, int height) override { sizes.emplace_back(width, height); }
  IElementImage* GetImage() override { return nullptr; }
  IElementImageHolder* GetInnerImage() override { return nullptr; }

  std::vector<Load> loads;
  std::vector<std::pair<int, int>> sizes;
};

class DragOptionUILib final : public NullUILib {
 public:
  BOOL GetCursorScreenPos(POINT* out) override {
    if (out != nullptr) *out = cursor;
    return out != nullptr ? 1 : 0;
  }
  BOOL GetLibOption(std::uint32_t key) override { return key == 0x100022 ? option : 0; }

  POINT cursor{};
  BOOL option = 0;
};

}  // namespace OrvicTest
