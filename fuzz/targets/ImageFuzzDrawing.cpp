#include "targets/ImageFuzzDrawing.h"

#include <string>
#include <vector>

#include "canvas/GaxCanvasModule.h"
#include "orvic/DrawRecords.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "targets/FuzzSupport.h"

namespace OrvicTest {

namespace {

constexpr int kCanvasSide = 48;
// A stretched or turned drawing prepares every source pixel it spans, so its cost follows the
// image's size, not the canvas's; images above this many pixels are drawn tiled and in the
// ellipse only.
constexpr long long kStretchedDrawPixels = 1 << 20;

ImageDrawParams BaseRecord(int width, int height, int frame) {
  ImageDrawParams record{};
  record.mixEffect = kImageMixPlain;
  record.alpha = 200;
  record.color = kImageNoColor;
  record.srcWidth = width;
  record.srcHeight = height;
  record.frame = frame;
  return record;
}

}  // namespace

void DrawImageEveryWay(IImageObject* image, std::string_view target) {
  IComponent* canvasComponent = Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId);
  IComponent* drawerComponent = Orvic::Host::CreateCanvasModuleComponent(kImageDrawerChannel4Id);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(canvasComponent);
  auto* drawer = dynamic_cast<IImageDrawer*>(drawerComponent);
  if (FuzzCheck(canvas != nullptr && drawer != nullptr, std::string(target) + ": the canvas module made no canvas or drawer")) {
    canvas->SetSize(kCanvasSide, kCanvasSide);
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const int frames = image->GetFrameCount();
    const bool huge = static_cast<long long>(width) * height > kStretchedDrawPixels;
    // The first frame, and the last too when there are several.
    std::vector<int> drawn{0};
    if (frames > 1) drawn.push_back(frames - 1);
    for (int frame : drawn) {
      ImageDrawParams stretch = BaseRecord(width, height, frame);
      stretch.operation = kImageOpStretch;
      stretch.destX = 3;
      stretch.destY = 2;
      stretch.destWidth = 40;
      stretch.destHeight = 33;
      stretch.clipOrInsets = RECT{0, 0, kCanvasSide, kCanvasSide};
      if (!huge) {
        FuzzCheck(drawer->DrawImage(canvas, image, &stretch) != 0, std::string(target) + ": a stretch was refused");
      }
      // Mirrored, with a source part that reaches past the frame (the drawer cuts it).
      ImageDrawParams mirrored = stretch;
      mirrored.destWidth = -40;
      mirrored.srcX = width / 2;
      mirrored.srcWidth = width;
      if (!huge) drawer->DrawImage(canvas, image, &mirrored);
      ImageDrawParams tile = BaseRecord(width, height, frame);
      tile.operation = kImageOpTile;
      tile.destWidth = kCanvasSide;
      tile.destHeight = kCanvasSide;
      tile.tilePhaseX = width > 1 ? width - 1 : 0;
      tile.tilePhaseY = height / 2;
      FuzzCheck(drawer->DrawImage(canvas, image, &tile) != 0, std::string(target) + ": a tile was refused");
      ImageDrawParams circle = tile;
      circle.operation = kImageOpCircle;
      drawer->DrawImage(canvas, image, &circle);
      ImageDrawParams turned = stretch;
      turned.inset1 = 1;
      turned.inset2 = 20;
      turned.inset3 = 16;
      turned.insetFloat = 33.0f;
      if (!huge) drawer->DrawImage(canvas, image, &turned);
    }
  }
  if (drawerComponent != nullptr) drawerComponent->Release(0);
  if (canvasComponent != nullptr) canvasComponent->Release(0);
}

}  // namespace OrvicTest
