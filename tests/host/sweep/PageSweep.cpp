// The page sweep's host: its skin and script host, its host window (forwarding every message to
// the library's sink in the windowless pass, as the viewer's does), the library, the restores,
// the ears it puts on every control, and what a quiet restore of each page holds and hears.
#include "sweep/PageSweep.h"

#include <algorithm>
#include <iterator>

#include "SamplePage.h"
#include "SampleSkinCopy.h"
#include "SkinConfiguration.h"
#include "factory/FactoryIni.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IComboBox.h"
#include "orvic/IControl.h"
#include "orvic/IDialog.h"
#include "orvic/IListBox.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollContent.h"
#include "orvic/ITable.h"
#include "orvic/ITree.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "share/SharedServiceHost.h"

namespace OrvicTest::Sweep {

namespace {

// The events every control's listener hears from the start; the sweep adds every key a hook
// hears on any page.
constexpr std::uint32_t kListenedFromTheStart[] = {
    Orvic::kEventKeyMessage,         Orvic::kEventKeyPosChanged,       Orvic::kEventKeyShow,
    Orvic::kEventKeyHide,            Orvic::kEventKeyInit,             Orvic::kEventKeyDenit,
    Orvic::kEventKeyLayerFadeInEnd,  Orvic::kEventKeyLayerFadeOutEnd,  Orvic::kEventKeyAccelerator,
    Orvic::kEventKeyDragBegin,       Orvic::kEventKeyDragEnter,        Orvic::kEventKeyDragOver,
    Orvic::kEventKeyDragLeave,       Orvic::kEventKeyDragDrop,         Orvic::kEventKeyDragCancel,
    Orvic::kEventKeyDropTest,        Orvic::kEventKeyBeforeShow,       Orvic::kEventKeyRestoreEnd,
    Orvic::kEventKeySignaled,        Orvic::kEventKeyUnSignaled,       kEventKeyDialogClose,
    kEventKeyComboSelChanged,        kEventKeyComboDropDown,           kEventKeyComboSelectItem,
    kEventKeyListBoxSelectItem,      kEventKeySBThumbPosChange,        kEventKeyContentOffsetChanged,
    kEventKeyTableItemClick,         kEventKeyTreeSelectItem,          kEventKeyTreeExpandItem,
};

PageSweep* g_forwardingSweep = nullptr;

// The name of the sweep's own script function bound to a handler of every control.
std::wstring EarFunction(int handler) {
  return plat::Utf8ToWide(std::string(kOwnFunctionPrefix) + "Ear" + std::to_string(handler));
}

}  // namespace

void PageSweep::SetUp() {
  m_skin = std::filesystem::path(ProgramSkinRoot());
  for (const auto& entry : std::filesystem::directory_iterator(m_skin / "config/layout")) {
    if (entry.path().extension() == ".xml" && entry.path().stem() != "dialogpos") m_pages.push_back(entry.path().stem().string());
  }
  std::sort(m_pages.begin(), m_pages.end());
  ASSERT_FALSE(m_pages.empty());
  std::string failure;
  ASSERT_TRUE(m_session.Open(plat::Utf8ToWide(ORVIC_BIN_DIR "/") + Orvic::Host::kDefaultIniName, 0, failure)) << failure;
  auto* services = dynamic_cast<Orvic::Host::CSharedServiceHost*>(Orvic::Host::CSharedServiceHost::FindPublished());
  ASSERT_NE(services, nullptr);
  m_services = services;
  m_realScripts = services->GetScriptHost();
  m_realLogger = services->GetLogger();
  m_ears.emplace(m_realScripts, m_realLogger);
  services->SetScriptHost(&*m_ears);
  services->SetLogger(&*m_ears);
  m_configComponent = m_session.Create(kUIConfigId);
  auto* config = dynamic_cast<IUIConfig*>(m_configComponent);
  ASSERT_NE(config, nullptr);
  Orvic::Viewer::SkinConfiguration skin(*config, plat::Utf8ToWide(m_skin.string()));
  std::string error;
  ASSERT_TRUE(skin.Apply(error)) << error;
  for (const std::string& page : m_pages) {
    std::string reason;
    m_pageLayouts[page] = skin.ReadableLayout(skin.LayoutPath(plat::Utf8ToWide(page + ".xml")), reason);
    ASSERT_FALSE(m_pageLayouts[page].empty()) << page << ": " << reason;
  }
  m_listenedKeys.insert(std::begin(kListenedFromTheStart), std::end(kListenedFromTheStart));
  m_ears->onHook = [this](int id, IPropertySet* set) { OnHookEvent(id, set); };
  m_ears->onListener = [this](int id, std::uint32_t key, IPropertySet* set) { OnListenerEvent(id, key, set); };
  m_ears->onPageCall = [this](const std::string& function) { OnPageScript(function); };
  m_ears->onOwnCall = [this](const std::string& function, const ScriptArg* args, std::size_t count) {
    OnOwnScript(function, args, count);
  };
}

void PageSweep::TearDown() {
  if (m_ears) {
    m_ears->onHook = nullptr;
    m_ears->onListener = nullptr;
    m_ears->onPageCall = nullptr;
    m_ears->onOwnCall = nullptr;
  }
  DropLibrary();
  m_driver.pump_until_idle();
  if (m_hostWindow != nullptr) plat::DestroyWindow(m_hostWindow);
  m_driver.pump_until_idle();
  if (g_forwardingSweep == this) g_forwardingSweep = nullptr;
  if (m_configComponent != nullptr) m_session.Release(m_configComponent);
  if (m_services != nullptr) {
    m_services->SetScriptHost(m_realScripts);
    m_services->SetLogger(m_realLogger);
  }
  m_session.Close();
}

// ---------------------------------------------------------------------------------------
// The host window and the library
// ---------------------------------------------------------------------------------------

LRESULT PageSweep::ForwardingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (g_forwardingSweep != nullptr && g_forwardingSweep->m_forwarder.Forward(msg, wParam, lParam, result)) return result;
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PageSweep::MakeHostWindow() {
  // The windowless pass's host forwards every message of its window to the library, as the
  // viewer's does; the others attach the library to a window of the default procedure.
  const bool forwarding = m_pass == Pass::HostWindow;
  const wchar_t* className = forwarding ? L"PageSweepForwardingHost" : L"PageSweepHost";
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = forwarding ? &PageSweep::ForwardingWindowProc : &plat::DefWindowProcW;
  wc.lpszClassName = className;
  plat::RegisterClassW(&wc);
  if (forwarding) g_forwardingSweep = this;
  m_hostWindow = plat::CreateWindowExW(0, className, L"host", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 1024, 768,
                                       nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(m_hostWindow, nullptr);
}

void PageSweep::MakeLibrary() {
  m_libComponent = m_session.Create(kUILibId);
  m_lib = dynamic_cast<Orvic::IUILib*>(m_libComponent);
  ASSERT_NE(m_lib, nullptr);
  m_lib->AttachWindow(m_hostWindow);
  // The sink exists once the library works inside the host window.
  if (m_pass == Pass::HostWindow) m_forwarder.SetSink(m_lib->GetMessageSink());
}

void PageSweep::DropLibrary() {
  m_forwarder.SetSink(nullptr);
  m_lib = nullptr;
  m_shown.clear();
  if (m_libComponent != nullptr) m_session.Release(m_libComponent);
  m_libComponent = nullptr;
}

// Restores a page (from anywhere: a step of the sweep or inside an event) and readies it as the
// sample host does. False when nothing was restored, or when a handler ended the page while it
// was restored and the page shown is not the one this call made: it is then not the host's to
// ready (an ending restored another, or the call's own restore went on into an emptied library).
bool PageSweep::Restore(const std::string& page) {
  if (m_lib == nullptr) return false;
  Orvic::IUILib* lib = m_lib;
  const int call = ++m_restoreCalls;
  const std::pair<std::string, int> outer(m_restoring, m_restoringCall);
  m_shown.clear();
  m_restoring = page;
  m_restoringCall = call;
  const BOOL restored = lib->RestoreFromFile(m_layouts.Path(page).c_str(), 0);
  std::tie(m_restoring, m_restoringCall) = outer;
  if (m_lib != lib || restored == 0 || lib->GetRootControl() == nullptr || m_generationCall != call) return false;
  m_shown = page;
  const int generation = m_generation;
  // Readying the page runs its handlers, and the ears' endings with them.
  const auto ours = [&] { return m_lib == lib && m_generation == generation && lib->GetRootControl() != nullptr; };
  Orvic::Viewer::PrepareSamplePage(*lib, ours);
  if (!ours()) return false;
  if (m_pass == Pass::Ears) InstallEars();
  return true;
}

void PageSweep::OnRootInit(int rootId) {
  if (m_lib == nullptr) return;
  ++m_generation;
  m_generationPage = m_restoring;
  m_generationCall = m_restoringCall;
  m_heard.clear();
  m_heardNames.clear();
  m_lib->AddHook(rootId, &*m_ears);
}

// A listener for every key heard so far on every control, and the sweep's own script function on
// every handler the layout left unbound. A control whose script bindings are not open to a host
// says so in a log line when asked for one: it gets the listener only.
void PageSweep::InstallEars() {
  static const std::vector<std::wstring> functions = [] {
    std::vector<std::wstring> names;
    for (int handler = 0; handler <= Orvic::kLastHandlerIndex; ++handler) names.push_back(EarFunction(handler));
    return names;
  }();
  ForEachControl(
      [&](IControl* control) {
        const int id = control->GetControlID();
        for (std::uint32_t key : m_listenedKeys) m_lib->AddControlEventListener(id, key, &*m_ears);
        m_ears->Probe(true);
        control->GetScriptFuncName(Orvic::kHandlerOnInit);
        if (m_ears->Probe(false) != 0) return;
        for (int handler = 0; handler <= Orvic::kLastHandlerIndex; ++handler) {
          const wchar_t* bound = control->GetScriptFuncName(handler);
          if (bound == nullptr || bound[0] == L'\0')
            control->SetScriptFunction(handler, functions[static_cast<std::size_t>(handler)].c_str());
        }
      },
      false);
}

// ---------------------------------------------------------------------------------------
// The controls of the page shown
// ---------------------------------------------------------------------------------------

std::wstring PageSweep::FullName(int id) const {
  wchar_t name[512] = {};
  if (m_lib == nullptr || m_lib->GetControlFullName(id, name, 512) == 0) return L"#" + std::to_wstring(id);
  return name;
}

// The name an ear counts an event of the control under. A page gives each id once (the ids
// count on until the next restore empties the library), so the name found first stays; an id
// that names nothing yet is asked for again.
std::wstring PageSweep::HeardName(int id) {
  const auto found = m_heardNames.find(id);
  if (found != m_heardNames.end()) return found->second;
  wchar_t name[512] = {};
  if (m_lib == nullptr || m_lib->GetControlFullName(id, name, 512) == 0) return L"#" + std::to_wstring(id);
  return m_heardNames.emplace(id, Plain(name)).first->second;
}

std::wstring PageSweep::Plain(std::wstring name) {
  name.erase(std::remove_if(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }), name.end());
  return name;
}

void PageSweep::ForEachControl(const std::function<void(IControl*)>& visit, bool visibleOnly) const {
  std::function<void(IControl*, int)> walk = [&](IControl* control, int depth) {
    if (control == nullptr || depth > 64 || (visibleOnly && control->IsVisible() == 0)) return;
    visit(control);
    for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
      walk(child, depth + 1);
  };
  walk(m_lib != nullptr ? m_lib->GetRootControl() : nullptr, 0);
}

std::multiset<std::wstring> PageSweep::Controls() const {
  std::multiset<std::wstring> names;
  ForEachControl([&](IControl* control) { names.insert(Plain(FullName(control->GetControlID()))); }, false);
  return names;
}

// The middles of the visible controls of the page shown now, on the screen, by full name.
std::vector<std::pair<std::wstring, POINT>> PageSweep::Targets() const {
  std::vector<std::pair<std::wstring, POINT>> targets;
  ForEachControl(
      [&](IControl* control) {
        RECT rect{};
        control->GetRect(&rect, TRUE);
        if (rect.right > rect.left && rect.bottom > rect.top)
          targets.emplace_back(FullName(control->GetControlID()),
                               POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
      },
      true);
  return Spread(targets, kControlsPerPage);
}

std::vector<std::pair<std::wstring, POINT>> PageSweep::Spread(const std::vector<std::pair<std::wstring, POINT>>& targets,
                                                             std::size_t most) {
  if (targets.size() <= most) return targets;
  std::vector<std::pair<std::wstring, POINT>> spread;
  for (std::size_t i = 0; i < most; ++i) spread.push_back(targets[i * targets.size() / most]);
  return spread;
}

std::size_t PageSweep::PageIndex(const std::string& page) const {
  return static_cast<std::size_t>(std::find(m_pages.begin(), m_pages.end(), page) - m_pages.begin());
}

std::string PageSweep::NextPage(const std::string& page) const { return m_pages[(PageIndex(page) + 1) % m_pages.size()]; }

// A page restored outside any input, readied and settled, over the page before it, again after
// that page was destroyed, and again over itself (the ways the endings restore it): what it holds
// and the most its hook hears of each event.
void PageSweep::LearnQuietPage(const std::string& page) {
  QuietPage& quiet = m_quiet[page];
  const auto take = [&] {
    int inits = 0;
    for (const auto& [event, times] : m_heard) {
      int& most = quiet.heard[event];
      most = std::max(most, times);
      if (std::get<1>(event) == Orvic::kEventKeyInit) inits += times;
    }
    quiet.inits = std::max(quiet.inits, inits);
  };
  EXPECT_TRUE(Restore(page)) << page;
  m_driver.pump_until_idle();
  take();
  if (IControl* root = m_lib->GetRootControl()) m_lib->DestroyControl(root->GetControlID());
  m_driver.pump_until_idle();
  EXPECT_TRUE(Restore(page)) << page;
  m_driver.pump_until_idle();
  take();
  quiet.controls = Controls();
  EXPECT_TRUE(Restore(page)) << page;
  m_driver.pump_until_idle();
  take();
}

}  // namespace OrvicTest::Sweep
