// The anchor texts of the control properties and the saved anchor sets.
#include <algorithm>
#include <cwchar>
#include <string>

#include "uilib/layout/CAnchorLayoutManager.h"

namespace Orvic {

namespace {

constexpr wchar_t kFieldEnd = L';';
constexpr wchar_t kItemSeparator = L',';

// Reads ';'-terminated fields one after another. A field counts only when its ';' follows;
// a missing or unterminated field, and every one after it, reads 0. The number is the field's
// leading number (garbage reads 0).
class FieldReader {
 public:
  explicit FieldReader(std::wstring text) : m_text(std::move(text)) {}

  int NextInt() {
    const std::wstring field = Next();
    return static_cast<int>(std::wcstol(field.c_str(), nullptr, 10));
  }
  float NextFloat() {
    const std::wstring field = Next();
    return std::wcstof(field.c_str(), nullptr);
  }

 private:
  std::wstring Next() {
    if (m_ended) return std::wstring();
    const std::size_t end = m_text.find(kFieldEnd, m_position);
    if (end == std::wstring::npos) {
      // Makes the end permanent, so later calls return empty strings, which the number parsers
      // read as 0.
      m_ended = true;
      return std::wstring();
    }
    std::wstring field = m_text.substr(m_position, end - m_position);
    m_position = end + 1;
    return field;
  }

  std::wstring m_text;
  std::size_t m_position = 0;
  bool m_ended = false;
};

}  // namespace

// The fields are reference custom id, reference point, mode, dx and dy. "7;5;0;10;-20;" ties the
// point to the centre of control 7, offset by (10, -20); without the last ';' dy would read 0.
// Text without a usable first field gives reference 0, which SetAnchor refuses.
void CAnchorLayoutManager::SetAnchorText(int id, int point, const wchar_t* text) {
  if (text == nullptr) return;
  FieldReader fields(text);
  const int refCustomId = fields.NextInt();
  const int refPoint = fields.NextInt();
  const int mode = fields.NextInt();
  const float dx = fields.NextFloat();
  const float dy = fields.NextFloat();
  SetAnchor(id, point, refCustomId, refPoint, mode, dx, dy);
}

void CAnchorLayoutManager::SetAnchorBind(int id, const wchar_t* text) {
  if (text == nullptr) return;
  // A field cut by the length limit loses its ';' and so reads 0.
  const std::wstring bind(text, std::min<std::size_t>(std::wcslen(text), kAnchorBindChars));
  std::size_t start = 0;
  for (int item = 0; item < kAnchorBindMaxItems; ++item) {
    const std::size_t comma = bind.find(kItemSeparator, start);
    const std::wstring entry = bind.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    const std::size_t fieldEnd = entry.find(kFieldEnd);
    if (fieldEnd == std::wstring::npos) {
      SetAnchorText(id, 0, entry.c_str());
    } else {
      // The first field is the control's own point and the rest is an anchor text:
      // "10;7;10;0;-5;-5;" sets point 10 from "7;10;0;-5;-5;". Anchors on points the text does not
      // name stay as they were.
      const int point = static_cast<int>(std::wcstol(entry.substr(0, fieldEnd).c_str(), nullptr, 10));
      SetAnchorText(id, point, entry.substr(fieldEnd + 1).c_str());
    }
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
}

// "0;200;50;" stores 200 x 50 pixels, while "1;0.5;0.25;" stores fractions that give 640 x 320 at
// the default diagonal of 1280.
void CAnchorLayoutManager::SetWidgetSizeText(int id, const wchar_t* text) {
  if (text == nullptr) return;
  FieldReader fields(text);
  const int mode = fields.NextInt();
  const float width = fields.NextFloat();
  const float height = fields.NextFloat();
  SetControlSize(id, mode, width, height);
}

BOOL CAnchorLayoutManager::SetAnchors(int customId, const AnchorRecord* anchors, int count) {
  if (m_pControlManager == nullptr || customId == 0) return 0;
  const int id = m_pControlManager->FindControlByCustomID(customId);
  if (id == 0 || anchors == nullptr || count < 1) return 0;
  BOOL result = 0;
  for (int i = 0; i < count; ++i) {
    const AnchorRecord& a = anchors[i];
    // Replaces anchors point by point and keeps those on other points. The returned result is that
    // of the last record.
    result = SetAnchor(id, a.point, a.refCustomId, a.refPoint, a.mode, a.dx, a.dy);
  }
  // Placed once, after the whole set is in, so that no half-set combination reaches the control. A
  // control whose node is not visible only has its records updated.
  if (m_pNodeTree != nullptr && m_pNodeTree->GetNodeOwnVisible(id) != 0) ApplyAnchors(id, nullptr);
  return result;
}

BOOL CAnchorLayoutManager::SaveAnchors(int customId) {
  auto list = m_anchors.find(customId);
  // An empty list is refused and leaves an earlier saved set untouched, so a saved set holds at
  // least one anchor.
  if (list == m_anchors.end() || list->second.empty()) return 0;
  auto saved = std::find_if(m_savedAnchors.begin(), m_savedAnchors.end(),
                            [&](const SavedAnchors& set) { return set.customId == customId; });
  if (saved != m_savedAnchors.end()) {
    saved->anchors = list->second;
  } else {
    m_savedAnchors.push_back(SavedAnchors{customId, list->second});
  }
  return 1;
}

void CAnchorLayoutManager::RestoreSavedAnchors() {
  // A copy: setting anchors places controls, whose notices come back here.
  const std::vector<SavedAnchors> saved = m_savedAnchors;
  for (const SavedAnchors& set : saved) {
    // Sets are found again by custom id, so a set whose control does not exist now is passed over.
    // The saved sets remain and can be restored again.
    SetAnchors(set.customId, set.anchors.data(), static_cast<int>(set.anchors.size()));
  }
}

}  // namespace Orvic
