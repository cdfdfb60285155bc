// An image factory and a frame player for tests of the image creator and the image elements.
// The factory hands out ImageObjectDouble images (loaded by path or id from what a test
// registered, or made from pixels) with reference counts; the player records its calls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImageObjectDouble.h"
#include "StandInComponent.h"
#include "orvic/IImageEngine.h"

namespace OrvicTest {

class RecordingImageFactory final : public TStandInComponent<IImageFactory> {
 public:
  explicit RecordingImageFactory(std::uint32_t componentId, int imageKind = 1)
      : TStandInComponent<IImageFactory>(componentId), m_imageKind(imageKind) {}

  // A path or id that LoadImage / LoadImageById answer with a new image of that size.
  void AddFile(const std::wstring& path, int width, int height) { m_files[path] = {width, height}; }
  void AddId(int id, int width, int height) { m_ids[id] = {width, height}; }
  // The per-frame values of the images a registered path gives: the first frame's, then one
  // further frame per value.
  void SetFileFrames(const std::wstring& path, std::vector<int> delays) { m_frames[path] = std::move(delays); }

  IImageObject* LoadImage(const wchar_t* path) override {
    loadedPaths.emplace_back(path != nullptr ? path : L"<null>");
    if (path == nullptr) return nullptr;
    const auto found = m_files.find(path);
    if (found == m_files.end()) return nullptr;
    IImageObject* image = Make(found->second.width, found->second.height);
    const auto frames = m_frames.find(path);
    if (frames != m_frames.end() && !frames->second.empty()) {
      m_images.back()->SetFrameDelay(0, frames->second.front());
      for (std::size_t i = 1; i < frames->second.size(); ++i) m_images.back()->AddFrame(frames->second[i]);
    }
    return image;
  }
  IImageObject* LoadImageById(int id) override {
    loadedIds.push_back(id);
    const auto found = m_ids.find(id);
    return found != m_ids.end() ? Make(found->second.width, found->second.height) : nullptr;
  }
  // A white image of width x height; null for a null buffer or a size of 0 or less.
  IImageObject* CreateImage(const void* bits, int width, int height, int, int, int) override {
    if (bits == nullptr || width <= 0 || height <= 0) return nullptr;
    return Make(width, height);
  }
  void ReleaseImage(IImageObject* image) override {
    released.push_back(image);
    const auto found = m_references.find(image);
    if (found != m_references.end() && found->second > 0) --found->second;
  }
  int AddRefImage(IImageObject* image) override {
    // An image whose last reference went back is freed: it takes no new one.
    const auto found = m_references.find(image);
    if (found == m_references.end() || found->second <= 0) return 0;
    return ++found->second;
  }

  // References an image has now: 1 after it was handed out, 0 after its last release.
  int References(IImageObject* image) const {
    const auto found = m_references.find(image);
    return found != m_references.end() ? found->second : 0;
  }
  // The images handed out so far, in order; they live as long as the factory.
  const std::vector<std::unique_ptr<ImageObjectDouble>>& Images() const { return m_images; }

  std::vector<std::wstring> loadedPaths;
  std::vector<int> loadedIds;
  std::vector<IImageObject*> released;

 private:
  struct Size {
    int width;
    int height;
  };
  IImageObject* Make(int width, int height) {
    m_images.push_back(std::make_unique<ImageObjectDouble>(width, height, m_imageKind));
    IImageObject* image = m_images.back().get();
    m_references[image] = 1;
    return image;
  }

  const int m_imageKind;
  std::map<std::wstring, Size> m_files;
  std::map<int, Size> m_ids;
  std::map<std::wstring, std::vector<int>> m_frames;
  std::vector<std::unique_ptr<ImageObjectDouble>> m_images;
  std::map<IImageObject*, int> m_references;
};

class RecordingFramePlayer final : public TStandInComponent<IFramePlayer> {
 public:
  explicit RecordingFramePlayer(std::uint32_t componentId) : TStandInComponent<IFramePlayer>(componentId) {}

  void Reserved9() override {}
  void Init(IAnimatedElement* newElement, IImageObject* newImage, IFrameTicker* newClock) override {
    element = newElement;
    image = newImage;
    clock = newClock;
    calls.push_back("Init");
  }
  void Start(BOOL loopForever, IAnimationStopListener* newListener) override {
    listener = newListener;
    calls.push_back(loopForever ? "Start(loop)" : "Start(once)");
  }
  void Stop() override { calls.push_back("Stop"); }

  std::vector<std::string> calls;
  IAnimatedElement* element = nullptr;
  IImageObject* image = nullptr;
  IFrameTicker* clock = nullptr;
  IAnimationStopListener* listener = nullptr;
};

}  // namespace OrvicTest
