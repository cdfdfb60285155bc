/*
 * Turns the command line into a ViewerOptions and builds the usage text. One pass over the
 * arguments stores the option values, each checked by a small parser that writes its result only
 * on success, and collects the other arguments as positional. The checks that span several
 * arguments and the defaults for paths follow after the loop, so the order of the arguments does
 * not matter to them. On failure the options may already hold values from earlier arguments.
 */
#include "ViewerOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "factory/FactoryIni.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

// Resolves against the current folder and removes "." and ".." by text alone, so "skins/../a"
// becomes "a" under that folder and symbolic links are not followed. If that fails, the path is
// kept as given.
std::wstring Absolute(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return plat::Utf8ToWide(ec ? path : p.lexically_normal().string());
}

// A whole decimal (or 0x hexadecimal) number within [low, high].
bool ParseNumber(const char* text, long low, long high, long& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text, &end, 0);
  // strtol reports overflow through errno, which is why it is cleared first. Anything left after
  // the digits is refused, so "30ms" fails instead of counting as 30.
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseComponentId(const char* text, std::uint32_t& id) {
  // strtoul accepts a minus sign and wraps the value into the unsigned range, so "-1" is refused
  // before it is parsed.
  if (text == nullptr || *text == '\0' || *text == '-') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long value = std::strtoul(text, &end, 0);
  if (errno != 0 || *end != '\0' || value == 0 || value > 0xFFFFFFFFul) return false;
  id = static_cast<std::uint32_t>(value);
  return true;
}

// "WxH" with both sides in 1..kMaxSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  // The first x splits the text: "800x600" gives "800" and "600". An empty side, as in "800x", is
  // refused by ParseNumber, and width and height change only when both sides are good.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  long w = 0;
  long h = 0;
  if (!ParseNumber(text.substr(0, x).c_str(), 1, kMaxSide, w)) return false;
  if (!ParseNumber(text.substr(x + 1).c_str(), 1, kMaxSide, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ParseScale(const char* text, double& scale) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text, &end);
  // Written as a negated range test so that "nan", which strtod accepts, is refused too: each
  // comparison with NaN is false.
  if (errno != 0 || *end != '\0' || !(value >= kMinScale && value <= kMaxScale)) return false;
  scale = value;
  return true;
}

}  // namespace

bool ParseViewerOptions(int argc, char** argv, ViewerOptions& options, std::string& error) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The next argument is only looked at here; an option that takes it steps i past it. It is
    // taken even when it starts with a dash, so "--out --window" names a folder "--window".
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needValue = [&]() {
      if (value == nullptr) error = "option " + arg + " needs a value";
      return value != nullptr;
    };
    // Puts value into the message, so it may be called only after needValue has returned true.
    auto bad = [&](const char* what) {
      error = "option " + arg + ": " + what + " (got \"" + value + "\")";
      return false;
    };
    long number = 0;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help still makes the call return false.
      options.help = true;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--ini" || arg == "--script" || arg == "--events" || arg == "--out") {
      if (!needValue()) return false;
      if (*value == '\0') return bad("a path");
      std::wstring path = Absolute(value);
      if (arg == "--ini") options.iniPath = path;
      if (arg == "--script") options.scriptPath = path;
      if (arg == "--events") options.eventsPath = path;
      if (arg == "--out") options.outputFolder = path;
      ++i;
    } else if (arg == "--component") {
      if (!needValue()) return false;
      if (!ParseComponentId(value, options.componentId)) return bad("a component id from 1 to 0xFFFFFFFF");
      options.componentGiven = true;
      ++i;
    } else if (arg == "--size") {
      if (!needValue()) return false;
      // The limits in these messages are typed out; changing kMaxSide or another limit in the
      // header means changing its text here as well.
      if (!ParseSize(value, options.width, options.height)) return bad("WxH, each side from 1 to 16384");
      options.sizeGiven = true;
      ++i;
    } else if (arg == "--scale") {
      if (!needValue()) return false;
      if (!ParseScale(value, options.scale)) return bad("a factor from 0.1 to 16");
      ++i;
    } else if (arg == "--frames") {
      if (!needValue()) return false;
      if (!ParseNumber(value, 1, kMaxFrames, number)) return bad("a count from 1 to 10000");
      options.frames = static_cast<int>(number);
      ++i;
    } else if (arg == "--interval") {
      if (!needValue()) return false;
      if (!ParseNumber(value, 0, kMaxIntervalMs, number)) return bad("milliseconds from 0 to 600000");
      options.intervalMs = static_cast<int>(number);
      ++i;
    } else if (arg == "--log-level") {
      if (!needValue()) return false;
      if (!ParseNumber(value, 0, kMaxLogLevel, number)) return bad("a level from 0 to 3");
      options.logLevel = static_cast<int>(number);
      ++i;
    } else if (arg == "--seconds") {
      if (!needValue()) return false;
      if (!ParseNumber(value, 1, kMaxSeconds, number)) return bad("seconds from 1 to 86400");
      options.seconds = static_cast<int>(number);
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // Longer arguments that start with a dash end up here, while a lone "-" counts as
      // positional.
      error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() > 2) {
    error = "too many arguments (a resource root and a layout at most)";
    return false;
  }
  if (!positional.empty()) {
    // Checked after the loop, so the pair is refused whichever of the two comes first.
    if (options.componentGiven) {
      error = "--component creates one component and exits: it takes no resource root";
      return false;
    }
    options.resourceRoot = Absolute(positional[0]);
    // The layout stays as typed, since a relative one belongs under the skin's layout folder and
    // not the current one.
    if (positional.size() == 2) options.layout = plat::Utf8ToWide(positional[1]);
  }
  // The ini file and the script default to the program's folder, but the output folder defaults to
  // one under the current folder. An empty path means the option was not given, as the loop
  // refuses empty values.
  const std::wstring folder = plat::GetHostExecutableFolder();
  if (options.iniPath.empty()) options.iniPath = folder + L"/" + Orvic::Host::kDefaultIniName;
  if (options.scriptPath.empty()) options.scriptPath = folder + L"/" + kSampleScript;
  if (options.outputFolder.empty()) options.outputFolder = Absolute(kDefaultOutputFolder);
  return true;
}

