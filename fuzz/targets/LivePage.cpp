#include "targets/LivePage.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "orvic/IControl.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/FactoryClient.h"

using namespace Orvic;

// The controls' default font opens a system face, and the system's fontconfig loses a block
// while it parses its configuration files; the leak is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace OrvicTest {

namespace {

// Where the clock stood when the last input ended: the next one goes on from there, so that
// no timer of a process-wide service sees time run backwards.
DWORD g_clock = 0;
// Virtual milliseconds a modal loop may wait for input that never comes before it ends.
constexpr DWORD kStallCap = 2000;
// Far from every page: the pointer leaves the controls there at the end of an input.
constexpr int kOutsideX = 1900;
constexpr int kOutsideY = 1060;
// Time between two inputs, longer than a double click.
constexpr DWORD kGapBetweenInputs = 1000;

constexpr UINT kButtonKeys[3] = {plat::VK_LBUTTON, plat::VK_RBUTTON, plat::VK_MBUTTON};

// Live components of the module that are not its process-wide singletons: a singleton made
// on first use stays for the process and is not a leak of the input that first needed it.
std::size_t LiveNonSingletons() {
  std::size_t singletons = 0;
  TOrvicPtr<ISingletonRegistry> registry;
  if (registry) {
    std::vector<std::uint32_t> ids(Orvic::kMaxComponentCreators);
    const std::uint32_t count = ComponentRegistry::ListComponentIds(ids.data(), static_cast<int>(ids.size()));
    ids.resize(std::min<std::size_t>(count, ids.size()));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (std::uint32_t id : ids) {
      IComponent* singleton = registry->FindSingleton(id);
      ComponentRegistry::LiveComponentRecord record{};
      if (singleton != nullptr && ComponentRegistry::FindLiveRecord(singleton, &record) != 0) ++singletons;
    }
  }
  const std::size_t live = ComponentRegistry::GetLiveCount();
  return live >= singletons ? live - singletons : 0;
}

void WriteFiles(std::span<const LivePageFile> files) {
  static std::mutex lock;
  static std::set<std::wstring> written;
  std::lock_guard guard(lock);
  for (const LivePageFile& file : files) {
    if (written.insert(file.name).second) WriteLayoutFile(file.name, file.text);
  }
}

// A tiny bottom-up 32-bit BMP of 4 x 2 pixels.
std::string PictureBytes() {
  const auto le = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  std::string bmp = "BM";
  le(bmp, 14 + 40 + 32, 4);
  le(bmp, 0, 4);
  le(bmp, 14 + 40, 4);
  le(bmp, 40, 4);
  le(bmp, 4, 4);
  le(bmp, 2, 4);
  le(bmp, 1, 2);
  le(bmp, 32, 2);
  le(bmp, 0, 4);
  le(bmp, 32, 4);
  for (int i = 0; i < 4; ++i) le(bmp, 0, 4);
  for (int i = 0; i < 8; ++i) le(bmp, 0xFF204080u + static_cast<std::uint32_t>(i) * 0x101010u, 4);
  return bmp;
}

}  // namespace

const std::wstring& LivePagePicturePath() {
  static const std::wstring path = [] {
    const std::wstring name = L"f.bmp";
    const std::wstring folder = PrepareLayoutFolder();
    WriteLayoutFile(name, PictureBytes());
    return folder + name;
  }();
  return path;
}

std::string LivePageProperty(std::string_view name, std::string_view value) {
  return "<Property Name=\"" + std::string(name) + "\" Value=\"" + std::string(value) + "\"/>";
}

std::string XmlAttributeText(const std::wstring& text) {
  std::wstring kept;
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0xD800) ||
                         (code >= 0xE000 && code < 0xFFFE) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) continue;
    switch (c) {
      case L'&': kept += L"&amp;"; break;
      case L'<': kept += L"&lt;"; break;
      case L'>': kept += L"&gt;"; break;
      case L'"': kept += L"&quot;"; break;
      case L'\'': kept += L"&apos;"; break;
      default: kept += c;
    }
  }
  return plat::WideToUtf8(kept);
}

