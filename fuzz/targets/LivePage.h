// What the targets that drive live controls share: the product's UI library made as a host
// makes it, its pages restored from layout files of the fuzz folder into windows of the
// headless window system, input queued as a user gives it and taken through the message
// loop, and the virtual clock moved by the entry. Scripts run nothing (the quiet script host);
// the factory routes the other modules' components as the ini file beside the program says.
//
// One LivePage serves one input: it is made fresh and released at the end, and between the
// two the library's live component count must come back to where it began once the page is
// cleared, with no debug break and no message loop that never settles.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvic/IControl.h"
#include "orvic/IUILib.h"
#include "orvic/WinTypes.h"
#include "platform/User.h"
#include "targets/FuzzSupport.h"
#include "targets/LayoutFuzzSetup.h"

namespace OrvicTest {

// A layout file of the live targets: its name in the fuzz folder and its text.
struct LivePageFile {
  const wchar_t* name;
  const char* text;
};

// One object of a page: its type and name as a layout gives them (XML text), its place and size
// in its parent, more <Property/> elements and its child objects.
struct LivePageControl {
  LivePageControl(std::string type_, std::string name_, int x_, int y_, int width_, int height_,
                  std::string properties_ = {}, std::string children_ = {})
      : type(std::move(type_)), name(std::move(name_)), x(x_), y(y_), width(width_), height(height_),
        properties(std::move(properties_)), children(std::move(children_)) {}

  std::string type;
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string properties;
  std::string children;
};
// The absolute path of a 4 x 2 picture in the fuzz folder ("f.bmp", written on first use),
// for the images a page or a text names.
const std::wstring& LivePagePicturePath();
// <Property Name="name" Value="value"/>, both written as given.
std::string LivePageProperty(std::string_view name, std::string_view value);
// Text as an XML attribute value: the reserved characters as references, and what XML cannot
// hold at all (control characters, surrogates, the two non-characters) left out.
std::string XmlAttributeText(const std::wstring& text);
// The object as layout text, in the text module's test face (fixed advances, so that what
// wraps does not depend on the system's fonts) and on a background of its own.
std::string LivePageObject(const LivePageControl& control);
// A layout of one windowed container at the screen's origin, width x height and white,
// holding the objects.
std::string LivePageText(int width, int height, std::span<const LivePageControl> controls);

class LivePage {
 public:
  // Messages one pump may take before the page counts as never settling.
  static constexpr int kPumpCap = 20000;
  // The clock step, in milliseconds, in which Advance moves time.
  static constexpr DWORD kClockStep = 10;

  // Prepares the process once (the layout folder, every file of files written there), turns
  // the clock virtual and makes the library.
  LivePage(std::string_view target, std::span<const LivePageFile> files);
  // Lets go of held buttons and keys, clears the page (checking the live count) and
  // releases the library; the clock turns real again when it was.
  ~LivePage();
  LivePage(const LivePage&) = delete;
  LivePage& operator=(const LivePage&) = delete;

  // Null when the module made no library (a fault has been reported).
  Orvic::IUILib* Lib() const { return m_lib; }
  // Restores a page file; false when the library restored nothing.
  bool Restore(const wchar_t* fileName);
  // Clears the page; the live component count must be back where it was before the first
  // restore.
  void Clear();

  // The id of the control of that name anywhere in the library, 0 when none.
  int Find(const wchar_t* name) const;
  IControl* Control(int id) const { return m_lib != nullptr && id != 0 ? m_lib->GetControl(id) : nullptr; }
  template <class T>
  T* Find(const wchar_t* name) const {
    return dynamic_cast<T*>(Control(Find(name)));
  }

  // Takes and dispatches messages until none is left; a loop that does not settle within
  // kPumpCap messages is a fault.
  int Pump();
  // Moves the clock by ms in kClockStep steps, pumping after each.
  void Advance(DWORD ms);
  // Invalidates every window of the page and lets the clock run until they have presented.
  void Present();

  // Input at screen points, queued as the mouse and the keyboard give it, then pumped.
  void MouseMove(int x, int y);
  void MouseButton(plat::headless::MouseButton button, bool down, int x, int y);
  void Wheel(int delta, int x, int y);
  void Key(UINT virtualKey, bool down);
  void Char(wchar_t character);

  // Converts text for the named property of the control's class and applies it to the
  // control; false when the class knows no such name.
  bool SetPropertyText(int id, const wchar_t* name, const wchar_t* text);

  // The target's name before a fault text.
  std::string Fault(const std::string& what) const { return m_target + ": " + what; }

 private:
  void ReleaseHeldInput();

  std::string m_target;
  Orvic::IUILib* m_lib = nullptr;
  std::unique_ptr<ScopedQuietScriptHost> m_scripts;
  plat::headless::StallHandler m_previousStallHandler;
  bool m_virtualBefore = false;
  std::size_t m_liveAtStart = 0;
  std::size_t m_liveWithLibrary = 0;
  int m_breaksAtStart = 0;
  bool m_buttonHeld[3] = {};
  std::vector<UINT> m_keysHeld;
};

}  // namespace OrvicTest
