// The sample skin a test hands orvic-viewer: a copy of the one the build assembles beside the
// programs. The viewer writes into the skin it runs on (a "reserve" dialog keeps its rectangle in
// the layout folder when its page ends), so a run on the build's own skin would leave that for
// the next scripts/run.sh and the next test, which would then start from a moved dialog.
#pragma once

#include <filesystem>
#include <string>

#include "HostTestFiles.h"

namespace OrvicTest {

// Copies the build's sample skin (its configuration and its data) to the folder and answers it.
// Saved dialog positions stay behind: the build makes none, so one in the build's folder was
// left there by an earlier run of the viewer on it.
inline std::filesystem::path CopySampleSkin(const std::filesystem::path& skin) {
  const std::filesystem::path built = ORVIC_BIN_DIR;
  std::filesystem::create_directories(skin);
  for (const char* folder : {"config", "data"}) {
    std::filesystem::copy(built / folder, skin / folder, std::filesystem::copy_options::recursive);
  }
  std::filesystem::remove(skin / "config/layout/dialogpos.ini");
  return skin;
}

// A copy of the sample skin of its own in a temporary folder, made when first asked for and
// removed with the folder.
class SampleSkinCopy {
 public:
  const std::filesystem::path& Root() {
    if (m_root.empty()) m_root = CopySampleSkin(m_folder.Path() / "skin");
    return m_root;
  }
  // The root as one shell word.
  std::string Quoted() { return "\"" + Root().string() + "\""; }

 private:
  TempFolder m_folder;
  std::filesystem::path m_root;
};

// One copy of the sample skin for the whole test program, made when first asked for and removed
// when the program ends: for tests that only run pages, as the viewer may still write into them.
inline const std::string& ProgramSkinRoot() {
  static SampleSkinCopy skin;
  static const std::string root = skin.Root().string();
  return root;
}

}  // namespace OrvicTest
