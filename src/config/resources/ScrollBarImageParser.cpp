// Reading the scroll-bar image configuration. The sections are looked up in the file's fixed
// order, each lookup going on after the element found before it.
#include "config/resources/ScrollBarImageParser.h"

#include <climits>
#include <cwchar>
#include <string>

#include "orvic/IUIConfig.h"
#include "runtime/io/TextScan.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kScrollBarFailureLevel = 0;
constexpr const wchar_t* kScrollBarRootElement = L"ScrollBarImage";
constexpr const wchar_t* kImageFileElement = L"ImageFile";
constexpr const wchar_t* kImagesElement = L"Images";
constexpr const wchar_t* kImageElement = L"Image";
constexpr const wchar_t* kScrollBarNameAttribute = L"Name";
constexpr const wchar_t* kStateAttribute = L"State";
// The rectangle's attributes, in RECT order.
constexpr const wchar_t* kCoordinateAttributes[] = {L"left", L"top", L"right", L"bottom"};
// Characters of a coordinate's text, terminator included; a longer text reads as 0.
constexpr int kCoordinateChars = 64;
// Fills a name buffer before a read: the document leaves a buffer as it was when the value
// does not fit, so a buffer without a terminator afterwards held no value.
constexpr wchar_t kUnwrittenMark = L'\x1';


// A decimal integer after optional blanks and a sign, up to the first other character; 0 for
// text that does not start with one. Values beyond the int32 range stop at its ends.
LONG ParseCoordinate(const wchar_t* text) {
  const wchar_t* p = text;
  while (Orvic::IsCSpace(*p)) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  long long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*p - L'0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<LONG>(value);
}

// The child element's coordinate; an absent, empty, oversized or non-numeric text gives 0,
// never a value left from the element before.
LONG ReadCoordinate(XmlDocument& document, const wchar_t* name) {
  wchar_t text[kCoordinateChars] = {};
  if (!document.GetChildAttribute(name, text, kCoordinateChars)) return 0;
  return ParseCoordinate(text);
}

}  // namespace

BOOL ScrollBarImageParser::LoadConfigFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return FALSE;
  m_states.clear();
  // The document keeps its tree when a file cannot be read at all; drop it, so that a failed
  // load never lets Parse read the previous file again.
  m_document.LoadXmlText(nullptr);
  if (path == nullptr) return FALSE;
  if (LoadThroughFileLoader(path)) return TRUE;
  const BOOL loaded = m_document.Load(path);
  if (!loaded) {
    Orvic::LogToSharedLogger(Orvic::kScrollBarLoadFailedPrefix + std::wstring(path) + Orvic::kScrollBarLoadFailedSuffix,
                             kScrollBarFailureLevel);
  }
  return loaded;
}

BOOL ScrollBarImageParser::LoadThroughFileLoader(const wchar_t* path) {
  ZUBFile file(path, kResRootPathId);
  if (file.GetData() == nullptr) return FALSE;
  const BOOL parsed = m_document.LoadXmlText(reinterpret_cast<const char*>(file.GetData()));
  file.Free();
  return parsed;
}

BOOL ScrollBarImageParser::Parse() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return FALSE;
  m_states.clear();
  m_document.ResetCursor();
  if (!m_document.FindSibling(kScrollBarRootElement) || !m_document.EnterChild()) return FALSE;
  if (!m_document.FindSibling(kImageFileElement)) return TRUE;
  // Written in place: a Name that is absent or too long leaves the previous file's name.
  m_document.GetAttribute(kScrollBarNameAttribute, m_szImageFile, kScrollBarImageNameChars);
  if (m_document.FindSibling(kImagesElement)) ReadImages();
  return TRUE;
}

void ScrollBarImageParser::ReadImages() {
  while (m_document.FindChild(kImageElement)) {
    wchar_t state[kScrollBarImageNameChars];
    std::wmemset(state, kUnwrittenMark, kScrollBarImageNameChars);
    // Cleared for every element: an Image without State is entered under the empty name.
    if (!m_document.GetChildAttribute(kStateAttribute, state, kScrollBarImageNameChars)) state[0] = L'\0';
    // A name too long for its buffer: no caller can ask for it, and entering it as "" would
    // hand its rectangle to the state-less entry.
    if (std::wmemchr(state, L'\0', kScrollBarImageNameChars) == nullptr) continue;
    RECT rect;
    rect.left = ReadCoordinate(m_document, kCoordinateAttributes[0]);
    rect.top = ReadCoordinate(m_document, kCoordinateAttributes[1]);
    rect.right = ReadCoordinate(m_document, kCoordinateAttributes[2]);
    rect.bottom = ReadCoordinate(m_document, kCoordinateAttributes[3]);
    m_states.try_emplace(StateName(state), rect);
  }
}

int ScrollBarImageParser::GetStateCount() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  return static_cast<int>(m_states.size());
}

BOOL ScrollBarImageParser::GetStateRect(const wchar_t* stateName, RECT* rect) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || stateName == nullptr || rect == nullptr) return FALSE;
  const auto found = m_states.find(std::wstring_view(stateName));
  if (found == m_states.end()) return FALSE;
  *rect = found->second;
  return TRUE;
}

BOOL ScrollBarImageParser::GetImageFile(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || buffer == nullptr || count < kScrollBarImageNameChars) return FALSE;
  const std::size_t length = ::wcsnlen(m_szImageFile, kScrollBarImageNameChars - 1);
  std::wmemcpy(buffer, m_szImageFile, length);
  buffer[length] = L'\0';
  return TRUE;
}

void ScrollBarImageParser::Uninit() { m_states.clear(); }

}  // namespace Orvic
