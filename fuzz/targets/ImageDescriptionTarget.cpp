// Image descriptions with frame strips. The input is a description line (UTF-8, up to the
// first line feed), the text a layout gives an image file element after the file name: "?"
// and a source rectangle, or anything else, then the bytes of the image file itself. The
// element loads the file through the image creator and the imaging module as a skin's image
// is loaded, then shows each of its first frames and cuts the picture into strips of 1 to 10
// equal cells, drawing each way it can (natural, tiled, stretched, in the ellipse) on a
// four-channel canvas of the canvas module. The element, its image and every component it
// made must be gone after it is released.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "canvas/GaxCanvasModule.h"
#include "imaging/CImageStore.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IPellCanvas.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "image_description";
constexpr std::wstring_view kFileName = L"strip.img";
constexpr std::size_t kMaxDescriptionBytes = 1100;
constexpr int kCanvasSide = 40;
constexpr int kMaxFramesShown = 4;
constexpr int kStripCells[] = {1, 2, 3, 10};
// A stretched drawing prepares every source pixel it spans, so its cost follows the image's
// size (a GIF of a hundred bytes may declare a screen of 30 million pixels, about a tenth of a
// second per stretch in an optimised build, seconds in an instrumented one). Images above this
// many pixels are drawn tiled and in the ellipse only, once.
constexpr long long kStretchedDrawPixels = 1 << 20;

bool IsHuge(IAnimatedElement* element) {
  IImageObject* image = element->GetImage();
  return image != nullptr && static_cast<long long>(image->GetWidth()) * image->GetHeight() > kStretchedDrawPixels;
}

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

void DrawEveryMode(IAnimatedElement* element, Orvic::IPellCanvas* canvas) {
  static constexpr int kModes[] = {kPictureDrawNatural, kPictureDrawTile, kPictureDrawStretch, kPictureDrawCircle};
  const bool huge = IsHuge(element);
  for (int mode : kModes) {
    if (huge && mode == kPictureDrawStretch) continue;
    element->SetDrawMode(mode, 33, 21);
    const RECT clip{0, 0, kCanvasSide, kCanvasSide};
    element->Draw(canvas, 2, 3, &clip);
    const RECT part{10, 5, 30, 25};
    element->Draw(canvas, -7, -4, &part);
  }
}

void Exercise(IAnimatedElement* element, const std::wstring& description, Orvic::IPellCanvas* canvas) {
  if (element->LoadImage(description.c_str()) == 0) return;
  const int width = element->GetWidth();
  const int height = element->GetHeight();
  FuzzCheck(width >= 0 && height >= 0, Fault("a loaded image has a negative size"));
  DrawEveryMode(element, canvas);
  if (IsHuge(element)) return;
  const int frames = element->GetFrameCount();
  for (int frame = 0; frame < std::min(frames, kMaxFramesShown); ++frame) {
    FuzzCheck(element->SetCurrentFrame(frame) >= 0, Fault("a frame inside the count was refused"));
    element->GetFrameDelay(frame);
    DrawEveryMode(element, canvas);
  }
  element->SetCurrentFrame(frames);
  element->SetCurrentFrame(-1);
  IImageObject* image = element->GetImage();
  if (image == nullptr) return;
  const int imageWidth = image->GetWidth();
  const int imageHeight = image->GetHeight();
  for (int cells : kStripCells) {
    const int cell = imageWidth / cells;
    if (cell <= 0) continue;
    for (int i = 0; i < std::min(cells, 3); ++i) {
      if (element->SetSourceRect(RECT{i * cell, 0, (i + 1) * cell, imageHeight}) == 0) {
        ReportFuzzFailure(Fault("a cell inside the image was refused"));
        return;
      }
      DrawEveryMode(element, canvas);
    }
  }
}

void RunElement(const std::wstring& description, Orvic::IPellCanvas* canvas) {
  IComponent* component = ComponentRegistry::CreateComponent(kImageFileElementId, 0);
  auto* element = dynamic_cast<IAnimatedElement*>(component);
  if (element == nullptr) {
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure(Fault("the module made no image file element"));
    return;
  }
  Exercise(element, description, canvas);
  element->Release(0);
}

}  // namespace

void FuzzImageDescription(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = std::min(input.find('\n'), std::min(size, kMaxDescriptionBytes));
  const std::string_view line = input.substr(0, end);
  const std::size_t imageStart = end < size ? end + 1 : size;
  const std::wstring file = FuzzTempPath(kFileName);
  if (!WriteFuzzFile(file, data + imageStart, size - imageStart)) return;
  const std::wstring description = file + plat::Utf8ToWide(std::string(line));

  IComponent* canvasComponent = Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(canvasComponent);
  if (!FuzzCheck(canvas != nullptr, Fault("the canvas module made no canvas"))) return;
  canvas->SetSize(kCanvasSide, kCanvasSide);
  // The first run makes the creator, the image factories, the drawing selector and the
  // drawers, which stay for the process; it is not measured.
  static bool warmed = false;
  if (!warmed) {
    warmed = true;
    if (IComponent* first = ComponentRegistry::CreateComponent(kImageFileElementId, 0)) {
      if (auto* element = dynamic_cast<IAnimatedElement*>(first)) {
        const std::uint32_t pixels[4] = {0xFF102030u, 0x80FFFFFFu, 0u, 0xFF000000u};
        element->CreateImage(pixels, 2, 2, 32, 8, 1);
        DrawEveryMode(element, canvas);
      }
      first->Release(0);
    }
  }
  const ModuleFootprint before = TakeModuleFootprint();
  const int imagesBefore = Orvic::Host::CImageStore::Instance().Count();
  RunElement(description, canvas);
  FuzzCheck(Orvic::Host::CImageStore::Instance().Count() == imagesBefore, Fault("an image object outlived its element"));
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
  canvasComponent->Release(0);
}

}  // namespace OrvicTest
