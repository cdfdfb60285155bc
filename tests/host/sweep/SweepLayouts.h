// The forms of the sample pages' layouts the sweep restores. Each page's top object binds its
// OnInit to the sweep's own script function, where the sweep hooks the page's root: the hook
// then hears the whole restore (every OnInit, the controls' own children's too, and the restore
// end), as a host that hooks its root from the root's first event does. The windowless form
// also takes the top object's window away (a container without "CreateType" "win", a dialog
// with "winless"), so that the page lives in the host's window and its input goes through
// the library's own host-window dispatcher.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace OrvicTest::Sweep {

// The script function the top object's OnInit calls.
constexpr const char* kRootInitFunction = "PageSweep_RootInit";

class SweepLayouts {
 public:
  // Writes the form of each page's layout file into the folder; false, with the reason, when a
  // layout is unreadable or has no top object with properties.
  bool Write(const std::map<std::string, std::wstring>& layouts, const std::filesystem::path& folder,
             bool windowless, std::string& error);
  // The form written for the page.
  const std::wstring& Path(const std::string& page) const { return m_paths.at(page); }

  // The text of a layout with its top object's OnInit bound to the sweep (and its window taken
  // away); empty when the text has no top object with properties.
  static std::string Rewritten(const std::string& layout, bool windowless);

 private:
  std::map<std::string, std::wstring> m_paths;
};

}  // namespace OrvicTest::Sweep
