// The UI configuration (component 771, a singleton): the resource roots and configuration
// files that the readers use, the rendering choices, the drag settings, the default font and
// the smaller switches read from "uiconfig.xml". Objects that cache resources listen for path
// changes through the configuration's IListenerRegistry (reached with dynamic_cast).
//
// Text results go into the caller's buffer (count = its size in characters, terminator
// included); a text that does not fit is not written and the getter answers 0.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kUIConfigId = 771;

// The numbers by which readers name a configured folder or file. Any other number stands for
// an empty root.
enum UIConfigPathId : int {
  kResRootPathId = 1,        // "ResRootPath": resource root folder
  kLayoutRootPathId = 2,     // "LayoutRootPath": layout folder
  kStyleRootPathId = 3,      // "StyleRootPath": style folder
  kLibRootPathId = 4,        // "LibRootPath": library folder
  kScriptRootPathId = 5,     // "ScriptRootPath": script folder
  kCursorConfigFileId = 6,   // "CursorConfigFile": cursor configuration file
  kCustomEventFileId = 7,    // "CustomEventFile": custom-event file
  kName2IDFileId = 8,        // "Name2IDFileRootPath": name-to-id file
  kRichEditMacroFileId = 9,  // "RichEditMacroFile": rich-edit macro file
  kLocalizationFileId = 10,  // "LocalizationFile": localization file
  kResReDirPathId = 11,      // "ResReDirPath": localized resource folder
  kAudioConfigFileId = 12,   // "AudioConfigFile": UI audio configuration file
};
constexpr int kFirstUIConfigPathId = kResRootPathId;
constexpr int kLastUIConfigPathId = kAudioConfigFileId;

// The drag settings that the control manager's drag handling reads.
struct UIDragConfig {
  std::int32_t size = sizeof(UIDragConfig);  // the record's own size in bytes
  std::int32_t dragMode = 0;                 // "DragMode"
  std::int32_t startMode = 2;                // "StartMode"
  std::int32_t delayTime = 300;              // "DelayTime", milliseconds
  std::int32_t pixelNumber = 5;              // "PixelNumber"
  std::int32_t dragObjPos = 0;               // "DragObjPos"
};

// The virtual-file-system settings, handed out whole. The file loader does not consult them:
// it always tries the virtual file system first.
struct UIVfsConfig {
  std::uint32_t size = sizeof(UIVfsConfig);  // the record's own size in bytes
  std::int32_t useVfs = 0;                   // "vfs" "use" is "1"
  std::int32_t resRootUsesVfs = 0;           // "ResRootPath" "usevfs" is "1"
  std::int32_t scriptRootUsesVfs = 0;        // "ScriptRootPath" "usevfs" is "1"
  wchar_t file[MAX_PATH] = {};               // "vfs" "file", made absolute
};

// Told when one of four configured paths changes; called inside the setter, on its thread.
struct IUIConfigListener : ICallbackBase {
  // 2. The resource root changed.
  virtual void OnResRootPathChanged() = 0;
  // 3. The style root changed.
  virtual void OnStyleRootPathChanged() = 0;
  // 4. The library folder changed.
  virtual void OnLibPathChanged() = 0;
  // 5. The localization file was set (also to the same value).
  virtual void OnLocalizationFileChanged() = 0;

 protected:
  ~IUIConfigListener() = default;
};

struct IUIConfig : IComponent {
  static constexpr std::uint32_t kComponentId = kUIConfigId;

  // --- path setters: null does nothing; a text of 260 characters or more, or one whose
  //     resolved path would not fit, is refused with a logged line and the slot kept --------
  // 9. Resource root (folder under the host folder when relative); listeners hear a change.
  virtual void SetResRootPath(const wchar_t* path) = 0;
  // 10. Style root (folder); listeners hear a change.
  virtual void SetStyleRootPath(const wchar_t* path) = 0;
  // 11. Layout root (folder).
  virtual void SetLayoutRootPath(const wchar_t* path) = 0;
  // 12. Script root (folder).
  virtual void SetScriptRootPath(const wchar_t* path) = 0;
  // 13. Name-to-id file (file under the host folder when relative; empty changes nothing).
  virtual void SetName2IDFilePath(const wchar_t* path) = 0;
  // 14. Library folder; listeners hear a change.
  virtual void SetLibPath(const wchar_t* path) = 0;
  // 15. Cursor configuration file (empty stores the host folder).
  virtual void SetCursorConfigFilePath(const wchar_t* path) = 0;

  // --- path getters: 1 when the resolved path fits the buffer, else 0 --------------------
  // 16. Resource root folder.
  virtual BOOL GetResRootPath(wchar_t* buffer, int count) = 0;
  // 17. Style root folder.
  virtual BOOL GetStyleRootPath(wchar_t* buffer, int count) = 0;
  // 18. Layout root folder.
  virtual BOOL GetLayoutRootPath(wchar_t* buffer, int count) = 0;
  // 19. Script root folder.
  virtual BOOL GetScriptRootPath(wchar_t* buffer, int count) = 0;
  // 20. Name-to-id file.
  virtual BOOL GetName2IDFilePath(wchar_t* buffer, int count) = 0;
  // 21. Library folder.
  virtual BOOL GetLibPath(wchar_t* buffer, int count) = 0;
  // 22. Cursor configuration file.
  virtual BOOL GetCursorConfigFile(wchar_t* buffer, int count) = 0;
  // 23. Custom-event file.
  virtual BOOL GetCustomEventFilePath(wchar_t* buffer, int count) = 0;

