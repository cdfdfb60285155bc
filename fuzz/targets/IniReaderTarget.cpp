// The ini reader: the input is written as an ini file, then every section and key it lists
// is read with buffers of many sizes, as text and as a number, and keys are written and read
// back. Besides the sanitizers, the entry checks what a caller relies on: every answer is
// terminated inside its buffer, a cut answer is the start of the whole one, a written value
// reads back as written (trimmed and unquoted), and writing or deleting one key changes no
// other key or name.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Kernel.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "ini_reader";
// Bounds on the names visited, so that one input costs at most a few hundred file reads.
constexpr std::size_t kMaxSections = 8;
constexpr std::size_t kMaxKeys = 8;
constexpr const wchar_t* kFallback = L"<none>";
constexpr const wchar_t* kWrittenSection = L"FuzzSection";
constexpr const wchar_t* kWrittenKey = L"FuzzKey";

std::string Narrow(std::wstring_view text) { return plat::WideToUtf8(text); }

// The reader's answer for a null section (the section list), a null key (a section's key
// list) or a key (its value).
struct Answer {
  std::wstring text;  // the characters copied, nulls of a list included
  DWORD copied = 0;
};

Answer Ask(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, int size, const std::wstring& file) {
  std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
  Answer answer;
  answer.copied = plat::GetPrivateProfileStringW(section, key, fallback, buffer.data(), static_cast<DWORD>(size),
                                                 file.c_str());
  if (answer.copied >= static_cast<DWORD>(size) || buffer[answer.copied] != L'\0') {
    ReportFuzzFailure(std::string(kTarget) + ": answer of " + std::to_string(answer.copied) + " for a buffer of " +
                      std::to_string(size) + " (section " + (section ? Narrow(section) : "null") + ", key " +
                      (key ? Narrow(key) : "null") + ") not terminated");
    return answer;
  }
  answer.text.assign(buffer.data(), answer.copied);
  return answer;
}

// A buffer that holds any whole answer: no list or value is longer than the file's text.
// The entry's writes add at most the input's length twice and two short lines; the
// defaults used here are short.
int WholeAnswerChars(std::size_t inputBytes) {
  constexpr std::size_t kCap = 1 << 24;
  return static_cast<int>(3 * std::min(inputBytes, kCap) + 128);
}

// A cut answer must be the start of the whole one.
void CheckCutAnswers(const wchar_t* section, const wchar_t* key, const Answer& whole, const std::wstring& file) {
  for (const int size : kFuzzBufferSizes) {
    const Answer cut = Ask(section, key, kFallback, size, file);
    FuzzCheck(whole.text.starts_with(cut.text), std::string(kTarget) + ": answer cut to " + std::to_string(size) +
                                                    " characters is not the start of the whole answer");
  }
}

std::vector<std::wstring> SplitList(const std::wstring& list, std::size_t limit) {
  std::vector<std::wstring> names;
  std::size_t start = 0;
  while (start < list.size() && names.size() < limit) {
    std::size_t end = list.find(L'\0', start);
    if (end == std::wstring::npos) end = list.size();
    names.emplace_back(list, start, end - start);
    start = end + 1;
  }
  return names;
}

std::wstring_view TrimBlanks(std::wstring_view text) {
  constexpr std::wstring_view kBlanks = L" \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// What a value written to a file reads back as: blanks around it dropped, then one pair of
// matching quotes.
std::wstring AsReadBack(std::wstring_view value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::wstring(value);
}

// Everything the file answers: the section list, and for the first sections their key lists
// and the values of their first keys.
struct IniSnapshot {
  struct Value {
    std::wstring section, key, text;
  };
  std::wstring sections;
  std::vector<std::pair<std::wstring, std::wstring>> keyLists;  // section, its key list
  std::vector<Value> values;
};

// Reads the snapshot; with checkCuts every answer is also asked with the cut buffer sizes.
IniSnapshot ReadEverything(const std::wstring& file, int whole, bool checkCuts) {
  IniSnapshot snapshot;
  const Answer sections = Ask(nullptr, nullptr, kFallback, whole, file);
  if (checkCuts) CheckCutAnswers(nullptr, nullptr, sections, file);
  snapshot.sections = sections.text;
  for (const std::wstring& section : SplitList(sections.text, kMaxSections)) {
    const Answer keys = Ask(section.c_str(), nullptr, kFallback, whole, file);
    if (checkCuts) CheckCutAnswers(section.c_str(), nullptr, keys, file);
    snapshot.keyLists.emplace_back(section, keys.text);
    for (const std::wstring& key : SplitList(keys.text, kMaxKeys)) {
      const Answer value = Ask(section.c_str(), key.c_str(), kFallback, whole, file);
      if (checkCuts) CheckCutAnswers(section.c_str(), key.c_str(), value, file);
      plat::GetPrivateProfileIntW(section.c_str(), key.c_str(), -1, file.c_str());
      snapshot.values.push_back({section, key, value.text});
    }
  }
  if (checkCuts) {
    // A key nobody wrote, with and without a default.
    Ask(L"no such section", L"no such key", nullptr, whole, file);
    Ask(L"no such section", L"no such key", L"  default with blanks  ", whole, file);
  }
  return snapshot;
}

// Whether two names reach the same section or key: the reader trims them and ignores ASCII case.
bool SameName(std::wstring_view a, std::wstring_view b) {
  const auto fold = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](wchar_t x, wchar_t y) {
           return fold(x) == fold(y);
         });
}

