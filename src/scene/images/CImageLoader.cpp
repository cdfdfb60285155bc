/*
 * Turns an image path into a drawable element, choosing the kind by the path's extension.
 * LoadImage passes a frame animation description to the shared reader, which fills a new animation
 * element, and has an image file element load any other path itself. The 3-D flag is copied into
 * the reader or the element at each load, so it has to be set beforehand. Elements handed out go
 * back through ReleaseImage.
 */
#include "scene/images/CImageLoader.h"

#include "orvic/IAnimatedElement.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/TextScan.h"
#include "scene/animation/CFrameAnimation.h"

namespace Orvic {

namespace {

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

// Searches the whole path for the last dot, so a dot in a folder name yields a tail containing a
// slash, which cannot match.
BOOL CImageLoader::IsFrameAnimationFile(std::wstring_view path) {
  const std::size_t dot = path.rfind(L'.');
  if (dot == std::wstring_view::npos) return 0;
  return Orvic::EqualsIgnoreAsciiCase(path.substr(dot + 1), Orvic::kFrameAnimationExtension) ? 1 : 0;
}

std::wstring CImageLoader::MakeFullPath(const std::wstring& path) {
  if (Orvic::IsAbsolutePath(path)) return path;
  TOrvicPtr<IUIConfig> config;
  wchar_t root[Orvic::kImageLoaderRootChars] = {};
  // Without a usable root the relative path is returned unchanged rather than reported as an
  // error.
  if (!config || config->GetResRootPath(root, Orvic::kImageLoaderRootChars) == 0 || root[0] == L'\0') return path;
  std::wstring full(root);
  // Leading separators are dropped so that one alone follows the root: C:\res and img/a.qmr give
  // C:\res\img/a.qmr.
  std::size_t start = 0;
  while (start < path.size() && IsSlash(path[start])) ++start;
  if (!Orvic::EndsWithSlash(full)) full += L'\\';
  full.append(path, start, std::wstring::npos);
  return full;
}

IAnimatedElement* CImageLoader::LoadImage(const wchar_t* path) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || path == nullptr || path[0] == L'\0') return nullptr;
  // A picture's path goes on as given: only a frame animation's is copied, to be resolved here.
  return IsFrameAnimationFile(path) != 0 ? LoadFrameAnimation(path) : LoadPicture(path);
}

IAnimatedElement* CImageLoader::LoadPicture(const wchar_t* path) {
  IAnimatedElement* element = CreateImageElement();
  if (element == nullptr) return nullptr;
  // Relative paths are the image creator's to resolve.
  if (element->LoadImage(path) == 0) {
    // The caller sees only null on failure, so the element must be given back here or it would
    // leak.
    ReleaseImage(element);
    return nullptr;
  }
  return element;
}

IAnimatedElement* CImageLoader::LoadFrameAnimation(const std::wstring& path) {
  m_reader.Set3DMode(m_b3DMode);
  TOrvicPtr<IAnimatedElement> made(nullptr, Orvic::kFrameAnimationId);
  auto* animation = dynamic_cast<CFrameAnimation*>(made.Get());
  if (animation == nullptr) return nullptr;
  // Ownership is let go only after the cast succeeded; on the early return above, the smart
  // pointer still releases the element.
  made.Detach();
  // A description that cannot be read still gives the element: without frames, never playing.
  if (m_reader.Load(MakeFullPath(path), animation)) {
    animation->StartClock();
  } else {
    animation->DisablePlay();
  }
  return animation;
}

void CImageLoader::ReleaseImage(IAnimatedElement* element) {
  if (element == nullptr) return;
  Orvic::ReleaseThroughFactory(element);
}

IAnimatedElement* CImageLoader::CreateImageElement() {
  TOrvicPtr<IAnimatedElement> made(nullptr, kImageFileElementId);
  if (!made) return nullptr;
  // The mode is set before the element is handed out, so a following load already uses it.
  made->GetElement()->Set3DMode(m_b3DMode);
  return made.Detach();
}

}  // namespace Orvic
