// Dirty-rectangle collectors: where a scene gathers the rectangles that must be repainted, and
// what a canvas answers as its own dirty region (IPellCanvas::GetDirtyRegion). The module
// offers three collector components; canvases of other modules may implement the interface
// their own way, following the contract written here.
//
// A collector component is laid out with the collector part first and its component part
// second, so a collector pointer and the component pointer of the same object differ: convert
// between them through the class (dynamic_cast), never by reinterpreting the pointer.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

// A list that keeps no rectangle inside another (the scene's collector while dirty regions
// are enabled in the configuration).
constexpr std::uint32_t kDirtyRectListId = 211;
// The grid of 100 x 100 pixel cells over 0..1999 (offered to other modules; this module makes
// none itself).
constexpr std::uint32_t kDirtyRectGridId = 836;
// The collector that is never empty and always answers the whole surface (the scene's
// collector while dirty regions are switched off).
constexpr std::uint32_t kDirtyRectWholeSurfaceId = 889;

// The rectangle the whole-surface collector answers.
inline constexpr RECT kWholeSurfaceRect{0, 0, 1600, 1600};

// Rectangles are RECTs with right and bottom exclusive. Answers are BOOL 1 or 0 unless said.
struct IDirtyRectCollector {
  // 1. Reserved; does nothing in every implementation.
  virtual void Reserved1(int value) = 0;
  // 2. Reserved; does nothing in every implementation.
  virtual void Reserved2() = 0;
  // 3. Records the rectangle to be repainted. The list answers 0 for null and for a rectangle it
  //    had no room to keep (what it held stays); the grid and the whole surface answer 1.
  virtual BOOL AddRect(const RECT* rect) = 0;
  // 4. Whether the rectangle still needs recording. The list drops every stored rectangle that
  //    lies inside it and answers 0 when it is stored already or lies inside a stored one; the
  //    grid clears the rectangle's cells and answers 1; the whole surface answers 1.
  virtual BOOL NeedsRect(const RECT* rect) = 0;
  // 5. Forgets every rectangle (the whole surface keeps answering itself); answers 1.
  virtual int Clear() = 0;
  // 6. With a null buffer or n 0 or less, answers how many rectangles a full copy needs;
  //    otherwise writes at most n rectangles into the caller's buffer and answers a count: the
  //    list answers the number written, the grid the number of dirty cells (also when above n),
  //    the whole surface 1. Callers ask with (null, 0), allocate, then copy.
  virtual int GetRects(RECT* buffer, int n) = 0;
  // 7. TRUE when nothing needs repainting; the whole surface is never empty.
  virtual BOOL IsEmpty() = 0;
  // 8. Moves every stored rectangle by (dx, dy); the grid and the whole surface ignore it.
  virtual void Offset(int dx, int dy) = 0;
  // 9. TRUE when no recorded area meets the rectangle (nothing is changed); the whole surface
  //    answers 0.
  virtual BOOL IsDisjoint(const RECT* rect) = 0;

 protected:
  ~IDirtyRectCollector() = default;
};

// A collector as the factory hands it out: the collector part first, the component part second.
struct IDirtyRectCollectorComponent : IDirtyRectCollector, IComponent {
 protected:
  ~IDirtyRectCollectorComponent() = default;
};
