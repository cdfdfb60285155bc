// Ini files, read and written as the Windows profile functions treat them: "[Section]" and
// "key=value" lines, names compared without regard to ASCII case, values trimmed of blanks
// and of one pair of surrounding quotes, ";" lines kept as comments. The file is read anew
// on every call (nothing is cached), and one lock keeps a write from interleaving with
// another thread's read or write.
#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

constexpr std::wstring_view kBlanks = L" \t";

struct IniFilesLock {
  std::mutex mutex;
};

std::mutex& IniLock() { return detail::Immortal<IniFilesLock>().mutex; }

std::wstring_view Trim(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::wstring_view Unquote(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

struct IniLine {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  std::wstring_view name;   // section or key name, trimmed
  std::wstring_view value;  // key value, trimmed and unquoted
};

IniLine ParseLine(std::wstring_view line) {
  const std::wstring_view text = Trim(line);
  IniLine parsed;
  if (text.empty() || text.front() == L';') return parsed;
  if (text.front() == L'[') {
    const std::size_t close = text.find(L']');
    parsed.kind = IniLine::Kind::Section;
    parsed.name = Trim(text.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
    return parsed;
  }
  const std::size_t equals = text.find(L'=');
  if (equals == std::wstring_view::npos) return parsed;
  parsed.kind = IniLine::Kind::Key;
  parsed.name = Trim(text.substr(0, equals));
  parsed.value = Unquote(Trim(text.substr(equals + 1)));
  return parsed;
}

enum class IniLoad { Loaded, Missing, Unreadable };

// The text of an ini file: UTF-8 (with or without its byte-order mark), UTF-16LE with its
// mark, or, when the bytes are not UTF-8, the legacy code page that old files were saved in.
std::wstring DecodeIniText(const std::vector<std::uint8_t>& bytes) {
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  const std::string_view text(data, bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) return Utf8ToWide(text.substr(3));
  if (text.starts_with("\xFF\xFE")) return Utf16LeToWide(data + 2, bytes.size() - 2);
  std::wstring wide;
  if (IsValidUtf8(text) || !CodePageToWide(GetLegacyCodePage(), text, wide)) return Utf8ToWide(text);
  return wide;
}

IniLoad LoadLines(const wchar_t* fileName, std::vector<std::wstring>& lines) {
  lines.clear();
  if (fileName == nullptr) return IniLoad::Missing;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? IniLoad::Missing : IniLoad::Unreadable;
  }
  const std::wstring text = DecodeIniText(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring_view line(text.data() + start, end - start);
    if (line.ends_with(L'\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return IniLoad::Loaded;
}

struct SectionSpan {
  std::size_t header = 0;  // the "[name]" line
  std::size_t end = 0;     // the next section's header, or the line count
};

// The first section of that name: the one Windows reads and writes.
std::optional<SectionSpan> FindSection(const std::vector<std::wstring>& lines, std::wstring_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const IniLine line = ParseLine(lines[i]);
    if (line.kind != IniLine::Kind::Section || !detail::EqualsIgnoreAsciiCase(line.name, name)) continue;
    SectionSpan span{i, i + 1};
    while (span.end < lines.size() && ParseLine(lines[span.end]).kind != IniLine::Kind::Section) ++span.end;
    return span;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::wstring>& lines, const SectionSpan& span,
                                   std::wstring_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const IniLine line = ParseLine(lines[i]);
    if (line.kind == IniLine::Kind::Key && detail::EqualsIgnoreAsciiCase(line.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::wstring> LookUpValue(const std::vector<std::wstring>& lines, std::wstring_view section,
                                        std::wstring_view key) {
  const auto span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const auto index = FindKey(lines, *span, key);
  if (!index) return std::nullopt;
  return std::wstring(ParseLine(lines[*index]).value);
}

// Names of one kind in file order, each once, each followed by a null.
std::wstring ListNames(const std::vector<std::wstring>& lines, std::size_t first, std::size_t end, IniLine::Kind kind) {
  std::vector<std::wstring_view> seen;
  std::wstring list;
  for (std::size_t i = first; i < end; ++i) {
    const IniLine line = ParseLine(lines[i]);
    if (line.kind != kind) continue;
    bool repeated = false;
    for (const std::wstring_view name : seen) repeated = repeated || detail::EqualsIgnoreAsciiCase(name, line.name);
    if (repeated) continue;
    seen.push_back(line.name);
    list.append(line.name);
    list.push_back(L'\0');
  }
  return list;
}

// A null-separated list ends with a second null; a list cut to fit the buffer keeps both.
DWORD CopyList(const std::wstring& list, wchar_t* out, DWORD size) {
  if (size == 1) {
    out[0] = L'\0';
    return 0;
  }
  const std::size_t count = list.size() + 1 <= size ? list.size() : size - 2;
  list.copy(out, count);
  out[count] = L'\0';
  if (count == 0 || count == size - 2) out[count + 1] = L'\0';
  return static_cast<DWORD>(count);
}

bool HasLineBreak(const wchar_t* text) {
  return text != nullptr && std::wstring_view(text).find_first_of(L"\r\n") != std::wstring_view::npos;
}

// Texts that would read back as something else once written are refused: line breaks
// would add lines, "=" in a key would move the split, "]" would cut a section name.
bool IsWritable(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (std::wstring_view(section).find(L']') != std::wstring_view::npos) return false;
  if (key == nullptr) return true;
  const std::wstring_view name = Trim(key);
  return name.find(L'=') == std::wstring_view::npos && !name.starts_with(L'[') && !name.starts_with(L';');
}

bool SaveLines(const wchar_t* fileName, const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) {
    text.append(line);
    // Reading drops one CR before each line end: a line that ends in CR gets one more, so
    // that it reads back whole.
    if (line.ends_with(L'\r')) text.push_back(L'\r');
    text.push_back(L'\n');
  }
  // Reading takes leading EF BB BF for the byte-order mark: a text that itself starts with
  // U+FEFF goes behind a mark, or the next read would drop that character and could see a
  // section where there was none.
  std::string bytes = text.starts_with(L'\xFEFF') ? std::string("\xEF\xBB\xBF") : std::string();
  bytes += WideToUtf8(text);
  return WriteWholeFile(fileName, bytes.data(), bytes.size());
}

bool IsBlankLine(const std::wstring& line) { return Trim(line).empty(); }

void SetKey(std::vector<std::wstring>& lines, const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  const auto span = FindSection(lines, Trim(section));
  if (!span) {
    lines.push_back(L"[" + std::wstring(section) + L"]");
    lines.push_back(std::wstring(key) + L"=" + value);
    return;
  }
  if (const auto index = FindKey(lines, *span, Trim(key))) {
    lines[*index] = std::wstring(ParseLine(lines[*index]).name) + L"=" + value;
    return;
  }
  // A new key goes after the section's last line that is not blank, so the blank line that
  // separates it from the next section stays where it was.
  std::size_t at = span->end;
  while (at > span->header + 1 && IsBlankLine(lines[at - 1])) --at;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::wstring(key) + L"=" + value);
}

}  // namespace

DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue, wchar_t* out,
                               DWORD size, const wchar_t* fileName) {
  if (out == nullptr || size == 0) return 0;
  std::vector<std::wstring> lines;
  {
    std::lock_guard lock(IniLock());
    LoadLines(fileName, lines);
  }
  if (section == nullptr) return CopyList(ListNames(lines, 0, lines.size(), IniLine::Kind::Section), out, size);
  if (key == nullptr) {
    const auto span = FindSection(lines, Trim(section));
    const std::wstring list = span ? ListNames(lines, span->header + 1, span->end, IniLine::Kind::Key) : L"";
    return CopyList(list, out, size);
  }
  if (const auto value = LookUpValue(lines, Trim(section), Trim(key))) return detail::CopyToBuffer(*value, out, size);
  // Windows drops trailing blanks of the default as well.
  std::wstring_view fallback = defaultValue != nullptr ? defaultValue : L"";
  fallback = fallback.substr(0, fallback.find_last_not_of(kBlanks) + 1);
  return detail::CopyToBuffer(fallback, out, size);
}

UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* fileName) {
  const auto fallback = static_cast<UINT>(defaultValue);
  if (section == nullptr || key == nullptr) return fallback;
  std::vector<std::wstring> lines;
  {
    std::lock_guard lock(IniLock());
    LoadLines(fileName, lines);
  }
  const auto value = LookUpValue(lines, Trim(section), Trim(key));
  if (!value) return fallback;
  std::size_t pos = 0;
  const bool negative = !value->empty() && (*value)[0] == L'-';
  if (!value->empty() && ((*value)[0] == L'-' || (*value)[0] == L'+')) ++pos;
  const std::size_t firstDigit = pos;
  UINT number = 0;  // unsigned, so an overlong number wraps instead of overflowing
  for (; pos < value->size() && (*value)[pos] >= L'0' && (*value)[pos] <= L'9'; ++pos) {
    number = number * 10u + static_cast<UINT>((*value)[pos] - L'0');
  }
  if (pos == firstDigit) return fallback;
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                const wchar_t* fileName) {
  if (section == nullptr || fileName == nullptr || !IsWritable(section, key, value)) {
    return detail::FailWith(ERROR_INVALID_PARAMETER);
  }
  std::lock_guard lock(IniLock());
  std::vector<std::wstring> lines;
  const IniLoad load = LoadLines(fileName, lines);
  if (load == IniLoad::Unreadable) return FALSE;  // never overwrite a file we could not read
  if (key == nullptr || value == nullptr) {
    if (load == IniLoad::Missing) return TRUE;
    const auto span = FindSection(lines, Trim(section));
    if (!span) return TRUE;
    if (key == nullptr) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                  lines.begin() + static_cast<std::ptrdiff_t>(span->end));
    } else if (const auto index = FindKey(lines, *span, Trim(key))) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*index));
    } else {
      return TRUE;
    }
  } else {
    SetKey(lines, section, key, value);
  }
  return SaveLines(fileName, lines) ? TRUE : FALSE;
}