std::string ViewerUsage() {
  char text[4096];
  // The arguments after the text must keep the order and types of its placeholders: %ls takes the
  // wide strings, %s the narrow output folder. snprintf cuts off what does not fit, so a much
  // longer text needs a larger buffer.
  std::snprintf(
      text, sizeof text,
      "usage: orvic-viewer <resource-root> [layout] [options]   render a skin's layout to PNG files\n"
      "       orvic-viewer [--component <id>] [--ini <file>] [--script <file.lua>]\n"
      "                                                      create, report and release one component\n"
      "  <resource-root>  the skin's folder: config/uiconfig.xml and the folders it names\n"
      "  [layout]         the layout to restore (relative: under the layout folder; default %ls);\n"
      "                   its \".zubx\" form is read first when the configuration allows it\n"
      "  --ini <file>     the ini file naming the factory module (default: Orvic.ini beside the program)\n"
      "  --component <id> the component to create (twice: shows a shared instance) and release\n"
      "                   (default: %u); no rendering\n"
      "  --script <file>  component mode: a Lua script whose OnViewerStart(object, id) runs once\n"
      "                   (default: %ls beside the program)\n"
      "  --size WxH       client size of the host window the library is attached to (default %dx%d,\n"
      "                   grown to hold the layout's windows)\n"
      "  --scale F        the library's scale factor (default 1.0)\n"
      "  --frames N       write N frames (default 1) ...\n"
      "  --interval MS    ... advancing the UI clock MS milliseconds before each (default %d)\n"
      "  --events FILE    replay a script of mouse and key events before the shot\n"
      "                   (docs/viewer.md describes the file)\n"
      "  --window         also show the windows on the X display ($DISPLAY) until one is closed;\n"
      "                   the PNG files are still written first. Without a display it says why in\n"
      "                   one line and only writes the PNG files\n"
      "  --seconds N      with --window: close the windows after N seconds\n"
      "  --out DIR        the folder for the PNG files (default ./%s)\n"
      "  --log-level N    echo log lines up to level N: 0 errors only, 1, 2 (default), 3 with the\n"
      "                   event trace of every control event\n"
      "  --help           this text\n"
      "Exit status: 0 on success; 1 when the modules cannot be set up; 2 on a bad command line, a\n"
      "missing resource root, an unreadable layout or events file, or a layout that creates nothing.\n",
      kDefaultLayout, kDefaultComponentId, kSampleScript, kDefaultWidth, kDefaultHeight, kDefaultIntervalMs,
      kDefaultOutputFolder);
  return text;
}

}  // namespace Orvic::Viewer
