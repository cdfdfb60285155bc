// The UI library (component 186) as the controls and the hosts reach it: control creation
// and lookup, hooks, the library's own scene, the cursor position it recorded and its audio
// configuration.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IControlEventSink;
struct IElementHost;
struct IMessageSink;
struct IPropertySet;
struct IScene;
struct IUIAudio;

constexpr std::uint32_t kUILibId = 186;

namespace Orvic {

struct IUILib : IComponent {
  static constexpr std::uint32_t kComponentId = kUILibId;

  // 9. Creates a control from a property bag under the parent; its id, 0 on failure. The
  //    caller keeps the bag.
  virtual int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) = 0;
  // 10. Applies a bag to a control; 1 when the control exists, else 0.
  virtual int SetControlProperty(int id, IPropertySet* bag) = 0;
  // 11. Copies the control's name, at most count characters.
  virtual void GetControlName(int id, wchar_t* buffer, int count) = 0;
  // 12. The control a backslash-separated path designates below the parent (0: from the root);
  //     0 when nothing matches.
  virtual int FindControlByPath(const wchar_t* path, int parentId) = 0;
  // 13. Opens one update of the root control's element host.
  virtual void BeginRootUpdate() = 0;
  // 14. Closes the update opened by BeginRootUpdate.
  virtual void EndRootUpdate() = 0;
  // 15. Empties the library: root destroyed, controls removed, node tree and scene emptied.
  virtual void clearall() = 0;
  // 16. The control of that id, or null; the library owns it.
  virtual IControl* GetControl(int id) = 0;
  // 17. Registers a hook for one control's events, or with id -1 for the library's; FALSE when
  //     it was not registered. The caller keeps the hook.
  virtual BOOL AddHook(int id, IControlEventSink* hook) = 0;
  // 18. Removes a hook registered with AddHook; FALSE when it was not there.
  virtual BOOL RemoveHook(int id, IControlEventSink* hook) = 0;
  // 19. Writes the scene and element host of the library's own window (null when none).
  virtual void GetLibrarySceneAndHost(IScene** scene, IElementHost** host) = 0;
  // 20. Writes the last mouse position the library recorded, in screen coordinates.
  virtual void GetCursorPosition(POINT* out) = 0;
  // 21. The library's audio configuration, or null; owned by the library.
  virtual IUIAudio* GetAudioConfig() = 0;
  // 22. Destroys a control and its subtree; non-zero on success, 0 for id 0 or an unknown id
  //     (also from a library that cannot destroy single controls).
  virtual int DestroyControl(int /*id*/) { return 0; }
  // 23. The root's height over its design height (1.0 from a library without anchor layout).
  virtual float GetHeightRatio() { return 1.0f; }
  // 24. The library's scale factor (1.0 from a library without anchor layout).
  virtual float GetScale() { return 1.0f; }
  // 25. The message sink of the library's host window, or null (also from a library without
  //     one); owned by the library.
  virtual IMessageSink* GetMessageSink() { return nullptr; }

 protected:
  ~IUILib() = default;
};

}  // namespace Orvic
