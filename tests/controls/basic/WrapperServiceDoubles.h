// Recording doubles of the two window services a forwarding wrapper holds (the windowless site,
// component 300, and the window, component 299) and a core that records what the wrapper hands
// it. All of them write into one journal, so a test sees the order in which the wrapper reached
// its core and its service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IPropertySet.h"
#include "orvic/IWinControl.h"
#include "orvic/IWinlessControlSite.h"
#include "support/CallJournal.h"
#include "support/StandInComponent.h"

namespace OrvicTest {

// Turns the calls a wrapper makes into lines of text in a CallJournal, so a test can compare their
// order as strings. The two service doubles hold the journal as a member the test sets;
// JournalCore, which the wrapper makes itself, reaches its journal and its scripted answers
// through the shared CoreScript(). RectText gives rectangles one form throughout,
// "left,top,right,bottom" or "null", so a missing rectangle reads differently from an empty one.
// Methods with an empty body and plain queries leave no line, so the journal cannot show whether
// they were called.
inline std::string RectText(const RECT* rect) {
  if (rect == nullptr) return "null";
  return std::to_string(rect->left) + "," + std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
         std::to_string(rect->bottom);
}

// The "site." prefix keeps its lines apart from those of the window and the core where names
// coincide, as in "site.SetCapture" and "window.SetCapture". Methods with a result answer 1, so
// this double cannot play a site that refuses.
class RecordingWinlessSite final : public TStandInComponentFor<IWinlessControlSite, kWinlessControlSiteId> {
 public:
  void InheritScene(IControlCore*, IControl* parent) override { Note(journal, "site.InheritScene(" + Parent(parent) + ")"); }
  BOOL UpdateCoreRect(IControlCore*) override {
    Note(journal, "site.UpdateCoreRect");
    return 1;
  }
  BOOL OnParentChanged(IControl* parent) override {
    Note(journal, "site.OnParentChanged(" + Parent(parent) + ")");
    return 1;
  }
  int SetWindowRect(const RECT* rect) override {
    Note(journal, "site.SetWindowRect(" + RectText(rect) + ")");
    return 1;
  }
  void SetControlId(int id) override { Note(journal, "site.SetControlId(" + std::to_string(id) + ")"); }
  void SetCapture() override { Note(journal, "site.SetCapture"); }
  void Reserved15() override {}
  void ReleaseCapture() override { Note(journal, "site.ReleaseCapture"); }
  void SetServices(IPropertySet*) override { Note(journal, "site.SetServices"); }
  void InheritMessageSink(IControlCore*, IControl* parent) override {
    Note(journal, "site.InheritMessageSink(" + Parent(parent) + ")");
  }
  void Reserved19() override {}
  void GetConfigFileName(const wchar_t*, wchar_t*, int) override {}

  CallJournal* journal = nullptr;

 private:
  // A pointer has no stable text, so the line only says whether a parent was passed, not which
  // one.
  static std::string Parent(IControl* parent) { return parent != nullptr ? "parent" : "null"; }
};

class RecordingWinControl final : public TStandInComponentFor<IWinControl, kWinControlId> {
 public:
  void SetProperty(IPropertySet*) override { Note(journal, "window.SetProperty"); }
  // The line is written before the scripted answer is given, so a refused creation (createResult
  // 0) still shows in the journal. The styles print in decimal: WS_CHILD, 0x40000000, reads
  // 1073741824.
  BOOL CreateHostWindow(DWORD style, DWORD exStyle, IControl*) override {
    Note(journal, "window.CreateHostWindow(" + std::to_string(style) + "," + std::to_string(exStyle) + ")");
    return createResult;
  }
  void SetParentWindow(IControl* parent) override {
    Note(journal, std::string("window.SetParentWindow(") + (parent != nullptr ? "parent" : "null") + ")");
  }
  // Both rectangles go into one line, for example "window.SetWindowRect(null->0,0,10,10)" when
  // there is no old one, so a test can check the pair and its direction.
  void SetWindowRect(const RECT* oldRect, const RECT* newRect) override {
    Note(journal, "window.SetWindowRect(" + RectText(oldRect) + "->" + RectText(newRect) + ")");
  }
  void ShowWindow(int command) override { Note(journal, "window.ShowWindow(" + std::to_string(command) + ")"); }
  BOOL EnableWindow(BOOL enable) override {
    Note(journal, "window.EnableWindow(" + std::to_string(enable) + ")");
    return 1;
  }
  void InvalidateRect(const RECT* rect, BOOL erase) override {
    Note(journal, "window.InvalidateRect(" + RectText(rect) + "," + std::to_string(erase) + ")");
  }
  // This and the other handle, scene, host and sink queries answer null without a journal line;
  // code that needs a real window cannot run on this double.
  HWND GetHwnd() override { return nullptr; }
  IScene* GetScene() override { return nullptr; }
  IElementHost* GetElementHost() override { return nullptr; }
  void SetControlId(int id) override { Note(journal, "window.SetControlId(" + std::to_string(id) + ")"); }
  void SetFocus() override { Note(journal, "window.SetFocus"); }
  void KillFocus() override {}
  void SetCapture() override { Note(journal, "window.SetCapture"); }
  void ReleaseCapture() override { Note(journal, "window.ReleaseCapture"); }
  void BringWindowToTop() override { Note(journal, "window.BringWindowToTop"); }
  void ResetRegion() override { Note(journal, "window.ResetRegion"); }
  void EnableKeys(BOOL) override {}
  void PostMessageBag(IPropertySet*) override {}
  IMessageSink* GetMessageSink() override { return nullptr; }
  void Destroy() override {}
  void GetConfigFileName(const wchar_t*, wchar_t*, int) override {}
  HWND CreateWindowRaw(DWORD, DWORD, const wchar_t*, HWND, HMENU, const RECT*) override { return nullptr; }
  void DestroyWindowRaw() override {}
  BOOL OnMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return 0; }

