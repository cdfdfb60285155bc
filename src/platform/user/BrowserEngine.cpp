// Finding and asking the browser engine module. It is loaded on the first host window that
// could show a page, from the platform library's own folder, and stays loaded: browsers it
// made may live until the process ends.
#include "platform/user/BrowserEngine.h"

#include <dlfcn.h>

#include <string>

#include "platform/Display.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

[[maybe_unused]] void Refuse(const std::wstring& why) {
  OutputDebugStringW((L"Web browser: the host window shows no page: " + why + L"\n").c_str());
}

#if defined(ORVIC_BROWSER_ENGINE)
// The folder of the platform library, with its final '/'; empty when it cannot be told.
std::string PlatformFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&CreateEngineBrowser), &info) == 0 || info.dli_fname == nullptr) {
    return std::string();
  }
  const std::string path(info.dli_fname);
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct EngineModule {
  BrowserEngineEntry entry = nullptr;
  std::wstring failure;
};

const EngineModule& Engine() {
  static const EngineModule module = [] {
    EngineModule loaded;
    const std::string path = PlatformFolder() + kBrowserEngineModule;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      loaded.failure = L"cannot load the browser engine: " + Utf8ToWide(error != nullptr ? error : path);
      return loaded;
    }
    loaded.entry = reinterpret_cast<BrowserEngineEntry>(::dlsym(handle, kBrowserEngineEntry));
    if (loaded.entry == nullptr) loaded.failure = L"the browser engine module has no entry";
    return loaded;
  }();
  return module;
}
#endif

}  // namespace

std::shared_ptr<IHostedBrowser> CreateEngineBrowser([[maybe_unused]] HWND hostWindow,
                                                    [[maybe_unused]] const std::wstring& text) {
#if defined(ORVIC_BROWSER_ENGINE)
  if (!display::IsDisplayInUse()) {
    Refuse(L"the windows are not shown on a display");
    return nullptr;
  }
  const EngineModule& engine = Engine();
  if (engine.entry == nullptr) {
    Refuse(engine.failure);
    return nullptr;
  }
  BrowserEngineRequest request;
  request.hostWindow = hostWindow;
  request.text = text;
  try {
    engine.entry(request);
  } catch (...) {
    request.browser.reset();
    request.refusal = L"the browser engine failed";
  }
  if (!request.browser) Refuse(request.refusal.empty() ? L"the browser engine made none" : request.refusal);
  return request.browser;
#else
  return nullptr;  // built without an engine: host windows stay plain windows
#endif
}

}  // namespace plat::detail
