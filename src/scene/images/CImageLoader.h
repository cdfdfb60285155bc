// The image loader (component 0x1000002, a singleton shared by the process): the one place
// where an image path becomes a drawable element. Frame animation descriptions (extension
// "qmr" in any letter case) become frame animation elements filled by the description reader;
// every other path becomes an image file element. The composite image elements obtain and give
// back every part image here.
#pragma once

#include <string>
#include <string_view>

#include "orvic/IImageLoader.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"
#include "scene/animation/FrameAnimationReader.h"

namespace Orvic {

// The extension of frame animation descriptions, compared in lower case.
inline constexpr const wchar_t* kFrameAnimationExtension = L"qmr";
// Characters of the buffer the resource root is read into, terminator included.
inline constexpr int kImageLoaderRootChars = 1024;

class CImageLoader final : public TComponentImpl<IImageLoader, kImageLoaderId> {
 public:
  CImageLoader() = default;
  ~CImageLoader() override = default;
  CImageLoader(const CImageLoader&) = delete;
  CImageLoader& operator=(const CImageLoader&) = delete;

  IAnimatedElement* LoadImage(const wchar_t* path) override;
  void ReleaseImage(IAnimatedElement* element) override;
  void Set3DMode(BOOL on) override { m_b3DMode = on; }
  IAnimatedElement* CreateImageElement() override;

  // TRUE when the text after the path's last "." is "qmr" in any letter case.
  static BOOL IsFrameAnimationFile(std::wstring_view path);
  // The path unchanged when absolute, else below the configured resource root with one
  // separator between them (the path alone without a configuration or root).
  static std::wstring MakeFullPath(const std::wstring& path);

  BOOL Get3DMode() const { return m_b3DMode; }

 private:
  IAnimatedElement* LoadPicture(const wchar_t* path);
  IAnimatedElement* LoadFrameAnimation(const std::wstring& path);

  TraceContext m_trace{kImageLoaderId};
  BOOL m_b3DMode = 0;
  // Shared by every description load; it remembers the last description's folder.
  Orvic::FrameAnimationReader m_reader;
};

}  // namespace Orvic
