// The images of the module and their reference counts, shared by both image factories so
// that an image goes back through either of them; and the encoded images registered by id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "imaging/CImageObject.h"

namespace Orvic::Host {

class CImageStore {
 public:
  // The one store of the module.
  static CImageStore& Instance();

  // Holds a new image with one reference; answers it, or null for nothing.
  IImageObject* Add(std::optional<DecodedImage> image);
  // The same over pixels other images may share.
  IImageObject* Add(std::shared_ptr<const DecodedImage> pixels);
  // One more reference; the new count, 0 for an image the store does not hold.
  int AddRef(IImageObject* image);
  // One reference less; the last frees the image. Answers the count left, 0 for an image
  // the store does not hold.
  int Release(IImageObject* image);
  // Number of images held.
  int Count();

  // Keeps a copy of the encoded image for LoadImageById; replaces an earlier one of the id.
  void RegisterEncoded(int id, const void* data, std::size_t size);
  // A copy of the encoded image of the id; empty when none.
  std::vector<std::uint8_t> Encoded(int id);
  // Forgets the encoded image of the id.
  void UnregisterEncoded(int id);

 private:
  std::mutex m_lock;
  std::map<IImageObject*, std::pair<std::unique_ptr<CImageObject>, int>> m_images;
  std::map<int, std::vector<std::uint8_t>> m_encoded;
};

}  // namespace Orvic::Host
