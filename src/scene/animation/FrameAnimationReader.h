// Reads a frame animation description (an XML file with the root FrameAnimations) into a frame
// animation element: its frames in document order, each naming an image file relative to the
// description's folder, a rectangle of that image and a display time, and the settings of the
// first Custom element (loop count, stop frame, hiding when stopped, script function names).
// One reader serves every load of the image loader; loads never overlap (UI thread only).
#pragma once

#include <string>

#include "orvic/WinTypes.h"

namespace Orvic {

class CFrameAnimation;

// Names of the description format, compared exactly.
inline constexpr const char* kAnimationRootName = "FrameAnimations";
inline constexpr const char* kAnimationSettingsName = "Custom";
inline constexpr const char* kAnimationFirstSettingName = "Property";
inline constexpr const char* kAnimationSourceAttr = "Source";
inline constexpr const char* kAnimationRectangleAttr = "Rectangle";
inline constexpr const char* kAnimationTimeAttr = "Time";
inline constexpr const char* kAnimationSettingNameAttr = "Name";
inline constexpr const char* kAnimationSettingValueAttr = "Value";
inline constexpr const char* kAnimationLoopSetting = "Loop";
inline constexpr const char* kAnimationStopAtSetting = "StopAt";
inline constexpr const char* kAnimationHideAsStopSetting = "HideAsStop";
inline constexpr const char* kAnimationFrameEventSetting = "FrameEvent";
inline constexpr const char* kAnimationLoopEventSetting = "LoopEvent";
inline constexpr const char* kAnimationHideAsStopOn = "true";

class FrameAnimationReader {
 public:
  // Fills element from the description at path (read through the virtual file system, then the
  // disk). TRUE when the file was read and parsed, whatever it held (a wrong root gives no
  // frames); FALSE, element untouched, for a null element or a missing, empty or malformed file.
  bool Load(const std::wstring& path, CFrameAnimation* element);
  // The 3D flag the frame images are loaded with.
  void Set3DMode(BOOL on) { m_b3DMode = on; }
  BOOL Get3DMode() const { return m_b3DMode; }

 private:
  // The folder of the description last read; its frames' Source names are taken below it.
  std::string m_strDirectory;
  bool m_bHasDirectory = false;
  BOOL m_b3DMode = 0;
};

}  // namespace Orvic
