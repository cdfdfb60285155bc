// The ini reader: the input is written as an ini file, then every section and key it lists
// is read with buffers of many sizes, as text and as a number, and keys are written and read
// back. Besides the sanitizers, the entry checks what a caller relies on: every answer is
// terminated inside its buffer, a cut answer is the start of the whole one, and a written
// value reads back as written (trimmed and unquoted).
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
constexpr int kWholeAnswerChars = 1 << 16;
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
  const std::string what = std::string(kTarget) + ": answer of " + std::to_string(answer.copied) + " for a buffer of " +
                           std::to_string(size) + " (section " + (section ? Narrow(section) : "null") + ", key " +
                           (key ? Narrow(key) : "null") + ")";
  if (!FuzzCheck(answer.copied < static_cast<DWORD>(size) && buffer[answer.copied] == L'\0', what + " not terminated")) {
    return answer;
  }
  answer.text.assign(buffer.data(), answer.copied);
  return answer;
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

// What a value written to a file reads back as: blanks around it dropped, then one pair of
// matching quotes.
std::wstring AsReadBack(std::wstring_view value) {
  constexpr std::wstring_view kBlanks = L" \t";
  const std::size_t first = value.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  value = value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::wstring(value);
}

// Writes a value and reads it back; a refused write (texts that would read back as something
// else) is the specified answer and checks nothing.
void CheckWriteReadsBack(const std::wstring& section, const std::wstring& key, std::wstring value,
                         const std::wstring& file) {
  // A caller hands the value over as a C string: it ends at its first null.
  value.resize(std::min(value.find(L'\0'), value.size()));
  if (!plat::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str())) return;
  const Answer read = Ask(section.c_str(), key.c_str(), kFallback, kWholeAnswerChars, file);
  FuzzCheck(read.text == AsReadBack(value), std::string(kTarget) + ": [" + Narrow(section) + "] " + Narrow(key) +
                                                "=" + Narrow(value) + " reads back as " + Narrow(read.text));
}

// The input's first line as wide text: a value the fuzzer controls directly.
std::wstring FirstLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return plat::Utf8ToWide(bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size())));
}

void ReadEverything(const std::wstring& file, std::vector<std::pair<std::wstring, std::wstring>>& firstKeys) {
  const Answer sections = Ask(nullptr, nullptr, kFallback, kWholeAnswerChars, file);
  CheckCutAnswers(nullptr, nullptr, sections, file);
  for (const std::wstring& section : SplitList(sections.text, kMaxSections)) {
    const Answer keys = Ask(section.c_str(), nullptr, kFallback, kWholeAnswerChars, file);
    CheckCutAnswers(section.c_str(), nullptr, keys, file);
    const std::vector<std::wstring> names = SplitList(keys.text, kMaxKeys);
    for (const std::wstring& key : names) {
      const Answer value = Ask(section.c_str(), key.c_str(), kFallback, kWholeAnswerChars, file);
      CheckCutAnswers(section.c_str(), key.c_str(), value, file);
      plat::GetPrivateProfileIntW(section.c_str(), key.c_str(), -1, file.c_str());
    }
    if (!names.empty()) firstKeys.emplace_back(section, names.front());
  }
  // A key nobody wrote, with and without a default.
  Ask(L"no such section", L"no such key", nullptr, kWholeAnswerChars, file);
  Ask(L"no such section", L"no such key", L"  default with blanks  ", kWholeAnswerChars, file);
}

}  // namespace

void FuzzIniReader(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const std::wstring file = FuzzTempPath(L"fuzz.ini");
  if (!WriteFuzzFile(file, data, size)) return;

  std::vector<std::pair<std::wstring, std::wstring>> firstKeys;
  ReadEverything(file, firstKeys);

  // Rewrite a key the file holds with its own value, then add one the fuzzer's first line
  // gives the value of, then delete both.
  if (!firstKeys.empty()) {
    const auto& [section, key] = firstKeys.front();
    const Answer value = Ask(section.c_str(), key.c_str(), kFallback, kWholeAnswerChars, file);
    CheckWriteReadsBack(section, key, value.text, file);
  }
  CheckWriteReadsBack(kWrittenSection, kWrittenKey, FirstLine(data, size), file);
  if (!firstKeys.empty()) {
    plat::WritePrivateProfileStringW(firstKeys.front().first.c_str(), firstKeys.front().second.c_str(), nullptr,
                                     file.c_str());
  }
  plat::WritePrivateProfileStringW(kWrittenSection, nullptr, nullptr, file.c_str());
  firstKeys.clear();
  ReadEverything(file, firstKeys);
}

}  // namespace OrvicTest
