// The scroll-bar image configuration (component 1217): a scroll bar's parts are all cut from
// one shared image file, and this component reads the file that names it and gives the
// rectangle of every state name. Every scroll bar creates its own through the factory.
//
// File form: <ScrollBarImage><ImageFile Name="..."/><Images><Image State="..." left="0"
// top="0" right="0" bottom="0"/>...</Images></ScrollBarImage>, elements in this order.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kScrollBarImageParserId = 1217;

// Characters of the image file name and of a state name, terminator included.
constexpr int kScrollBarImageNameChars = MAX_PATH;

struct IScrollBarImageParser : IComponent {
  static constexpr std::uint32_t kComponentId = kScrollBarImageParserId;

  // 9. Forgets the state rectangles and loads the file: first through the file loader (a
  //    relative path lies below the resource root), else through the XML document's own load
  //    (encrypted form, "z" retry). 0 for a null path or when neither loads (logged).
  virtual BOOL LoadConfigFile(const wchar_t* path) = 0;
  // 10. Reads the loaded file into the image file name and the state rectangles (the first
  //     rectangle of a state name wins). 0 when the file has no top-level ScrollBarImage;
  //     nonzero otherwise, also without an ImageFile (then no rectangles).
  virtual BOOL Parse() = 0;
  // 11. The number of state rectangles.
  virtual int GetStateCount() = 0;
  // 12. Copies the rectangle of a state name (exact, case-sensitive) into rect; 0, rect
  //     untouched, for an unknown or null name or a null rect.
  virtual BOOL GetStateRect(const wchar_t* stateName, RECT* rect) = 0;
  // 13. Copies the image file name with its terminator; 0 when buffer is null or count is
  //     below kScrollBarImageNameChars. The caller owns the buffer.
  virtual BOOL GetImageFile(wchar_t* buffer, int count) = 0;

 protected:
  ~IScrollBarImageParser() = default;
};
