/*
 * Owns the image objects that callers hold as raw pointers and, apart from them, copies of encoded
 * images by id. Both ways of adding end in one map entry with the object and a count of 1. AddRef
 * and Release only look the pointer up as a key, so one the store does not know is never
 * dereferenced. One mutex guards both maps.
 */
#include "imaging/CImageStore.h"

#include <new>

namespace Orvic::Host {

CImageStore& CImageStore::Instance() {
  static CImageStore store;
  return store;
}

IImageObject* CImageStore::Add(std::optional<DecodedImage> image) {
  if (!image) return nullptr;
  return Add(std::make_shared<const DecodedImage>(std::move(*image)));
}

IImageObject* CImageStore::Add(std::shared_ptr<const DecodedImage> pixels) {
  if (!pixels) return nullptr;
  std::unique_ptr<CImageObject> object(new (std::nothrow) CImageObject(std::move(pixels)));
  if (!object) return nullptr;
  IImageObject* key = object.get();
  std::lock_guard<std::mutex> guard(m_lock);
  m_images.emplace(key, std::make_pair(std::move(object), 1));
  return key;
}

int CImageStore::AddRef(IImageObject* image) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_images.find(image);
  if (it == m_images.end()) return 0;
  return ++it->second.second;
}

int CImageStore::Release(IImageObject* image) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_images.find(image);
  if (it == m_images.end()) return 0;
  const int left = --it->second.second;
  // The object's destructor runs here with m_lock held, and the lock is not recursive, so it must
  // not call back into the store.
  if (left == 0) m_images.erase(it);
  return left;
}

int CImageStore::Count() {
  std::lock_guard<std::mutex> guard(m_lock);
  return static_cast<int>(m_images.size());
}

void CImageStore::RegisterEncoded(int id, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Null data is kept as an empty vector whatever the size, which Encoded answers just like an
  // unknown id.
  std::vector<std::uint8_t> copy(bytes, bytes + (data == nullptr ? 0 : size));
  std::lock_guard<std::mutex> guard(m_lock);
  m_encoded[id] = std::move(copy);
}

std::vector<std::uint8_t> CImageStore::Encoded(int id) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_encoded.find(id);
  return it == m_encoded.end() ? std::vector<std::uint8_t>() : it->second;
}

void CImageStore::UnregisterEncoded(int id) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_encoded.erase(id);
}

}  // namespace Orvic::Host
