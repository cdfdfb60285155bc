// CTSplitterCore: the working object of the splitter (1235). On top of the standard core it
// keeps the host (a sibling control found by name once the layout around the splitter is
// restored), the host's and its own rectangle in the parent's coordinates with the copies saved
// at the last press, and the drag range. A left-button drag moves the bar along its axis and
// the host's edge with it: a vertical bar the host's right edge, a horizontal bar its top edge.
#pragma once

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "controls/lists/splitter/SplitterKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ISplitter.h"

namespace Orvic {

class CTSplitterCore final : public TControlImpl<ISplitter, kSplitterCtrlId, StandardControlCore> {
 public:
  CTSplitterCore() = default;

  // ---- ISplitter ----
  void RestoreLayout() override;
  IControl* GetHostControl() override { return Host(); }
  int GetHostControlId() override { return Host() != nullptr ? m_nHostId : 0; }

  // ---- IControl operations the splitter replaces ----
  // The common properties, then HostName, IsHorizon, LowerRange and UpperRange when present;
  // once the control exists the host is looked up again; last the own rectangle is recorded.
  void SetProperty(IPropertySet* set) override;
  // The background element only.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Final release: the library hook goes, then the standard teardown.
  void Uninit() override;

  // Looks the host up by name among the controls under the splitter's parent and takes its
  // rectangle; without a name, or when nothing is found, the splitter has no host.
  void FindHost();

  // ---- State for tests ----
  const wchar_t* GetHostName() const { return m_hostName; }
  BOOL IsHorizontal() const { return m_bHorizon; }
  int GetLowerRange() const { return m_nLower; }
  int GetUpperRange() const { return m_nUpper; }
  RECT GetHostRect() const { return m_hostRect; }
  RECT GetOwnRect() const { return m_ownRect; }
  RECT GetSavedHostRect() const { return m_savedHostRect; }
  RECT GetSavedOwnRect() const { return m_savedOwnRect; }
  BOOL IsWaitingForLayout() const { return m_restoreBinder.IsRegistered(); }

 protected:
  // Creation, cursor, press, drag and release; 1 for WM_SETCURSOR, else 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // The host while it still exists: it is kept by id, so a host released before the splitter
  // is simply gone rather than left dangling.
  IControl* Host();
  void OnPress();
  void OnDrag();
  void OnRelease();
  // ownRect, savedOwnRect and the kept size from the splitter's rectangle now.
  void RecordOwnRect();
  // The host gets hostRect and the splitter ownRect, and the bar is drawn again where it is now.
  void ApplyRects();
  // The screen point in the coordinates of the splitter's parent (the client area of its
  // window for a splitter without a parent).
  POINT ToParent(POINT screen);

  Orvic::RestoreEndBinder m_restoreBinder{this, Orvic::RestoreEndBinder::Roots::OwnLayout, [this] { FindHost(); }};
  int m_nHostId = 0;
  wchar_t m_hostName[kSplitterHostNameSize] = {};
  RECT m_hostRect{};
  RECT m_savedHostRect{};
  RECT m_ownRect{};
  RECT m_savedOwnRect{};
  int m_nOwnWidth = 0;
  int m_nOwnHeight = 0;
  BOOL m_bHorizon = 0;
  int m_nLastX = 0;
  int m_nLastY = 0;
  int m_nLower = 0;
  int m_nUpper = kSplitterDefaultUpper;
};

}  // namespace Orvic
