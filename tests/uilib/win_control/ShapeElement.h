// An image element for the windowed control's tests and benchmarks: made of opaque rectangles
// (element coordinates) of one colour and alpha, which it fills when drawn and answers as its
// region.
#pragma once

#include <vector>

#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "support/RecordingImageElement.h"

namespace OrvicTest {

// A new region holding every rectangle; the caller deletes it.
inline HRGN UnionOfRects(const std::vector<RECT>& rects) {
  HRGN region = plat::CreateRectRgn(0, 0, 0, 0);
  for (const RECT& rect : rects) {
    HRGN piece = plat::CreateRectRgnIndirect(&rect);
    plat::CombineRgn(region, region, piece, plat::RGN_OR);
    plat::DeleteObject(piece);
  }
  return region;
}

class ShapeElement final : public TRecordingImageElementBase {
 public:
  ShapeElement(int width, int height, COLORREF colour, BYTE alpha) : m_colour(colour), m_alpha(alpha) {
    element.width = width;
    element.height = height;
    element.ownerShow = 1;
    element.clip = RECT{0, 0, width, height};
    opaque.push_back(RECT{0, 0, width, height});
  }
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override {
    ++draws;
    if (canvas == nullptr || clip == nullptr) return 0;
    for (RECT part : opaque) {
      plat::OffsetRect(&part, x, y);
      RECT meet{};
      if (plat::IntersectRect(&meet, &part, clip)) canvas->FillRect(&meet, m_colour, m_alpha);
    }
    return 1;
  }
  HRGN CreateRegion() override { return hasRegion ? UnionOfRects(opaque) : nullptr; }
  BOOL LoadFromPropertySet(IPropertySet*) override { return 0; }
  void SetSize(int width, int height) override {
    element.width = width;
    element.height = height;
  }
  IElementImage* GetImage() override { return nullptr; }
  IElementImageHolder* GetInnerImage() override { return nullptr; }

  std::vector<RECT> opaque;
  bool hasRegion = true;
  int draws = 0;

 private:
  COLORREF m_colour;
  BYTE m_alpha;
};

}  // namespace OrvicTest
