/*
 * Keeps a fixed table of named colours in memory and moves it to and from an XML file. SetFile has
 * to come first, because Load and Save both refuse an empty file name. Load overlays the entries
 * it finds onto the table, while Save builds a fresh document and writes the whole table. The
 * indexed getters and setters work on that same table, and Clear resets it without forgetting the
 * file name.
 */
#include "config/settings/ColorLibComponent.h"

#include <cwchar>
#include <string_view>

#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "runtime/io/TextScan.h"

namespace Orvic {

namespace {

constexpr std::size_t kMaxFileLength = static_cast<std::size_t>(Orvic::kColorLibFileChars - 1);
// "ffffffff" and its terminator.
constexpr int kHexValueChars = 9;

}  // namespace

ColorLibComponent::ColorLibComponent() = default;

ColorLibComponent::~ColorLibComponent() = default;

BOOL ColorLibComponent::Load() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_szFile[0] == L'\0' || !m_parserFactory) return FALSE;
  IXmlDocument* document = m_parserFactory->OpenXml(kLibRootPathId, m_szFile, FALSE);
  if (document == nullptr) return FALSE;
  document->ResetCursor();
  // A document with another root changes no entry and makes Load answer FALSE, but it still has to
  // reach ReleaseXml below, so don't return early from here.
  const bool isLibrary = document->FindSibling(Orvic::kColorLibRootElement) != FALSE;
  if (isLibrary) {
    // The table isn't cleared first: a file that names only id 3 changes entry 3 and leaves the
    // others as they were. Call Clear beforehand to get the file's colours alone.
    Orvic::ForEachChildElement(*document, Orvic::kColorLibColorElement,
                               [this](IXmlDocument& color) { ReadColorElement(color); });
  }
  m_parserFactory->ReleaseXml(document);
  return isLibrary ? TRUE : FALSE;
}

void ColorLibComponent::ReadColorElement(IXmlDocument& document) {
  std::wstring text;
  if (!Orvic::ReadAttributeField(document, Orvic::kColorLibIdAttribute, Orvic::kColorLibNumberChars, text)) return;
  const std::int32_t id = Orvic::ParseDecimalInt32(text);
  // Rejects ids outside the table before they are used as an index; the last usable id is
  // kColorLibEntries - 1.
  if (id < 0 || static_cast<std::uint32_t>(id) >= kColorLibEntries) return;
  ColorLibEntry& entry = m_entries[id];
  // Value and name are applied independently, so an entry that lacks one keeps what the table
  // already held for it. A value of "ff" becomes 0x000000ff, which is pure red as a COLORREF.
  if (Orvic::ReadAttributeField(document, Orvic::kColorLibValueAttribute, Orvic::kColorLibNumberChars, text)) {
    entry.color = Orvic::ParseHexUInt32(text);
  }
  if (Orvic::ReadAttributeField(document, Orvic::kColorLibNameAttribute, kColorLibNameChars, text)) {
    // The field reader has already cut the name to the entry's size.
    Orvic::SafeCopy(entry.name, kColorLibNameChars, text.c_str());
  }
}

bool ColorLibComponent::BuildSavePath(std::wstring& out) {
  const std::wstring_view file(m_szFile);
  if ((file.size() > 1 && file[1] == L':') || (!file.empty() && file[0] == L'/')) {
    out.assign(file);
    return true;
  }
  if (!m_config) return false;
  wchar_t folder[Orvic::kColorLibFileChars] = {};
  if (!m_config->GetLibPath(folder, Orvic::kColorLibFileChars)) return false;
  out.assign(folder);
  // No separator is inserted, so the folder has to end in one: "C:\lib\" and "a.xml" give
  // "C:\lib\a.xml".
  out.append(file);
  return out.size() <= kMaxFileLength;
}

BOOL ColorLibComponent::Save() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_szFile[0] == L'\0') return FALSE;
  std::wstring path;
  if (!BuildSavePath(path)) return FALSE;
  XmlDocument document;
  if (!document.AddSibling(Orvic::kColorLibRootElement, L"", 0)) return FALSE;
  wchar_t value[kHexValueChars] = {};
  for (std::uint32_t id = 0; id < kColorLibEntries; ++id) {
    // Written without padding, so 0x00ff8000 becomes "ff8000"; the largest value needs eight
    // digits and still fits.
    std::swprintf(value, kHexValueChars, L"%x", static_cast<unsigned>(m_entries[id].color));
    // The attributes go onto the child just added, so AddChild must run first. A failure leaves
    // before SaveFile, with nothing written to the path.
    if (!document.AddChild(Orvic::kColorLibColorElement, L"", 0) ||
        !document.SetChildAttributeInt(Orvic::kColorLibIdAttribute, static_cast<int>(id)) ||
        !document.SetChildAttribute(Orvic::kColorLibValueAttribute, value) ||
        !document.SetChildAttribute(Orvic::kColorLibNameAttribute, m_entries[id].name)) {
      return FALSE;
    }
  }
  return document.SaveFile(path.c_str());
}

COLORREF ColorLibComponent::GetColor(std::uint32_t index) {
  // An index out of range answers 0, which is also the value of black, so the caller can't tell
  // the two apart.
  return index < kColorLibEntries ? m_entries[index].color : 0;
}

BOOL ColorLibComponent::SetColor(std::uint32_t index, COLORREF color) {
  if (index >= kColorLibEntries) return FALSE;
  m_entries[index].color = color;
  return TRUE;
}

BOOL ColorLibComponent::GetName(std::uint32_t index, wchar_t* buffer, int count) {
  if (index >= kColorLibEntries) return FALSE;
  return Orvic::SafeCopy(buffer, count, m_entries[index].name);
}

BOOL ColorLibComponent::SetName(std::uint32_t index, const wchar_t* text) {
  if (index >= kColorLibEntries) return FALSE;
  return Orvic::SafeCopy(m_entries[index].name, kColorLibNameChars, text);
}

BOOL ColorLibComponent::SetFile(const wchar_t* path) { return Orvic::SafeCopy(m_szFile, Orvic::kColorLibFileChars, path); }

BOOL ColorLibComponent::GetFile(wchar_t* buffer, int count) { return Orvic::SafeCopy(buffer, count, m_szFile); }

void ColorLibComponent::Clear() {
  for (ColorLibEntry& entry : m_entries) entry = ColorLibEntry{};
}

}  // namespace Orvic
