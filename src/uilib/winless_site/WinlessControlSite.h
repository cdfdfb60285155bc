// The site of one windowless control: the scene, element host and message sink of its nearest
// windowed ancestor (or of the library) for its core, its elements kept at its window-relative
// rectangle, and the mouse capture on the window that actually hosts it.
#pragma once

#include "orvic/IWinlessControlSite.h"
#include "runtime/component/ComponentBase.h"

struct IControlManager;
struct IUINodeTree;
namespace Orvic {
struct IUILib;
}

namespace Orvic {

class WinlessControlSite final : public TComponentImpl<IWinlessControlSite, kWinlessControlSiteId> {
 public:
  WinlessControlSite() = default;
  ~WinlessControlSite() override = default;
  WinlessControlSite(const WinlessControlSite&) = delete;
  WinlessControlSite& operator=(const WinlessControlSite&) = delete;

  void InheritScene(IControlCore* core, IControl* parent) override;
  BOOL UpdateCoreRect(IControlCore* core) override;
  BOOL OnParentChanged(IControl* parent) override;
  int SetWindowRect(const RECT* rect) override;
  void SetControlId(int id) override { m_controlId = id; }
  void SetCapture() override;
  void Reserved15() override {}
  void ReleaseCapture() override;
  void SetServices(IPropertySet* set) override;
  void InheritMessageSink(IControlCore* core, IControl* parent) override;
  void Reserved19() override {}
  void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) override {
    TComponentImpl::GetConfigFileName(name, buffer, count);
  }

 private:
  // The window of the nearest windowed ancestor, else the library's host window; null when none.
  HWND HostingWindow();
  // Moves one control and its windowless descendants: rect in the parent's frame, inWindow
  // the same rectangle in the window's frame.
  void MoveSubtree(int id, const RECT& rect, const RECT& inWindow, int depth);

  IControlManager* m_pManager = nullptr;
  IUINodeTree* m_pTree = nullptr;
  Orvic::IUILib* m_pLibrary = nullptr;
  int m_controlId = 0;
};

}  // namespace Orvic