// A write or delete of one key (or, with a null key, one section) leaves every other value
// as it was; a write only adds names at the end of the lists.
void CheckRestUnchanged(const IniSnapshot& before, const std::wstring& section, const wchar_t* key, bool wrote,
                        const std::wstring& file, int whole) {
  const std::string change = "[" + Narrow(section) + "] " + (key ? Narrow(key) : "(whole section)");
  for (const IniSnapshot::Value& value : before.values) {
    if (SameName(value.section, section) && (key == nullptr || SameName(value.key, key))) continue;
    const Answer now = Ask(value.section.c_str(), value.key.c_str(), kFallback, whole, file);
    FuzzCheck(now.text == value.text, std::string(kTarget) + ": changing " + change + " turned [" +
                                          Narrow(value.section) + "] " + Narrow(value.key) + " from " +
                                          Narrow(value.text) + " into " + Narrow(now.text));
  }
  if (!wrote) return;
  // A written key may add its section to the list and itself to its section's keys, listed
  // trimmed; no other name comes or goes. (Whether it was listed before cannot be told
  // exactly: a name holding a null splits in the list.)
  const auto sameOrAdded = [](const std::wstring& now, const std::wstring& list, std::wstring_view name) {
    return now == list || now == list + std::wstring(TrimBlanks(name)) + L'\0';
  };
  const Answer sections = Ask(nullptr, nullptr, kFallback, whole, file);
  FuzzCheck(sameOrAdded(sections.text, before.sections, section),
            std::string(kTarget) + ": writing " + change + " changed the section list");
  for (const auto& [name, keys] : before.keyLists) {
    const Answer now = Ask(name.c_str(), nullptr, kFallback, whole, file);
    FuzzCheck(SameName(name, section) ? sameOrAdded(now.text, keys, key) : now.text == keys,
              std::string(kTarget) + ": writing " + change + " changed the keys of [" + Narrow(name) + "]");
  }
}

// Writes a value and reads it back; a refused write (texts that would read back as something
// else) is the specified answer and checks nothing.
void CheckWrite(const std::wstring& section, const std::wstring& key, std::wstring value, const std::wstring& file,
                int whole) {
  // A caller hands the value over as a C string: it ends at its first null.
  value.resize(std::min(value.find(L'\0'), value.size()));
  const IniSnapshot before = ReadEverything(file, whole, false);
  if (!plat::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str())) return;
  const Answer read = Ask(section.c_str(), key.c_str(), kFallback, whole, file);
  FuzzCheck(read.text == AsReadBack(value), std::string(kTarget) + ": [" + Narrow(section) + "] " + Narrow(key) +
                                                "=" + Narrow(value) + " reads back as " + Narrow(read.text));
  CheckRestUnchanged(before, section, key.c_str(), true, file, whole);
}

void CheckDelete(const std::wstring& section, const wchar_t* key, const std::wstring& file, int whole) {
  const IniSnapshot before = ReadEverything(file, whole, false);
  if (!plat::WritePrivateProfileStringW(section.c_str(), key, nullptr, file.c_str())) return;
  CheckRestUnchanged(before, section, key, false, file, whole);
}

// The input's first line as wide text: a value the fuzzer controls directly.
std::wstring FirstLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return plat::Utf8ToWide(bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size())));
}

}  // namespace

void FuzzIniReader(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const std::wstring file = FuzzTempPath(L"fuzz.ini");
  if (!WriteFuzzFile(file, data, size)) return;

  const int whole = WholeAnswerChars(size);
  const IniSnapshot first = ReadEverything(file, whole, true);

  // Rewrite the file's first key with its own value, add a key whose value is the input's
  // first line, then delete both.
  const IniSnapshot::Value* known = first.values.empty() ? nullptr : &first.values.front();
  if (known != nullptr) CheckWrite(known->section, known->key, known->text, file, whole);
  CheckWrite(kWrittenSection, kWrittenKey, FirstLine(data, size), file, whole);
  if (known != nullptr) CheckDelete(known->section, known->key.c_str(), file, whole);
  CheckDelete(kWrittenSection, nullptr, file, whole);
  ReadEverything(file, whole, true);
}

}  // namespace OrvicTest