std::string LivePageObject(const LivePageControl& control) {
  std::string text = "<UIObject Type=\"" + control.type + "\" Name=\"" + control.name + "\"><Properties>" +
                     LivePageProperty("XOffset", std::to_string(control.x)) +
                     LivePageProperty("YOffset", std::to_string(control.y)) +
                     LivePageProperty("Width", std::to_string(control.width)) +
                     LivePageProperty("Height", std::to_string(control.height)) +
                     LivePageProperty("LogFont", "-13;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed") +
                     // A control takes the pointer where it draws something: a background makes
                     // the whole control answer, not only its text's pixels.
                     LivePageProperty("Background", "COLOR:RGB:248,248,240;") + control.properties +
                     "</Properties>";
  if (!control.children.empty()) text += "<Children>" + control.children + "</Children>";
  return text + "</UIObject>";
}

std::string LivePageText(int width, int height, std::span<const LivePageControl> controls) {
  std::string text = "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"LivePage\"><Properties>" +
                     LivePageProperty("CreateType", "win") + LivePageProperty("XOffset", "0") +
                     LivePageProperty("YOffset", "0") + LivePageProperty("Width", std::to_string(width)) +
                     LivePageProperty("Height", std::to_string(height)) +
                     LivePageProperty("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>";
  for (const LivePageControl& control : controls) text += LivePageObject(control);
  return text + "</Children></UIObject></OrvicUILayout>";
}

LivePage::LivePage(std::string_view target, std::span<const LivePageFile> files) : m_target(target) {
  PrepareLayoutFolder();
  WriteFiles(files);
  m_virtualBefore = plat::IsVirtualClock();
  if (!m_virtualBefore) plat::SetVirtualClock(true, g_clock);
  plat::headless::SetStallCap(kStallCap);
  // A modal loop left waiting for input ends by itself; that is the platform's answer, not a fault.
  m_previousStallHandler = plat::headless::SetStallHandler([](const std::wstring&) {});
  m_scripts = std::make_unique<ScopedQuietScriptHost>();
  m_liveAtStart = LiveNonSingletons();
  m_breaksAtStart = TakeModuleFootprint().debugBreaks;
  IComponent* component = ComponentRegistry::CreateComponent(kUILibId, 0);
  m_lib = dynamic_cast<Orvic::IUILib*>(component);
  if (m_lib == nullptr) {
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure(Fault("the module made no UI library"));
  }
  m_liveWithLibrary = LiveNonSingletons();
}

LivePage::~LivePage() {
  if (m_lib != nullptr) {
    ReleaseHeldInput();
    Clear();
    m_lib->Release(0);
    m_lib = nullptr;
  }
  Pump();
  plat::AdvanceVirtualClock(kGapBetweenInputs);
  const std::size_t live = LiveNonSingletons();
  FuzzCheck(live == m_liveAtStart, Fault("live components " + std::to_string(m_liveAtStart) + " -> " +
                                         std::to_string(live) + " once the library is released"));
  const int breaks = TakeModuleFootprint().debugBreaks - m_breaksAtStart;
  FuzzCheck(breaks == 0, Fault(std::to_string(breaks) + " debug break(s)"));
  // The lines a page logs would leave every input holding more blocks than it freed, and the
  // fuzzer would look for a leak after each one.
  ResetSharedState(true);
  m_scripts.reset();
  plat::headless::SetStallHandler(std::move(m_previousStallHandler));
  g_clock = plat::GetTickCount();
  if (!m_virtualBefore) plat::SetVirtualClock(false);
}

bool LivePage::Restore(const wchar_t* fileName) {
  if (m_lib == nullptr) return false;
  const BOOL restored = m_lib->RestoreFromFile(fileName, 0);
  Pump();
  if (restored == FALSE || m_lib->GetRootControl() == nullptr) return false;
  // The page's own background takes the pointer at its corner: without it (no scene module
  // beside the program, say) no pointer input would reach any control.
  FuzzCheck(m_lib->ControlFromPoint(1, 1) != 0, Fault("the restored page takes no pointer input"));
  return true;
}

void LivePage::Clear() {
  if (m_lib == nullptr) return;
  m_lib->clearall();
  Pump();
  const std::size_t live = LiveNonSingletons();
  FuzzCheck(live == m_liveWithLibrary, Fault("live components " + std::to_string(m_liveWithLibrary) + " -> " +
                                             std::to_string(live) + " once the page is cleared"));
}

int LivePage::Find(const wchar_t* name) const { return m_lib != nullptr ? m_lib->FindControlByName(name, 0) : 0; }

int LivePage::Pump() {
  int dispatched = 0;
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    if (msg.message == plat::WM_QUIT) continue;
    if (dispatched >= kPumpCap) {
      ReportFuzzFailure(Fault("the message loop did not settle after " + std::to_string(kPumpCap) +
                              " messages (last: message " + std::to_string(msg.message) + ")"));
      break;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
    ++dispatched;
  }
  return dispatched;
}

void LivePage::Advance(DWORD ms) {
  for (DWORD passed = 0; passed < ms;) {
    const DWORD step = std::min(kClockStep, ms - passed);
    plat::AdvanceVirtualClock(step);
    plat::headless::MarkDueTimers();
    Pump();
    passed += step;
  }
}

void LivePage::Present() {
  if (m_lib == nullptr) return;
  if (IControl* root = m_lib->GetRootControl()) root->Invalidate(0);
  Advance(10 * kClockStep);
}

void LivePage::MouseMove(int x, int y) {
  plat::headless::InjectMouseMove(POINT{x, y});
  Pump();
}

void LivePage::MouseButton(plat::headless::MouseButton button, bool down, int x, int y) {
  m_buttonHeld[static_cast<int>(button)] = down;
  plat::headless::InjectMouseButton(button, down, POINT{x, y});
  Pump();
}

void LivePage::Wheel(int delta, int x, int y) {
  plat::headless::InjectMouseWheel(delta, POINT{x, y});
  Pump();
}

void LivePage::Key(UINT virtualKey, bool down) {
  const auto held = std::find(m_keysHeld.begin(), m_keysHeld.end(), virtualKey);
  if (down && held == m_keysHeld.end()) m_keysHeld.push_back(virtualKey);
  if (!down && held != m_keysHeld.end()) m_keysHeld.erase(held);
  plat::headless::InjectKey(virtualKey, down);
  Pump();
}

void LivePage::Char(wchar_t character) {
  plat::headless::InjectChar(character);
  Pump();
}

bool LivePage::SetPropertyText(int id, const wchar_t* name, const wchar_t* text) {
  IControl* control = Control(id);
  if (control == nullptr) return false;
  TOrvicPtr<IUIProperty> registry;
  if (!registry) return false;
  CPropertySetHolder bag;
  if (registry->SetClassPropertyFromText(static_cast<std::int32_t>(control->GetTypeID()), name, text, bag.Get()) == 0)
    return false;
  m_lib->SetControlProperty(id, bag.Get());
  Pump();
  return true;
}

void LivePage::ReleaseHeldInput() {
  for (int button = 0; button < 3; ++button) {
    if (m_buttonHeld[button]) MouseButton(static_cast<plat::headless::MouseButton>(button), false, kOutsideX, kOutsideY);
  }
  while (!m_keysHeld.empty()) Key(m_keysHeld.back(), false);
  MouseMove(kOutsideX, kOutsideY);
  for (UINT key : kButtonKeys) plat::headless::SetKeyHeld(key, false);
}

}  // namespace OrvicTest
