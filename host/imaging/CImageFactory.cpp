#include "imaging/CImageFactory.h"

#include <cstring>

#include <cwchar>
#include <string>
#include <string_view>

#include "common/FactoryAccess.h"
#include "imaging/CDecodedImageCache.h"
#include "imaging/CImageStore.h"
#include "orvic/IComponent.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"

namespace Orvic::Host {

namespace {

// A path that names its own place: a leading slash or backslash, or a drive letter.
bool IsAbsolute(std::wstring_view path) {
  if (!path.empty() && (path[0] == L'/' || path[0] == L'\\')) return true;
  return path.size() > 2 && path[1] == L':';
}

}  // namespace

CImageFactory::~CImageFactory() {
  std::lock_guard<std::mutex> guard(m_configLock);
  ForgetConfig(FindProcessFactory());
}

void CImageFactory::ForgetConfig(IComponentFactory* current) {
  // The configuration is a shared instance: handing it back leaves it to its other users. It
  // goes back only to the factory that made it, while that factory still serves the process.
  if (m_configComponent != nullptr && current == m_configFactory) m_configFactory->ReleaseComponent(m_configComponent);
  m_configFactory = nullptr;
  m_configComponent = nullptr;
  m_config = nullptr;
}

std::wstring CImageFactory::ResourceRoot() {
  IComponentFactory* factory = FindProcessFactory();
  const std::uint64_t frees = plat::ModuleFreeCount();
  std::lock_guard<std::mutex> guard(m_configLock);
  // A module dropped since the configuration was made may have taken it along: it is asked
  // for again, as the factory lookup itself does.
  if (m_config != nullptr && (factory != m_configFactory || frees != m_configModuleFrees)) ForgetConfig(factory);
  if (factory == nullptr) return {};
  if (m_config == nullptr) {
    IComponent* component = factory->CreateComponent(kUIConfigId, nullptr);
    auto* config = dynamic_cast<IUIConfig*>(component);
    if (config == nullptr) {
      if (component != nullptr) factory->ReleaseComponent(component);
      return {};
    }
    m_configFactory = factory;
    m_configComponent = component;
    m_config = config;
    m_configModuleFrees = frees;
  }
  wchar_t buffer[MAX_PATH] = {};
  return m_config->GetResRootPath(buffer, MAX_PATH) ? std::wstring(buffer) : std::wstring();
}

std::wstring CImageFactory::ResolveImagePath(const wchar_t* path) {
  if (IsAbsolute(path)) return path;
  std::wstring full = ResourceRoot();
  if (full.empty()) return path;
  if (full.back() != L'/' && full.back() != L'\\') full += L'/';
  full += path;
  return full;
}

IImageObject* CImageFactory::LoadImage(const wchar_t* path) {
  if (path == nullptr || *path == L'\0') return nullptr;
  return CImageStore::Instance().Add(CDecodedImageCache::Instance().Load(ResolveImagePath(path)));
}

IImageObject* CImageFactory::LoadImageById(int id) {
  const std::vector<std::uint8_t> bytes = CImageStore::Instance().Encoded(id);
  if (bytes.empty()) return nullptr;
  return CImageStore::Instance().Add(DecodeImage(bytes.data(), bytes.size()));
}

IImageObject* CImageFactory::CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch,
                                         int flag) {
  if (bits == nullptr || bitsPerPixel != 32 || !IsAcceptedSize(width, height)) return nullptr;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Rows may be padded but never overlap.
  if (pitch < 0 || static_cast<std::size_t>(pitch) < row) return nullptr;
  DecodedImage image;
  image.width = width;
  image.height = height;
  image.hasAlpha = flag == 1;
  DecodedFrame frame;
  frame.bits.resize(row * static_cast<std::size_t>(height));
  const auto* source = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    std::memcpy(frame.bits.data() + row * static_cast<std::size_t>(y),
                source + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), row);
  }
  if (!image.hasAlpha) {
    for (std::size_t i = 3; i < frame.bits.size(); i += 4) frame.bits[i] = 0xFF;
  }
  image.frames.push_back(std::move(frame));
  return CImageStore::Instance().Add(std::move(image));
}

void CImageFactory::ReleaseImage(IImageObject* image) { CImageStore::Instance().Release(image); }

int CImageFactory::AddRefImage(IImageObject* image) { return CImageStore::Instance().AddRef(image); }

}  // namespace Orvic::Host
