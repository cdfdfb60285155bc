// A UI library that does nothing: every operation answers 0, null, FALSE or the scaling
// getters' neutral values (1.0, 1280.0). The base of the library doubles of tests, benchmarks
// and fuzz programs, which override only what their subject uses.
#pragma once

#include <cstdint>

#include "StandInComponent.h"
#include "orvic/IUILib.h"

namespace OrvicTest {

// Gives a subject a complete IUILib without controls, layouts, a scene or services behind it. The
// methods share no state, so a setter never changes what a getter answers. Failure is the usual
// answer, and most out arguments stay unwritten; GetControlRect and GetConfigFileName are the
// exceptions, leaving a zeroed rectangle and an empty string. The scaling getters answer fixed
// nonzero values, so a subject can multiply or divide by them without an override.
class NullUILib : public TStandInComponent<Orvic::IUILib> {
 public:
  // Supplies the component id to the base, so a derived double can be default constructed without
  // naming it.
  NullUILib() : TStandInComponent<Orvic::IUILib>(kUILibId) {}

  using IPellCanvas = Orvic::IPellCanvas;
  using IUILib = Orvic::IUILib;

  BOOL RestoreFromFile(const wchar_t*, int) override { return 0; }
  int RestoreFromXMLNode(int, const wchar_t*, int) override { return 0; }
  int RestoreXMLPath(int, const wchar_t*, int, int) override { return 0; }
  int LoadLayoutFile(const wchar_t*, int) override { return 0; }
  int LoadLayoutNode(int, const wchar_t*, int) override { return 0; }
  void AttachWindow(HWND) override {}
  void clearall() override {}
  int CreateControl(IPropertySet*, const wchar_t*, int) override { return 0; }
  int DestroyControl(int) override { return 0; }
  int DestroyChildrenOfType(int, int) override { return 0; }
  int CountChildrenOfType(int, int) override { return 0; }
  BOOL SetControlProperty(int, IPropertySet*) override { return 0; }
  BOOL DrawControl(int, IPellCanvas*, int, int) override { return 0; }
  // The buffer is left as it was, without a terminator, unlike in GetConfigFileName; the caller
  // has to test the 0 before reading the name.
  BOOL GetControlName(int, wchar_t*, int) override { return 0; }
  BOOL GetControlFullName(int, wchar_t*, int) override { return 0; }
  BOOL SetControlName(int, const wchar_t*) override { return 0; }
  int FindControlByName(const wchar_t*, int) override { return 0; }
  int FindControlByPath(const wchar_t*, int) override { return 0; }
  IControl* GetControl(int) override { return nullptr; }
  IControl* GetRootControl() override { return nullptr; }
  int SetFocusControl(int) override { return 0; }
  int GetFocusControl() override { return 0; }
  BOOL AddHook(int, IControlEventSink*) override { return 0; }
  BOOL RemoveHook(int, IControlEventSink*) override { return 0; }
  void ClearHooks(int) override {}
  void SetDefaultToolTip(int) override {}
  // Nothing is put into the property set, so a subject looking there for a service finds just what
  // it stored itself.
  void QueryService(IPropertySet*, std::uint32_t) override {}
  IUIConfig* GetUIConfig() override { return nullptr; }
  IUIClock* GetControlUIClock(int) override { return nullptr; }
  BOOL SendRootMessage(IPropertySet*) override { return 0; }
  // Neither pointer is written and there is no result to check, so the caller must set both to
  // null beforehand to be able to tell that no scene came back.
  void GetScene(IScene**, IElementHost**) override {}
  void DispatchEvent(int, IPropertySet*) override {}
  void SetLibOption(std::uint32_t, BOOL) override {}
  BOOL GetCustomID(int, int*) override { return 0; }
  int FindControlByCustomID(int) override { return 0; }
  void SetUserData(INT_PTR) override {}
  INT_PTR GetUserData() override { return 0; }
  int ReleaseCapture() override { return 0; }
  void SetHostWindowFromLib(IUILib*) override {}
  void EnableWindowKeys(int, BOOL) override {}
  int FindControlbyDataSource(const wchar_t*, IControl**, int, BOOL) override { return 0; }
  void NotifyListeners(int, INT_PTR) override {}
  int ControlFromPoint(int, int) override { return 0; }
  int FindControlbySetID(int, IControl**, int) override { return 0; }
  int ReLoadXMLNode(int, const wchar_t*, int) override { return 0; }
  int RestoreFromXMLNode2(int, const wchar_t*, int, int) override { return 0; }
  BOOL SetBaseSize(int, int) override { return 0; }
  // The scale is refused and not stored: after SetScale(2.0f), GetScale still answers 1.0.
  BOOL SetScale(float) override { return 0; }
  // Both integers keep the caller's values, and no result tells so; a subject that computes with
  // the base size needs an override that fills them.
  void GetBaseSize(int*, int*) override {}
  float GetHeightRatio() override { return 1.0f; }
  float GetWidthRatio() override { return 1.0f; }
  float GetDiagonal() override { return 1280.0f; }
  float GetScale() override { return 1.0f; }
  void SetCursorScreenPos(float, float) override {}
  // The 0 is the caller's sign that the POINT wasn't filled in.
  BOOL GetCursorScreenPos(POINT*) override { return 0; }
  int SetCursorById(int) override { return 0; }
  // Returns the pointer it was given after zeroing the rectangle, so a caller may read the result
  // at once and sees a control of zero width and height. A null argument is skipped and returned
  // as null.
  RECT* GetControlRect(RECT* out, int, int) override {
    if (out != nullptr) *out = RECT{};
    return out;
  }
  BOOL GetAnchorRoot() override { return 0; }
  BOOL SetStandardCursorFile(int, const wchar_t*) override { return 0; }
  int LoadCurrentLayout(const wchar_t*, int) override { return 0; }
  BOOL UnloadCurrentLayout() override { return 0; }
  void SetLayoutPos(int, int) override {}
  // Like GetBaseSize, leaves both integers untouched, even after SetLayoutPos.
  void GetLayoutPos(int*, int*) override {}
  int GetCurrentLayoutRoot() override { return 0; }
  void SetWindowlessCreation(BOOL) override {}
  int BeginRootUpdate() override { return 0; }
  int EndRootUpdate() override { return 0; }
  BOOL AddControlEventListener(int, std::uint32_t, IControlEventListener*) override { return 0; }
  BOOL RemoveControlEventListener(int, std::uint32_t, IControlEventListener*) override { return 0; }
  void LockCursor() override {}
  void UnlockCursor() override {}
  void Reserved79() override {}
  void Reserved80() override {}
  void Reserved81() override {}
  void Reserved82() override {}
  void Reserved83() override {}
  void Reserved84() override {}
  // The count isn't written either, so a caller that asks for the count first must check the 0
  // before it allocates by that number.
  BOOL GetAnchors(int, AnchorRecord*, int*) override { return 0; }
  BOOL SetAnchors(int, const AnchorRecord*, int) override { return 0; }
  IUIAudio* GetUIAudio() override { return nullptr; }
  BOOL GetLibOption(std::uint32_t) override { return 0; }
  IMessageSink* GetMessageSink() override { return nullptr; }
  int RestoreSavedAnchors() override { return 0; }
  void ReparentControl(int, int, int) override {}
  // Shutdown has nothing to release. GetConfigFileName ends the buffer at its first character, so
  // the caller reads an empty name instead of old contents. The count check comes before the write
  // because a buffer of 0 characters has no room even for the terminator; with a count of 1 the
  // terminator just fits.
  void Shutdown() override {}  void GetConfigFileName(const wchar_t*, wchar_t* buffer, int count) override {
    if (buffer != nullptr && count > 0) buffer[0] = L'\0';
  }
};

}  // namespace OrvicTest