  CallJournal* journal = nullptr;
  BOOL createResult = 1;
};

// What every JournalCore reads: the journal and the answers the test scripts. The wrapper makes
// its core itself, so the script is shared.
struct JournalCoreScript {
  CallJournal* journal = nullptr;
  BOOL createResult = 1;
  BOOL visible = 0;
  BOOL capture = 0;
  int controlId = 7;
  // The key the core takes out of every set it is given.
  std::uint32_t consumedKey = 0x7E0001;
  // Runs inside the core's SetProperty (a handler the property set triggers).
  std::function<void()> onSetProperty;
  // What the node tree keeps of a requested rectangle; unset: the rectangle as requested.
  std::optional<RECT> stored;
};
inline JournalCoreScript& CoreScript() {
  // A local static of an inline function is one object for the whole program. Its values outlast a
  // test, so a test that changes the script has to put it back, or the next one starts with old
  // answers.
  static JournalCoreScript script;
  return script;
}

inline constexpr std::uint32_t kJournalCoreId = 0x7E00C700;

class JournalCore final : public Orvic::TControlImpl<IControl, kJournalCoreId, Orvic::StandardControlCore> {
 public:
  // The line is written through the script's journal pointer during destruction, so that journal
  // has to outlive the core.
  ~JournalCore() override { Note(CoreScript().journal, "core.deleted"); }

  BOOL Create(const wchar_t*, IControl*) override {
    Note(CoreScript().journal, "core.Create");
    // The id is assigned only on success: with createResult 0 the core keeps the id it had, and
    // with the default script it takes 7.
    if (CoreScript().createResult != 0) AssignControlId(CoreScript().controlId);
    return CoreScript().createResult;
  }
  void SetParent(IControl* parent) override {
    Note(CoreScript().journal, std::string("core.SetParent(") + (parent != nullptr ? "parent" : "null") + ")");
  }
  void SetProperty(IPropertySet* set) override {
    Note(CoreScript().journal, "core.SetProperty");
    // Reading the key with GetInt is how the core consumes it. This happens before onSetProperty
    // runs, so the handler already meets a set the core has been through; it runs for a null set
    // too.
    if (set != nullptr) set->GetInt(CoreScript().consumedKey, 1);
    if (CoreScript().onSetProperty) CoreScript().onSetProperty();
  }
  RECT* GetRect(RECT* out, BOOL) override {
    // Hands back the last stored rectangle whatever the flag says, and leaves no line. A null out
    // comes back as null.
    if (out != nullptr) *out = rect;
    return out;
  }
  void SetRect(const RECT* value) override {
    Note(CoreScript().journal, "core.SetRect(" + RectText(value) + ")");
    // The journal has the rectangle as requested, while GetRect gives what was kept. With stored
    // set to 0,0,5,5, a request for 1,2,30,40 is journaled as such but read back as 0,0,5,5. Null
    // is journaled and changes nothing.
    if (value != nullptr) rect = CoreScript().stored.value_or(*value);
  }
  BOOL IsVisible() override { return CoreScript().visible; }
  void Enable(BOOL enable) override { Note(CoreScript().journal, "core.Enable(" + std::to_string(enable) + ")"); }
  void Invalidate(int) override { Note(CoreScript().journal, "core.Invalidate"); }
  void SetToolTipText(const wchar_t*) override { Note(CoreScript().journal, "core.SetToolTipText"); }
  void SetFocus() override { Note(CoreScript().journal, "core.SetFocus"); }
  void SetCapture() override { Note(CoreScript().journal, "core.SetCapture"); }
  void ReleaseCapture() override { Note(CoreScript().journal, "core.ReleaseCapture"); }
  BOOL HasCapture() override { return CoreScript().capture; }
  int BeginUpdate() override {
    Note(CoreScript().journal, "core.BeginUpdate");
    return 1;
  }
  void EndUpdate() override { Note(CoreScript().journal, "core.EndUpdate"); }
  void BringToTop() override { Note(CoreScript().journal, "core.BringToTop"); }
  IElementHost* SetScene(IScene* scene, IElementHost* host) override {
    Note(CoreScript().journal, "core.SetScene");
    // The standard core still does the work and supplies the result; the journal line comes first,
    // so lines caused by the forwarded call follow it.
    return Orvic::StandardControlCore::SetScene(scene, host);
  }
  void SetMessageSink(IMessageSink* sink) override {
    Note(CoreScript().journal, "core.SetMessageSink");
    Orvic::StandardControlCore::SetMessageSink(sink);
  }
  void Uninit() override {
    Note(CoreScript().journal, "core.Uninit");
    // The line comes before the base teardown, so whatever that teardown journals stands after
    // "core.Uninit".
    TControlImpl::Uninit();
  }
  // The wrapper handed to Init as the owner, and the window object and context beside it.
  IControl* InitOwner() const { return Owner(); }

  RECT rect{0, 0, 10, 10};
};

}  // namespace OrvicTest
