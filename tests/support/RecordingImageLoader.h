// An image loader for tests of part images: every non-empty path except "missing.png" gives a
// new picture element double that the loader keeps; records the 3D modes it was given, the
// paths it loaded and the elements it took back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordingPixelElement.h"
#include "StandInComponent.h"
#include "orvic/IImageLoader.h"

namespace OrvicTest {

class RecordingImageLoader final : public TStandInComponent<IImageLoader> {
 public:
  // The path that fails to load.
  static constexpr const wchar_t* kMissingPath = L"missing.png";

  explicit RecordingImageLoader(std::uint32_t componentId) : TStandInComponent<IImageLoader>(componentId) {}

  IAnimatedElement* LoadImage(const wchar_t* path) override {
    paths.emplace_back(path != nullptr ? path : L"");
    if (path == nullptr || path[0] == L'\0' || paths.back() == kMissingPath) return nullptr;
    return Make();
  }
  void ReleaseImage(IAnimatedElement* element) override {
    if (element != nullptr) released.push_back(element);
  }
  void Set3DMode(BOOL on) override { modes.push_back(on); }
  IAnimatedElement* CreateImageElement() override { return Make(); }

  std::vector<std::wstring> paths;
  std::vector<BOOL> modes;
  std::vector<IAnimatedElement*> released;
  std::vector<std::unique_ptr<RecordingPixelElement>> made;

 private:
  RecordingPixelElement* Make() {
    made.push_back(std::make_unique<RecordingPixelElement>());
    return made.back().get();
  }
};

}  // namespace OrvicTest
