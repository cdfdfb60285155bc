// A drawable element for tests of the control cores and the scene: keeps the flags, alpha,
// size, rectangle, layer index and owner it is given, records its drawing, direct drawing and
// copies, and answers a transparency, hit test and text kind the test chooses. It reports
// nothing to its owner by itself.
#pragma once

#include <functional>
#include <vector>

#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingVisualElement final : public IVisualElement {
 public:
  struct DirtyDraw {
    Orvic::IPellCanvas* target = nullptr;
    int x = 0;
    int y = 0;
  };

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clipRect) override {
    ++draws;
    lastDraw = POINT{x, y};
    drawCanvases.push_back(canvas);
    drawClips.push_back(clipRect != nullptr ? *clipRect : RECT{});
    return 1;
  }
  int DrawDirty(Orvic::IPellCanvas* target, int x, int y) override {
    dirtyDraws.push_back(DirtyDraw{target, x, y});
    return 1;
  }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  // Inside the size unless the test chose an answer.
  BOOL HitTest(int x, int y) override {
    hitTests.push_back(POINT{x, y});
    if (hitAnswer >= 0) return hitAnswer;
    return x >= 0 && y >= 0 && x < width && y < height ? 1 : 0;
  }
  BYTE GetAlpha() override { return static_cast<BYTE>(alpha & 0xFF); }
  void SetAlpha(int value) override { alpha = value; }
  BOOL IsShown() override { return ownVisible != 0 && ownerShow != 0 ? 1 : 0; }
  void SetVisible(BOOL show) override { ownVisible = show; }
  // The control cores' owner-show flag.
  void SetEnabled(BOOL show) override { ownerShow = show; }
  BOOL IsTransparentAt(int, int) override { return transparent; }
  void SetOwner(ISceneBase* ownerScene, IElementHost* ownerHost) override {
    scene = ownerScene;
    host = ownerHost;
  }
  void SetRect(const RECT* value) override {
    if (value != nullptr) clip = *value;
  }
  RECT* GetRect(RECT* out) override {
    if (out != nullptr) *out = clip;
    return out;
  }
  void SetLayerIndex(int index) override { layerIndex = index; }
  int GetLayerIndex() override { return layerIndex; }
  void Set3DMode(BOOL value) override { mode3D = value; }
  void CopyTo(IVisualElement* other) override { copies.push_back(other); }
  // Counts the call and hands it to onCollect when set (its answer), else answers 0.
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clipRect) override {
    ++collects;
    lastCollect = POINT{x, y};
    return onCollect ? onCollect(list, x, y, clipRect) : 0;
  }
  BOOL IsTextElement() override { return text; }
  BOOL IsMultiLineTextElement() override { return multiLineText; }
  void SetUserData(void* value) override { userData = value; }

  int width = 10;
  int height = 10;
  int alpha = 255;
  BOOL ownVisible = 1;
  BOOL ownerShow = 0;
  BOOL transparent = 0;
  BOOL hitAnswer = -1;  // -1: answer by size
  RECT clip{};
  int layerIndex = 0;
  int mode3D = 0;
  void* userData = nullptr;
  BOOL text = 0;
  BOOL multiLineText = 0;
  ISceneBase* scene = nullptr;
  IElementHost* host = nullptr;
  int draws = 0;
  POINT lastDraw{};
  std::vector<RECT> drawClips;
  std::vector<Orvic::IPellCanvas*> drawCanvases;
  int collects = 0;
  POINT lastCollect{};
  std::function<int(Orvic::PaintRecordList*, int, int, RECT)> onCollect;
  std::vector<DirtyDraw> dirtyDraws;
  std::vector<IVisualElement*> copies;
  std::vector<POINT> hitTests;
};

// The element operations of an element double that is also something else (a component, an
// image element), each passed to the recording element the double holds: a test reads and sets
// the element's state there.
template <class TBase>
class TForwardingVisualElement : public TBase {
 public:
  using TBase::TBase;

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override { return element.Draw(canvas, x, y, clip); }
  int DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) override { return element.DrawDirty(canvas, x, y); }
  int GetWidth() override { return element.GetWidth(); }
  int GetHeight() override { return element.GetHeight(); }
  BOOL HitTest(int x, int y) override { return element.HitTest(x, y); }
  BYTE GetAlpha() override { return element.GetAlpha(); }
  void SetAlpha(int alpha) override { element.SetAlpha(alpha); }
  BOOL IsShown() override { return element.IsShown(); }
  void SetVisible(BOOL visible) override { element.SetVisible(visible); }
  void SetEnabled(BOOL enabled) override { element.SetEnabled(enabled); }
  BOOL IsTransparentAt(int x, int y) override { return element.IsTransparentAt(x, y); }
  void SetOwner(ISceneBase* owner, IElementHost* host) override { element.SetOwner(owner, host); }
  void SetRect(const RECT* rect) override { element.SetRect(rect); }
  RECT* GetRect(RECT* out) override { return element.GetRect(out); }
  void SetLayerIndex(int index) override { element.SetLayerIndex(index); }
  int GetLayerIndex() override { return element.GetLayerIndex(); }
  void Set3DMode(BOOL mode) override { element.Set3DMode(mode); }
  void CopyTo(IVisualElement* other) override { element.CopyTo(other); }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override {
    return element.CollectPaintRecords(list, x, y, clip);
  }
  void SetUserData(void* value) override { element.SetUserData(value); }

  RecordingVisualElement element;
};

}  // namespace OrvicTest