BOOL WritePrivateProfileStructW(const wchar_t* section, const wchar_t* key, const void* data, UINT size,
                                const wchar_t* fileName) {
  if (data == nullptr) return WritePrivateProfileStringW(section, key, nullptr, fileName);
  if (key == nullptr) return detail::FailWith(ERROR_INVALID_PARAMETER);
  constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::wstring value;
  value.reserve((static_cast<std::size_t>(size) + 1) * 2);
  unsigned sum = 0;
  auto append = [&](std::uint8_t byte) {
    value.push_back(kDigits[byte >> 4]);
    value.push_back(kDigits[byte & 0x0F]);
  };
  for (UINT i = 0; i < size; ++i) {
    append(bytes[i]);
    sum += bytes[i];
  }
  append(static_cast<std::uint8_t>(sum & 0xFF));
  return WritePrivateProfileStringW(section, key, value.c_str(), fileName);
}

BOOL GetPrivateProfileStructW(const wchar_t* section, const wchar_t* key, void* out, UINT size,
                              const wchar_t* fileName) {
  if (section == nullptr || key == nullptr || out == nullptr) return detail::FailWith(ERROR_INVALID_PARAMETER);
  std::vector<std::wstring> lines;
  {
    std::lock_guard lock(IniLock());
    LoadLines(fileName, lines);
  }
  const auto value = LookUpValue(lines, Trim(section), Trim(key));
  if (!value) return detail::FailWith(ERROR_FILE_NOT_FOUND);
  if (value->size() != (static_cast<std::size_t>(size) + 1) * 2) return detail::FailWith(ERROR_INVALID_PARAMETER);
  auto digit = [](wchar_t c) -> int {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = digit((*value)[2 * i]);
    const int low = digit((*value)[2 * i + 1]);
    if (high < 0 || low < 0) return detail::FailWith(ERROR_INVALID_PARAMETER);
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  unsigned sum = 0;
  for (UINT i = 0; i < size; ++i) sum += bytes[i];
  if ((sum & 0xFF) != bytes[size]) return detail::FailWith(ERROR_INVALID_PARAMETER);
  std::copy(bytes.begin(), bytes.begin() + size, static_cast<std::uint8_t*>(out));
  return TRUE;
}

}  // namespace plat
