// A drawable element for tests of the standard core: keeps the flags, alpha, size and clip
// rectangle the core gives it and answers a transparency the test chooses.
#pragma once

#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingVisualElement final : public IVisualElement {
 public:
  void Draw(Orvic::IPellCanvas*, int x, int y) override {
    ++draws;
    lastDraw = POINT{x, y};
  }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  void SetAlpha(int value) override { alpha = value; }
  BOOL IsShown() override { return ownVisible != 0 && ownerShow != 0 ? 1 : 0; }
  void SetOwnerShow(BOOL show) override { ownerShow = show; }
  BOOL IsTransparentAt(int, int) override { return transparent; }
  void SetOwner(IScene* ownerScene, IElementHost* ownerHost) override {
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
  int GetLayerIndex() override { return -1; }
  void Set3DMode(int value) override { mode3D = value; }
  void SetUserData(void* value) override { userData = value; }
  int GetTextFlags() override { return textFlags; }

  int width = 10;
  int height = 10;
  int alpha = 255;
  BOOL ownVisible = 1;
  BOOL ownerShow = 0;
  BOOL transparent = 0;
  RECT clip{};
  int mode3D = 0;
  void* userData = nullptr;
  int textFlags = 0;
  IScene* scene = nullptr;
  IElementHost* host = nullptr;
  int draws = 0;
  POINT lastDraw{};
};

}  // namespace OrvicTest
