// What the frame drawing tests share: an image file element double that loads every path except
// those naming "missing", takes its size and frame count from its file name (bodies "n.mif"
// 22 x 30, the face strip 14 x 16, the shadow strip 24 x 32; frame counts as the test sets
// them) and writes each draw, with the frame, colour and alpha it had then, into one journal;
// and frame script records made in one line.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "orvic/IFrameDraw.h"
#include "orvic/IPropertySet.h"
#include "support/RecordingPixelElement.h"

namespace OrvicTest {

struct TileDraw {
  std::wstring image;  // the file name the element loaded ("7.mif", "faces.gif", ...)
  int frame = 0;
  int x = 0;
  int y = 0;
  RECT clip{};
  DWORD color = 0xFFFFFF;
  int alpha = 255;
};

class RecordingTileImage final : public RecordingPixelElement {
 public:
  struct OwnerCall {
    ISceneBase* owner = nullptr;
    IElementHost* host = nullptr;
    bool playDisabled = false;
  };

  // Empty until an image loads.
  RecordingTileImage() {
    element.width = 0;
    element.height = 0;
  }

  BOOL LoadImage(const wchar_t* path) override {
    const std::wstring text = path != nullptr ? path : L"";
    loads.push_back(text);
    // As the image file element does: a path that does not load keeps what was held.
    if (text.empty() || text.find(L"missing") != std::wstring::npos) return 0;
    name = text.substr(text.find_last_of(L"/\\") + 1);
    const bool body = name.size() > 4 && name.substr(name.size() - 4) == L".mif";
    const bool faces = name.find(L"face") != std::wstring::npos;
    element.width = body ? 22 : faces ? 14 : 24;
    element.height = body ? 30 : faces ? 16 : 32;
    const auto count = frameCounts != nullptr ? frameCounts->find(name) : std::map<std::wstring, int>::iterator{};
    frameCount = frameCounts != nullptr && count != frameCounts->end() ? count->second : 1;
    return 1;
  }
  int GetFrameCount() override { return frameCount; }
  int GetCurrentFrame() override { return current; }
  int SetCurrentFrame(int index) override {
    RecordingPixelElement::SetCurrentFrame(index);
    if (index < 0 || index >= frameCount) return 0;
    const int previous = current;
    current = index;
    if (previous != index && element.host != nullptr) element.host->InvalidateElement(this);
    return previous;
  }
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set->HasDWord(0x100033) != 0) color = static_cast<DWORD>(set->GetDWord(0x100033, 0));
    if (set->HasByte(0x100007) != 0) alpha = set->GetByte(0x100007, 0);
    ++propertyLoads;
    return 1;
  }
  void DisablePlay() override { playDisabled = true; }
  void SetOwner(ISceneBase* owner, IElementHost* host) override {
    owners.push_back(OwnerCall{owner, host, playDisabled});
    element.SetOwner(owner, host);
  }
  int Draw(Orvic::IPellCanvas*, int x, int y, const RECT* clip) override {
    if (journal != nullptr) journal->push_back(TileDraw{name, current, x, y, clip != nullptr ? *clip : RECT{}, color, alpha});
    return 1;
  }

  std::wstring name;
  std::vector<std::wstring> loads;
  int frameCount = 0;
  int current = 0;
  DWORD color = 0xFFFFFF;
  int alpha = 255;
  int propertyLoads = 0;
  bool playDisabled = false;
  std::vector<OwnerCall> owners;
  std::vector<TileDraw>* journal = nullptr;
  std::map<std::wstring, int>* frameCounts = nullptr;
};

// The image file elements of a test: made on demand for the factory, all drawing into one journal.
struct TileImageSource {
  // The next image element; null for any other id (the fixture's own route answers).
  IComponent* Make(std::uint32_t id) {
    if (id != kImageFileElementId) return nullptr;
    RecordingTileImage& image = images.emplace_back();
    image.journal = &draws;
    image.frameCounts = &frameCounts;
    return &image;
  }

  std::deque<RecordingTileImage> images;
  std::vector<TileDraw> draws;
  std::map<std::wstring, int> frameCounts{{L"faces.gif", 42}, {L"shadows.gif", 12}};
};

inline FrameScriptRecord TileRecord(int value, int part, int kind = 0, int raised = 0, int flags = 0) {
  return MakeFrameScriptRecord(value, part, kind, raised, flags);
}

}  // namespace OrvicTest
