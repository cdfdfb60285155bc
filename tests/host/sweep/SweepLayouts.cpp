/*
 * Makes the sweep's form of each layout by finding and splicing text, with no XML parser, and
 * writes it to a file named after the page. Write passes each file's whole text through Rewritten
 * and records where the result went in m_paths. Path reads that map with at(), which throws for a
 * page it does not hold, so Write comes first. Rewritten answers an empty string when it refuses a
 * layout, and Write stops at the first page that fails.
 */
#include "sweep/SweepLayouts.h"

#include <fstream>
#include <sstream>

#include "platform/Kernel.h"

namespace OrvicTest::Sweep {

namespace {

constexpr const char* kObjectOpen = "<UIObject ";
constexpr const char* kPropertiesOpen = "<Properties>";
constexpr const char* kPropertiesClose = "</Properties>";
constexpr const char* kWindowed = "<Property Name=\"CreateType\" Value=\"win\"/>";
constexpr const char* kDialogType = "Type=\"Dialog\"";

}  // namespace

std::string SweepLayouts::Rewritten(const std::string& layout, bool windowless) {
  const std::size_t object = layout.find(kObjectOpen);
  if (object == std::string::npos) return {};
  const std::size_t tagEnd = layout.find('>', object);
  const std::size_t open = layout.find(kPropertiesOpen, object);
  if (tagEnd == std::string::npos || open == std::string::npos) return {};
  std::size_t close = layout.find(kPropertiesClose, open);
  // The first properties after the top object's tag are its own only when no object comes first.
  const std::size_t child = layout.find(kObjectOpen, tagEnd);
  if (close == std::string::npos || (child != std::string::npos && child < close)) return {};
  std::string text = layout;
  std::string added = std::string("<Property Name=\"OnInit\" Value=\"") + kRootInitFunction + "\"/>";
  if (windowless) {
    // A match past close belongs to something after the top object's own properties and stays as
    // it is.
    const std::size_t windowed = text.find(kWindowed, open);
    if (windowed != std::string::npos && windowed < close) {
      text.erase(windowed, std::char_traits<char>::length(kWindowed));
      close -= std::char_traits<char>::length(kWindowed);
    }
    const std::string tag = text.substr(object, tagEnd - object);
    if (tag.find(kDialogType) != std::string::npos) added += "<Property Name=\"CreateType\" Value=\"winless\"/>";
  }
  // The erase took text from after this point, so open still marks the same place.
  text.insert(open + std::char_traits<char>::length(kPropertiesOpen), added);
  return text;
}

bool SweepLayouts::Write(const std::map<std::string, std::wstring>& layouts, const std::filesystem::path& folder,
                         bool windowless, std::string& error) {
  std::filesystem::create_directories(folder);
  for (const auto& [page, path] : layouts) {
    std::ifstream in(plat::ToNativePath(path), std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = Rewritten(read.str(), windowless);
    // A file that did not open leaves the stream failed; empty text is Rewritten's refusal. Pages
    // written earlier keep their entries in m_paths.
    if (!in || text.empty()) {
      error = page + ": no top object with properties in " + plat::ToNativePath(path);
      return false;
    }
    const std::filesystem::path written = folder / (page + ".xml");
    std::ofstream out(written, std::ios::binary);
    out << text;
    if (!out) {
      error = page + ": cannot write " + written.string();
      return false;
    }
    m_paths[page] = plat::Utf8ToWide(written.string());
  }
  return true;
}

}  // namespace OrvicTest::Sweep
