// What the layout and style parser targets share: a folder of their own that the process's
// configuration names as layout, style and script root, a name-to-id file of the control
// classes the property registry knows, a script host that runs nothing, and the singletons
// the parsers reach made before an entry takes its footprint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/SharedServices.h"

namespace OrvicTest {

// The style file a layout's StylePath names in the seeds, and the layout file itself.
inline constexpr const wchar_t* kFuzzStyleFileName = L"style.xml";
inline constexpr const wchar_t* kFuzzLayoutFileName = L"layout.xml";

// Prepares the folder and the configuration once (PrepareFuzzProcess first); answers the
// folder with a trailing "/". Safe to call again.
const std::wstring& PrepareLayoutFolder();

// Writes bytes to a file of the layout folder; false (fault reported) when it cannot.
bool WriteLayoutFile(std::wstring_view name, std::string_view bytes);

// Whether the text loads as an XML document (with a first element called rootName unless
// that is null), the way the parser factory loads a file's bytes.
bool LoadsWithRoot(const std::string& text, const wchar_t* rootName);

// Drops what the shared logger kept (once it holds many lines, or always) and restores the
// colour library's empty table, so that a long run neither grows nor carries one input's
// colours into the next.
void ResetSharedState(bool dropEveryLogLine = false);

// While it lives, the shared service host hands out this script host, which writes down the
// paths it is asked to load and runs nothing: a layout names script files by any path.
class ScopedQuietScriptHost final : public IScriptHost {
 public:
  ScopedQuietScriptHost();
  ~ScopedQuietScriptHost();
  ScopedQuietScriptHost(const ScopedQuietScriptHost&) = delete;
  ScopedQuietScriptHost& operator=(const ScopedQuietScriptHost&) = delete;

  int LoadScript(const char* path) override;
  int CallFunction(const char*, const char*, const ScriptArg*, std::size_t) override { return 0; }
  UINT GetCodePage() override { return 65001; }

  // The paths asked for so far (the first kMaxKeptPaths).
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  static constexpr std::size_t kMaxKeptPaths = 64;
  IScriptHost* m_previous = nullptr;
  std::vector<std::string> m_paths;
};

}  // namespace OrvicTest
