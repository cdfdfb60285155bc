#include "imaging/CImageFactory.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "imaging/CImageStore.h"
#include "platform/Kernel.h"

namespace OrvicHost {

namespace {

// The whole file, or nothing for a missing file, a directory or a read error.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const wchar_t* path) {
  const std::filesystem::path file(plat::WideToUtf8(path));
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

IImageObject* CImageFactory::LoadImage(const wchar_t* path) {
  if (path == nullptr || *path == L'\0') return nullptr;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return nullptr;
  return CImageStore::Instance().Add(DecodeImage(bytes->data(), bytes->size()));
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

}  // namespace OrvicHost
