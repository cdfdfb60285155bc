// The image engine's decoding. The input is an encoded image (PNG, JPEG, GIF, BMP or TGA,
// recognised by content, as a skin's image files are). A decoded image must hold a whole
// frame of its size for every frame and stay within the module's pixel budget; it is then
// drawn once through the canvas module's image drawer stretched, tiled, inside the ellipse
// and turned, for its first and last frame, so that decoded sizes reach the drawing code.
#include <cstdint>
#include <string>
#include <string_view>

#include "imaging/CImageStore.h"
#include "imaging/DecodedImage.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/ImageFuzzDrawing.h"

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "image_decoder";

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

void CheckDecoded(const Orvic::Host::DecodedImage& image) {
  if (!FuzzCheck(Orvic::Host::IsAcceptedSize(image.width, image.height) && !image.frames.empty(),
                 Fault("a decoded image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                       " with " + std::to_string(image.frames.size()) + " frames")))
    return;
  const std::size_t frameBytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  std::size_t total = 0;
  for (const Orvic::Host::DecodedFrame& frame : image.frames) {
    FuzzCheck(frame.bits.size() == frameBytes, Fault("a frame of " + std::to_string(frame.bits.size()) +
                                                     " bytes in an image of " + std::to_string(frameBytes)));
    total += frame.bits.size();
  }
  FuzzCheck(total <= Orvic::Host::kMaxDecodedBytes, Fault("the frames hold " + std::to_string(total) + " bytes"));
}

}  // namespace

void FuzzImageDecoder(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  std::optional<Orvic::Host::DecodedImage> decoded = Orvic::Host::DecodeImage(data, size);
  if (!decoded) return;
  CheckDecoded(*decoded);
  Orvic::Host::CImageStore& store = Orvic::Host::CImageStore::Instance();
  const int held = store.Count();
  IImageObject* image = store.Add(std::move(decoded));
  if (!FuzzCheck(image != nullptr, Fault("the store refused a decoded image"))) return;
  DrawImageEveryWay(image, kTarget);
  store.Release(image);
  FuzzCheck(store.Count() == held, Fault("an image object outlived its last release"));
}

}  // namespace OrvicTest
