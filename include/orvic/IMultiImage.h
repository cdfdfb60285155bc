// The multi-image selector (component 1050, interface IMultiImage): a grid of equally sized
// cells, counted from 0 row by row, each showing at most one image that carries an integer of
// its own (its data), with grid lines between the cells, an optional border and a frame on the
// cell under the mouse. Moving onto a cell asks the script bound to "OnMISelectChange" for a
// tooltip text; a left-button press reports the cell ("OnMISelectImage"); leaving the control
// is told to the hooks and listeners only.
//
// An image text is what an image element shows from one source: a file name, optionally with
// a source rectangle after "?" ("strip.png?0,0,32,32").
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kMultiImageCtrlId = 1050;

// Events: key 4 holds the event id, then the cell index (int) and, only for a cell with an
// image, its data (int). A hook of the select-change event may put a tooltip text (string)
// into the set, shown when the script gives none.
constexpr std::uint32_t kEventMISelectImage = 0x4300100;   // "OnMISelectImage", handler 41, "oiii"
constexpr std::uint32_t kEventMISelectChange = 0x4300101;  // "OnMISelectChange", handler 42, "oiii>s"
constexpr std::uint32_t kEventMILeave = 0x4300102;         // hooks and listeners only
constexpr std::uint32_t kEventKeyMICellIndex = 0x4300103;
constexpr std::uint32_t kEventKeyMICellData = 0x4300104;
constexpr std::uint32_t kEventKeyMITipText = 0x4300105;

constexpr int kHandlerMISelectImage = 41;
constexpr int kHandlerMISelectChange = 42;

struct IMultiImage : IControl {
  static constexpr std::uint32_t kComponentId = kMultiImageCtrlId;

  // 65. Shows the image text in the cell with that data, replacing the cell's image (index -1:
  //     as AppendImage); 1, or 0 (nothing changed) for an index outside 0 .. cells - 1, a null
  //     text or when no image element can be made.
  virtual int SetImage(int index, const wchar_t* image, int data) = 0;
  // 66. SetImage at the index that equals the current number of images; 0 when that cell does
  //     not exist.
  virtual int AppendImage(const wchar_t* image, int data) = 0;
  // 67. Takes the cell's image away. Always 0.
  virtual int RemoveImage(int index) = 0;
  // 68. Replaces the data of the cell's image; 0 when the cell has no image, else 1.
  virtual int SetImageData(int index, int data) = 0;
  // 69. The data of the cell's image, 0 when it has none.
  virtual int GetImageData(int index) = 0;
  // 70. The lowest cell whose image carries the data, -1 when none does.
  virtual int FindImageByData(int data) = 0;
  // 71. Takes every image away.
  virtual void RemoveAllImages() = 0;
};
