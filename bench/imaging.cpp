// The imaging module's decoders and its per-pixel transparency test: a window-sized PNG, a
// 30-frame GIF composed frame by frame, and is-transparent-at over every pixel of an image.
#include <benchmark/benchmark.h>

#include "ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IImageEngine.h"

namespace {

// Measures decoding and pixel queries through the factory made here, which each timing function
// releases at its end. For decoding, the picture is encoded in memory and registered under an id,
// and the loop then loads it by that id, so encoding stays untimed. The transparency case skips
// the codec and builds its image straight from pixels.
IImageFactory* MakeFactory() {
  return dynamic_cast<IImageFactory*>(Orvic::Host::CreateImagingModuleComponent(331));
}

// Pixels with variety in colour and alpha, so the encoder finds no single colour.
OrvicTest::RgbaPixels Varied(int width, int height) {
  OrvicTest::RgbaPixels p = OrvicTest::FilledPixels(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = p.At(x, y);
      // The casts wrap at 256: x = 100 gives 300, stored as 44.
      px[0] = static_cast<std::uint8_t>(x * 3);
      px[1] = static_cast<std::uint8_t>(y * 5);
      px[2] = static_cast<std::uint8_t>(x ^ y);
      // Clears one pixel in seven along diagonals: (3, 4) is clear, (3, 5) opaque.
      px[3] = static_cast<std::uint8_t>((x + y) % 7 == 0 ? 0 : 255);
    }
  }
  return p;
}

void DecodeRegistered(benchmark::State& state, int id, const std::string& bytes) {
  IImageFactory* factory = MakeFactory();
  Orvic::Host::RegisterImageById(id, bytes.data(), bytes.size());
  for (auto _ : state) {
    IImageObject* image = factory->LoadImageById(id);
    benchmark::DoNotOptimize(image);
    // Releasing inside the loop keeps images from piling up, and its cost is part of the timing.
    factory->ReleaseImage(image);
  }
  Orvic::Host::UnregisterImageById(id);
  factory->Release(1);
  // Counts encoded bytes, not decoded pixels.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_DecodePng_1024x768(benchmark::State& state) {
  DecodeRegistered(state, 1, OrvicTest::EncodePng(Varied(1024, 768), true));
}
BENCHMARK(BM_DecodePng_1024x768)->Unit(benchmark::kMillisecond);

void BM_DecodeGif_30Frames_256x256(benchmark::State& state) {
  std::vector<OrvicTest::GifFrame> frames;
  for (int f = 0; f < 30; ++f) {
    OrvicTest::GifFrame frame;
    frame.indices.resize(256 * 256);
    // A row is 256 wide, so every row is alike and each frame shifts the stripes by 7: at x = 0,
    // frame 1 holds index 7.
    for (std::size_t i = 0; i < frame.indices.size(); ++i) frame.indices[i] = static_cast<std::uint8_t>((i + f * 7) % 256);
    frame.delayHundredths = 4;
    frame.disposal = 1;
    frames.push_back(std::move(frame));
  }
  std::vector<std::uint32_t> palette(256);
  // Gives 256 different colours; entry 2, for instance, is 0x020406.
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010203u;
  DecodeRegistered(state, 2, OrvicTest::EncodeGif(256, 256, palette, frames));
}
BENCHMARK(BM_DecodeGif_30Frames_256x256)->Unit(benchmark::kMillisecond);

void BM_IsTransparentAt_512x512(benchmark::State& state) {
  IImageFactory* factory = MakeFactory();
  const OrvicTest::RgbaPixels pixels = Varied(512, 512);
  IImageObject* image = factory->CreateImage(pixels.rgba.data(), 512, 512, 32, 512 * 4, 1);
  image->SetColorKey(0x00FF00);
  for (auto _ : state) {
    int transparent = 0;
    for (int y = 0; y < 512; ++y) {
      // Summing gives every result a use, so the calls cannot be dropped.
      for (int x = 0; x < 512; ++x) transparent += image->IsTransparentAt(x, y, 0);
    }
    benchmark::DoNotOptimize(transparent);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 512 * 512);
  factory->ReleaseImage(image);
  factory->Release(1);
}
BENCHMARK(BM_IsTransparentAt_512x512)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