  // --- rendering choices: setters store without a range test and answer the value ---------
  // 24. Update UI mode.
  virtual int SetUpdateUIMode(int mode) = 0;
  // 25. Update UI mode (0 by default).
  virtual int GetUpdateUIMode() = 0;
  // 26. Component id of the 4-channel canvas.
  virtual int SetChannel4CanvasID(int id) = 0;
  // 27. Component id of the 4-channel canvas (2 by default).
  virtual int GetChannel4CanvasID() = 0;
  // 28. Component id of the normal canvas.
  virtual int SetNormalCanvasID(int id) = 0;
  // 29. Component id of the normal canvas (1 by default).
  virtual int GetNormalCanvasID() = 0;
  // 30. Image engine.
  virtual int SetImgEngine(int engine) = 0;
  // 31. Image engine (0 by default).
  virtual int GetImgEngine() = 0;
  // 32. 3-D image engine.
  virtual int SetImg3DEngine(int engine) = 0;
  // 33. 3-D image engine (2 by default).
  virtual int GetImg3DEngine() = 0;
  // 34. Font engine.
  virtual int SetFontEngine(int engine) = 0;
  // 35. Font engine (0 by default).
  virtual int GetFontEngine() = 0;
  // 36. 3-D font engine.
  virtual int SetFont3DEngine(int engine) = 0;
  // 37. 3-D font engine (2 by default).
  virtual int GetFont3DEngine() = 0;
  // 38. Dirty-region collection switch.
  virtual int SetDirtyRegion(int enabled) = 0;
  // 39. Dirty-region collection switch (1 by default).
  virtual int GetDirtyRegion() = 0;

  // 40. Names another configuration file (relative: under the host folder) and reads it on
  //     top of the current settings; a refused name keeps the old one but the file is still
  //     read again. Null does nothing.
  virtual void SetUIConfigFile(const wchar_t* path) = 0;

  // 41. Copies the drag settings into out; answers out (null for null).
  virtual UIDragConfig* GetDragConfig(UIDragConfig* out) = 0;
  // 42. Copies the default font into out; null is ignored.
  virtual void GetDefaultFont(LOGFONTW* out) = 0;
  // 43. Copies the virtual-file-system settings into out; null is ignored.
  virtual void GetVfsConfig(UIVfsConfig* out) = 0;

  // 44. The text written for a path id in the file (or its default); any other id copies
  //     empty text. 1 when it fits, else 0.
  virtual BOOL GetRawPath(int pathId, wchar_t* buffer, int count) = 0;
  // 45. The resolved folder or file of a path id; any other id copies empty text. 1 when it
  //     fits, else 0.
  virtual BOOL GetPath(int pathId, wchar_t* buffer, int count) = 0;

  // 46. Copies the item delimiter (at most 4 characters) when it fits with its terminator:
  //     answers 0 then, non-zero (buffer unchanged) otherwise.
  virtual int GetDelimiter(wchar_t* buffer, int count) = 0;
  // 47. The FreeType path followed directly by the file mapped to the font name; 0 for a
  //     null buffer or name, an unknown font or a result that does not fit.
  virtual BOOL GetFT2FontFile(wchar_t* buffer, int count, const wchar_t* fontName) = 0;

  // 48. Rich-edit macro file; 1 when it fits, else 0.
  virtual BOOL GetRichEditMacroFilePath(wchar_t* buffer, int count) = 0;
  // 49. The input-method UI flag (0 by default).
  virtual int GetIMEUIDoIt() = 0;
  // 50. 1 when keyboard shortcuts (Tab, Enter) are switched off (1 by default).
  virtual int GetShortcutDisabled() = 0;

  // 51. Localization file (empty stores the host folder); listeners always hear it.
  virtual void SetLocalizationFilePath(const wchar_t* path) = 0;
  // 52. Localization file; 1 when it fits, else 0.
  virtual BOOL GetLocalizationFilePath(wchar_t* buffer, int count) = 0;
  // 53. Localized resource folder (empty stores the host folder).
  virtual void SetResDirPath(const wchar_t* path) = 0;
  // 54. Localized resource folder; 1 when it fits, else 0.
  virtual BOOL GetResDirPath(wchar_t* buffer, int count) = 0;
  // 55. Whether layouts are first tried in their binary form; answers the value.
  virtual int SetReadBinaryLayoutFile(int enabled) = 0;
  // 56. Whether layouts are first tried in their binary form (1 by default).
  virtual int GetReadBinaryLayoutFile() = 0;

 protected:
  ~IUIConfig() = default;
};
