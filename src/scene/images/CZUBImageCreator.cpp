/*
 * Routes image loads, creation and reference counting to one of two factories, picked by the 3-D
 * flag. Releasing and adding references take no flag, so they find the factory from the image
 * itself. During an open load batch, single-frame pictures are also kept in a map with a reference
 * of the batch's own, until the keeper's callback, Uninit or the destructor gives them back.
 * Images of the remembered kind need their map entry for as long as references are out.
 */
#include "scene/images/CZUBImageCreator.h"

#include <cstdio>
#include <string>

#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kLogFailure = 0;

}  // namespace

CZUBImageCreator::CZUBImageCreator() {
  // The results are ignored because SelectFactory tries again on a later load if no factory could
  // be made.
  SelectFactory(0);
  SelectFactory(1);
}

CZUBImageCreator::~CZUBImageCreator() {
  // The keeper is deregistered first so that a batch ending later cannot call into a destroyed
  // object. The shared images go back before the remembered map is cleared, since ReleaseImage
  // looks up factories in it.
  RemoveSharedLoadKeeper(&m_keeper);
  DropShared();
  m_remembered.clear();
}

std::uint32_t CZUBImageCreator::FindFactoryId(int engineCode) {
  // The code indexes the engine table directly, so negative values are rejected before the
  // unsigned comparison.
  if (engineCode < 0 || static_cast<std::size_t>(engineCode) >= std::size(kImageEngines)) return 0;
  return kImageEngines[engineCode].factoryId;
}

std::uint32_t CZUBImageCreator::FindFactoryIdOfKind(int kind) {
  for (const ImageEngineEntry& engine : kImageEngines)
    if (engine.imageKind == kind) return engine.factoryId;
  return 0;
}

// A factory already held is returned without reading the configuration, so a changed engine code
// has no effect on it.
IImageFactory* CZUBImageCreator::SelectFactory(BOOL is3D) {
  Orvic::TCachedComponent<IImageFactory>& slot = is3D != 0 ? m_factory3D : m_factory2D;
  if (IImageFactory* held = slot.Get()) return held;
  IUIConfig* config = m_config.Get();
  if (config == nullptr) return nullptr;
  const std::uint32_t componentId = FindFactoryId(is3D != 0 ? config->GetImg3DEngine() : config->GetImgEngine());
  if (componentId == 0) return nullptr;
  IImageFactory* factory = slot.GetOrCreate(componentId);
  if (factory != nullptr) factory->SetTag(0);
  return factory;
}

IImageFactory* CZUBImageCreator::FindFactoryOf(IImageObject* image) {
  const int kind = image->GetKind();
  if (kind == kImageKindRemembered) {
    const auto found = m_remembered.find(image);
    return found != m_remembered.end() ? found->second.factory : nullptr;
  }
  const std::uint32_t componentId = FindFactoryIdOfKind(kind);
  if (componentId == 0) return nullptr;
  // The 2-D slot is tried first, so it answers when both factories have the same component id.
  for (IImageFactory* factory : {m_factory2D.Get(), m_factory3D.Get()})
    if (factory != nullptr && factory->GetComponentId() == componentId) return factory;
  return nullptr;
}

IImageObject* CZUBImageCreator::LoadImage(const wchar_t* path, BOOL is3D) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || path == nullptr) return nullptr;
  if (IImageFactory* factory = SelectFactory(is3D)) {
    if (IImageObject* image = factory->LoadImage(path)) {
      if (image->GetKind() == kImageKindRemembered) {
        // The entry is created with zero references on first sight. Loading the same image object
        // twice leaves the count at 2, and two releases remove it.
        Remembered& entry = m_remembered[image];
        entry.factory = factory;
        ++entry.references;
      }
      return image;
    }
  }
  Orvic::LogToSharedLogger(L"CZUBImageCreator LoadImage(" + std::wstring(path) +
                               L") failed! Is3DMode=" + std::to_wstring(is3D),
                           kLogFailure);
  return nullptr;
}

