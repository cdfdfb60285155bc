// Points the UI configuration (component 771) at a skin's resource root: its
// "config/uiconfig.xml" is read on top of the program's own, and every folder or file it names
// relative is taken under the resource root instead of beside the program. Then finds the
// layout file to restore.
#pragma once

#include <string>

struct IUIConfig;

namespace Orvic::Viewer {

class SkinConfiguration {
 public:
  // The configuration file of a resource root, relative to it.
  static constexpr const wchar_t* kConfigFile = L"config/uiconfig.xml";

  SkinConfiguration(IUIConfig& config, std::wstring resourceRoot)
      : m_config(config), m_root(std::move(resourceRoot)) {}

  // Why a resource root cannot be used (no folder, no configuration file); empty when it can.
  static std::string RootProblem(const std::wstring& root);

  // Reads the root's configuration file and re-roots its relative paths. False when a path
  // under the root does not fit the configuration's 260-character limit (reported in error).
  bool Apply(std::string& error);

  // The layout file a name stands for: relative names under the configured layout folder,
  // absolute ones as they are; empty name: the default layout.
  std::wstring LayoutPath(const std::wstring& name) const;

  // The file the library will read for a layout path: its ".zubx" form when the configuration
  // reads binary layouts first and that file exists, else the XML file, else the XML name with
  // "z" appended (its encrypted form). Empty with the reason when none of them can be read.
  std::wstring ReadableLayout(const std::wstring& layoutPath, std::string& reason) const;

 private:
  IUIConfig& m_config;
  std::wstring m_root;
};

}  // namespace Orvic::Viewer
