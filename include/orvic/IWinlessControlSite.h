// The site of a windowless control (component 300): through it the control's core draws into
// the scene of its nearest windowed ancestor (or the library's), receives that window's message
// sink, keeps its elements at its window-relative rectangle and takes the mouse capture on the
// window that hosts it. The core keeps one site for the life of its control.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IControlCore;
struct IPropertySet;

constexpr std::uint32_t kWinlessControlSiteId = 300;

struct IWinlessControlSite : IComponent {
  static constexpr std::uint32_t kComponentId = kWinlessControlSiteId;

  // 9. Gives the core the parent core's scene and element host (the library's without parent);
  //    nothing for a null core.
  virtual void InheritScene(IControlCore* core, IControl* parent) = 0;
  // 10. Places the core's elements at the control's rectangle in its window's frame; FALSE
  //     without core or control.
  virtual BOOL UpdateCoreRect(IControlCore* core) = 0;
  // 11. Re-inherits scene and sink under the new parent, passes them on to the children and
  //     re-places the elements; FALSE when the control is left without a scene.
  virtual BOOL OnParentChanged(IControl* parent) = 0;
  // 12. Moves the control's subtree to the rectangle (in the parent's frame) between
  //     BeginUpdate and EndUpdate; answers the BeginUpdate value, 0 without control.
  virtual int SetWindowRect(const RECT* rect) = 0;
  // 13. The control this site serves.
  virtual void SetControlId(int id) = 0;
  // 14. Takes the mouse capture on the hosting window unless it holds it already.
  virtual void SetCapture() = 0;
  // 15. Reserved; does nothing.
  virtual void Reserved15() = 0;
  // 16. Releases the mouse capture when a hosting window exists.
  virtual void ReleaseCapture() = 0;
  // 17. Takes the control manager (0x300000), node tree (0x300001) and library (0x300002) from
  //     the set, each when present; the set stays the caller's.
  virtual void SetServices(IPropertySet* set) = 0;
  // 18. Gives the core the parent core's message sink (the library's without parent); nothing
  //     for a null core.
  virtual void InheritMessageSink(IControlCore* core, IControl* parent) = 0;
  // 19. Reserved; does nothing.
  virtual void Reserved19() = 0;
  // 20. Copies the name, or the module's configured configuration-file name for null, into
  //     the buffer of count characters.
  virtual void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) = 0;

 protected:
  ~IWinlessControlSite() = default;
};