IImageObject* CZUBImageCreator::LoadSharedImage(const wchar_t* path, BOOL is3D, bool& shared) {
  shared = false;
  if (path == nullptr || !IsSharedLoadScopeOpen()) return LoadImage(path, is3D);
  // Any nonzero is3D becomes 1, so differing true values share one entry. The view only borrows
  // path, which is enough for the lookup; storing the entry makes a copy.
  const std::pair<std::wstring_view, BOOL> key(path, is3D != 0 ? 1 : 0);
  const auto found = m_shared.find(key);
  if (found != m_shared.end()) {
    // This reference belongs to the caller; the batch's own stays with the map entry.
    if (AddRefImage(found->second) > 0) {
      shared = true;
      return found->second;
    }
    // An image its factory no longer knows is not handed out again.
    m_shared.erase(found);
  }
  // A load that fails is not kept: the next control tries again (and the failure is logged
  // for each, as without a batch).
  IImageObject* image = LoadImage(path, is3D);
  // LoadImage's reference is the caller's and the one added here is the batch's. If it cannot be
  // added, the image is still returned, unshared.
  if (image == nullptr || image->GetFrameCount() > 1 || AddRefImage(image) == 0) return image;
  // The first entry registers the keeper, whose callback later empties the map.
  if (m_shared.empty()) AddSharedLoadKeeper(&m_keeper);
  m_shared.emplace(SharedKey(key.first, key.second), image);
  shared = true;
  return image;
}

void CZUBImageCreator::DropShared() {
  decltype(m_shared) kept;
  // Swapping first leaves the member map empty, so nothing called during the releases can find an
  // image already given back.
  kept.swap(m_shared);
  for (const auto& [key, image] : kept) ReleaseImage(image);
}

IImageObject* CZUBImageCreator::LoadImageById(int id, BOOL is3D) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  if (IImageFactory* factory = SelectFactory(is3D)) {
    if (IImageObject* image = factory->LoadImageById(id)) return image;
  }
  Orvic::LogToSharedLogger(L"CZUBImageCreator LoadImage(id=" + std::to_wstring(id) +
                               L") failed! Is3DMode=" + std::to_wstring(is3D),
                           kLogFailure);
  return nullptr;
}

// Unlike the two loads, a failure here returns null without a log entry.
IImageObject* CZUBImageCreator::CreateImage(const void* source, int a, int b, int c, int d, int e, BOOL is3D) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || source == nullptr) return nullptr;
  IImageFactory* factory = SelectFactory(is3D);
  return factory != nullptr ? factory->CreateImage(source, a, b, c, d, e) : nullptr;
}

void CZUBImageCreator::ReleaseImage(IImageObject* image) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || image == nullptr) return;
  IImageFactory* factory = FindFactoryOf(image);
  if (factory == nullptr) {
    Orvic::LogToSharedLogger(L"ZUBImageCreator ReleaseImage Can't find imagefactory!", kLogFailure);
    return;
  }
  // A freed image's address may come back for another image of another factory, so the
  // remembered factory goes with the last reference handed out here.
  const auto found = m_remembered.find(image);
  // The factory pointer was fetched above, so erasing the entry does not affect the release that
  // follows.
  if (found != m_remembered.end() && --found->second.references <= 0) m_remembered.erase(found);
  factory->ReleaseImage(image);
}

int CZUBImageCreator::AddRefImage(IImageObject* image) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || image == nullptr) return 0;
  IImageFactory* factory = FindFactoryOf(image);
  if (factory == nullptr) return 0;
  const int count = factory->AddRefImage(image);
  const auto found = m_remembered.find(image);
  // The count grows only when the factory accepted the reference, which keeps it in step with the
  // releases to come.
  if (count > 0 && found != m_remembered.end()) ++found->second.references;
  return count;
}

}  // namespace Orvic
