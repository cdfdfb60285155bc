// The path rules of the configuration and every reader of configured files.
//
// Every stored path is at most 259 characters. Configured texts may separate their parts with
// "\" or "/"; the paths made from them use "/" only, the separator of this platform. Folders
// end with "/"; relative texts are put under the host folder (the host executable's folder
// followed by "/").
#pragma once

#include <string>
#include <string_view>

#include "orvic/IUIConfig.h"

namespace Orvic {

// Characters of every configured path, terminator included.
constexpr int kConfigPathChars = MAX_PATH;
// The host executable's folder followed by "/"; empty when the folder is unknown.
std::wstring GetHostDirectory();
// The readers' rule: longer than two characters with ':' second, two leading backslashes, or
// a leading '/' (the form absolute paths take here).
bool IsAbsolutePath(std::wstring_view path);
// Not empty and ending with '\' or '/'.
bool EndsWithSlash(std::wstring_view path);
// Host folder + folder, a '/' unless that ends with a slash, then file, each backslash of
// folder and file written as '/'. false (out unchanged) when the result would not fit in
// kConfigPathChars.
bool JoinToHostDirectory(std::wstring_view folder, std::wstring_view file, std::wstring& out);
// Empty text leaves out unchanged; an absolute text is copied (backslashes as '/') with a final
// '/' unless it ends with a slash; a relative one becomes JoinToHostDirectory(text, ""). false
// when it does not fit.
bool MakeDirectoryPath(std::wstring_view text, std::wstring& out);
// Empty text leaves out unchanged; an absolute text is copied (backslashes as '/'); a relative
// one becomes JoinToHostDirectory("", text). false when it does not fit.
bool MakeFilePath(std::wstring_view text, std::wstring& out);
// A reader's full path: name unchanged when absolute, else the configuration's resolved path
// for pathId (nothing without a configuration or for an unknown id) followed by name, its
// backslashes written as '/'. out always receives the joined text; false when it is
// kConfigPathChars characters or longer.
bool BuildReaderPath(IUIConfig* config, int pathId, std::wstring_view name, std::wstring& out);

}  // namespace Orvic
