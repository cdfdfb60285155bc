/*
 * Presents a picture and a line of text as one element by placing two children relative to its own
 * origin and forwarding calls to them. Content, gap and alignment changes end in Layout, which
 * stores the child positions. Draw, CollectPaintRecords and SetCaptionDrawOption read those stored
 * positions without recomputing them, so a change to a child's size has to be followed by Layout.
 * Both painting paths share VisitChildren and differ only in the call made on a child.
 */
#include "scene/state_images/CIconCaption.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/properties/CommonPropertyKeys.h"
#include "platform/User.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

namespace {

// "width,height": each part read as a leading decimal number; both 0 without ",".
POINT ParseIconSize(std::wstring_view text) {
  const std::size_t comma = text.find(L',');
  if (comma == std::wstring_view::npos) return POINT{};
  return POINT{Orvic::ParseDecimalInt32(text.substr(0, comma)), Orvic::ParseDecimalInt32(text.substr(comma + 1))};
}

// The pair-array room the two children may need.
constexpr int kChildCount = 2;

}  // namespace

// ---------------------------------------------------------------------------------------
// Layout and size
// ---------------------------------------------------------------------------------------

void CIconCaption::Layout() {
  // A lone child moves to the origin. The other child's position goes stale, which does no harm to
  // painting because VisitChildren skips that child.
  if (m_nLayout == Orvic::kIconLayoutIcon) {
    m_ptIcon = POINT{};
    return;
  }
  if (m_nLayout == Orvic::kIconLayoutCaption) {
    m_ptCaption = POINT{};
    return;
  }
  if (m_nLayout != Orvic::kIconLayoutBoth) return;

  const int iconH = IconHeight();
  const int captionH = CaptionHeight();
  switch (m_nVertAlign) {
    case Orvic::kIconAlignCentre:
      // The taller child stays at 0 and the other gets half the difference: icon 16 and caption 21
      // high give the icon y = 2, as the division drops the half.
      m_ptIcon.y = captionH < iconH ? 0 : (captionH - iconH) / 2;
      m_ptCaption.y = captionH < iconH ? (iconH - captionH) / 2 : 0;
      break;
    case Orvic::kIconAlignTop:
      m_ptIcon.y = 0;
      m_ptCaption.y = 0;
      break;
    case Orvic::kIconAlignBottom:
      // The same heights of 16 and 21 give the icon y = 5, so both bottom edges meet at 21.
      m_ptIcon.y = captionH < iconH ? 0 : captionH - iconH;
      m_ptCaption.y = captionH < iconH ? iconH - captionH : 0;
      break;
    default: break;
  }

  const int iconW = IconWidth();
  // An icon without width takes no gap either, so the caption starts at the left edge.
  if (iconW < 1) {
    m_ptIcon.x = 0;
    m_ptCaption.x = 0;
  } else if (iconW < -m_nGap) {
    // A negative gap longer than the icon puts the icon's right edge at -gap, over the caption.
    m_ptCaption.x = 0;
    // Icon width 16 and gap -20 give x = 4, so the icon ends at 20. Testing against -gap keeps
    // this position above 0.
    m_ptIcon.x = -iconW - m_nGap;
  } else {
    m_ptIcon.x = 0;
    // Icon width 16 puts the caption at 20 for a gap of 4, and at 10, overlapping the icon, for a
    // gap of -6.
    m_ptCaption.x = iconW + m_nGap;
  }
}

int CIconCaption::GetWidth() {
  switch (m_nLayout) {
    case Orvic::kIconLayoutBoth: {
      const int iconW = IconWidth();
      const int captionW = CaptionWidth();
      // The gap counts only between two children that have width: 16, 50 and gap 4 give 70, but an
      // empty caption gives 16.
      if (m_nGap >= -iconW) return iconW > 0 && captionW > 0 ? iconW + captionW + m_nGap : iconW + captionW;
      // Here the icon ends at -gap and the caption starts at 0, so the wider reach wins: gap -20
      // and caption 50 give 50.
      return std::max(-m_nGap, captionW);
    }
    case Orvic::kIconLayoutIcon: return IconWidth();
    case Orvic::kIconLayoutCaption: return CaptionWidth();
    default: return 0;
  }
}

int CIconCaption::GetHeight() {
  switch (m_nLayout) {
    // The maximum is enough because each alignment keeps the taller child at y = 0.
    case Orvic::kIconLayoutBoth: return std::max(IconHeight(), CaptionHeight());
    case Orvic::kIconLayoutIcon: return IconHeight();
    case Orvic::kIconLayoutCaption: return CaptionHeight();
    default: return 0;
  }
}

BOOL CIconCaption::GetIconSize(int out[2]) {
  if (out == nullptr) return 0;
  out[0] = IconWidth();
  out[1] = IconHeight();
  return 1;
}

void CIconCaption::SetVertAlign(int align) {
  if (align == m_nVertAlign) return;
  m_nVertAlign = align;
  Layout();
}

// ---------------------------------------------------------------------------------------
// Drawing and paint records
// ---------------------------------------------------------------------------------------

template <class TCall>
int CIconCaption::VisitChild(IVisualElement* child, int x, int y, POINT pos, const RECT& clip, bool cutToChild,
                             TCall call) {
  const int left = x + pos.x;
  const int top = y + pos.y;
  const RECT rect{left, top, left + child->GetWidth(), top + child->GetHeight()};
  RECT shown{};
  // A child outside the clip answers 1, which is neutral when VisitChildren combines the answers.
  if (plat::IntersectRect(&shown, &rect, &clip) == 0) return 1;
  return call(child, left, top, cutToChild ? shown : clip);
}

template <class TCall>
int CIconCaption::VisitChildren(int x, int y, const RECT& clip, TCall call) {
  // Both children must exist, even for a layout that shows only one.
  if (!m_icon || !m_caption) return 1;
  switch (m_nLayout) {
    case Orvic::kIconLayoutBoth: {
      // Each answer is stored before they are combined, so a 0 from the icon does not keep the
      // caption from being painted. The icon goes first, which puts the caption on top where they
      // overlap.
      const int icon = VisitChild(m_icon.Get(), x, y, m_ptIcon, clip, true, call);
      const int caption = VisitChild(m_caption.Get(), x, y, m_ptCaption, clip, true, call);
      // Only the lowest bit of each answer counts.
      return 1 & icon & caption;
    }
    // A lone child is given the caller's clip as it is.
    case Orvic::kIconLayoutIcon: return VisitChild(m_icon.Get(), x, y, m_ptIcon, clip, false, call);
    case Orvic::kIconLayoutCaption: return VisitChild(m_caption.Get(), x, y, m_ptCaption, clip, false, call);
    default: return 1;
  }
}

int CIconCaption::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr) return 1;
  return VisitChildren(x, y, *clip, [canvas](IVisualElement* child, int left, int top, const RECT& shown) {
    return child->Draw(canvas, left, top, &shown);
  });
}

int CIconCaption::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 1;
  // Room has to be made before the children run because AddPair does not grow the array; 3 pairs
  // already held ask for 5. The result is ignored since 0 also means that the room was there.
  list->ReservePairs(list->GetPairCount() + kChildCount);
  return VisitChildren(x, y, clip, [list](IVisualElement* child, int left, int top, const RECT& shown) {
    return child->CollectPaintRecords(list, left, top, shown);
  });
}

// ---------------------------------------------------------------------------------------
// Settings handed to the children
// ---------------------------------------------------------------------------------------

void CIconCaption::SetAlpha(int alpha) {
  // The base alpha stays opaque: the children carry the element's opacity.
  if (m_icon) m_icon->SetAlpha(alpha);
  if (m_caption) m_caption->SetAlpha(alpha);
}

void CIconCaption::Set3DMode(BOOL mode) {
  if (mode == static_cast<BOOL>(Is3DMode())) return;
  Store3DMode(mode != 0);
  if (m_icon) m_icon->Set3DMode(mode);
  if (m_caption) m_caption->Set3DMode(mode);
}

void CIconCaption::SetCaptionDrawOption(int x) {
  if (!m_caption) return;
  // Turns x from element into caption coordinates. With the caption at 20 and 50 wide, 35 becomes
  // 15, while 20 and 70 fall outside the accepted 1 to 49 and become 0.
  int relative = x - m_ptCaption.x;
  if (relative < 1 || relative >= m_caption->GetWidth()) relative = 0;
  m_caption->SetDrawOption(relative);
}

// ---------------------------------------------------------------------------------------
// Content
// ---------------------------------------------------------------------------------------

bool CIconCaption::SizeIconToPicture() {
  IElementImageHolder* picture = m_icon ? m_icon->GetInnerImage() : nullptr;
  if (picture == nullptr) return false;
  RECT source{};
  picture->GetSourceRect(&source);
  // The size is the extent of the source rectangle, not its right and bottom edges: a left of 10
  // and a right of 26 give a width of 16.
  m_icon->SetSize(source.right - source.left, source.bottom - source.top);
  return true;
}

void CIconCaption::SetIconPath(const wchar_t* path) {
  if (path == nullptr || !m_icon) return;
  CPropertySetHolder bag;
  if (!bag) return;
  bag->SetString(Orvic::kImageKeyPart, path);
  bag->SetInt(Orvic::kPropImageDrawMode, kDrawModeStretch);
  m_icon->LoadFromPropertySet(bag.Get());
  // Zero size makes Layout drop the gap, so a missing picture leaves no hole before the caption.
  if (!SizeIconToPicture()) m_icon->SetSize(0, 0);
  Layout();
}

void CIconCaption::SetCaptionText(const wchar_t* text) {
  if (text == nullptr || !m_caption) return;
  const wchar_t* current = m_caption->GetText();
  // Compares the characters, not the pointers, so equal text from another buffer skips the reload
  // and the layout.
  if (current == nullptr || std::wstring_view(current) == std::wstring_view(text)) return;
  CPropertySetHolder bag;
  if (!bag) return;
  bag->SetString(kCaptionPropertyId, text);
  m_caption->LoadFromPropertySet(bag.Get());
  Layout();
}

void CIconCaption::SetContent(const wchar_t* iconPath, const wchar_t* caption, int gap, int layout) {
  if (layout != m_nLayout) {
    m_nLayout = layout;
    // A value outside the known layouts is still stored, but the children keep their visibility.
    if (layout >= Orvic::kIconLayoutNone && layout <= Orvic::kIconLayoutHidden) {
      const bool icon = layout != Orvic::kIconLayoutNone && layout != Orvic::kIconLayoutCaption;
      const bool text = layout != Orvic::kIconLayoutNone && layout != Orvic::kIconLayoutIcon;
      if (m_icon) m_icon->SetVisible(icon ? 1 : 0);
      if (m_caption) m_caption->SetVisible(text ? 1 : 0);
    }
    Layout();
  }
  // A null path or caption returns early in these calls, so the earlier content stays.
  SetIconPath(iconPath);
  SetCaptionText(caption);
  // The layouts made so far used the old gap, so a new one needs another pass.
  if (gap != m_nGap) {
    m_nGap = gap;
    Layout();
  }
}

void CIconCaption::SetContentAuto(const wchar_t* iconPath, const wchar_t* caption, int gap) {
  int layout = Orvic::kIconLayoutNone;
  // Only null counts as absent: a path alone selects the icon layout, a caption alone the caption
  // layout, and neither selects none.
  if (iconPath != nullptr && caption != nullptr) {
    layout = Orvic::kIconLayoutBoth;
  } else if (iconPath != nullptr) {
    layout = Orvic::kIconLayoutIcon;
  } else if (caption != nullptr) {
    layout = Orvic::kIconLayoutCaption;
  }
  SetContent(iconPath, caption, gap, layout);
}

BOOL CIconCaption::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  if (set->HasInt(Orvic::kPropTextVertAlign) != 0) m_nVertAlign = set->GetInt(Orvic::kPropTextVertAlign, 0);
  if (set->HasString(Orvic::kPropIconSize) != 0 && m_icon) {
    wchar_t text[Orvic::kPathTextSize] = {};
    set->GetString(Orvic::kPropIconSize, text, Orvic::kPathTextSize, 0);
    if (text[0] != L'\0') {
      // This size lasts only if the load below leaves the icon without a picture; otherwise the
      // picture's own size replaces it.
      const POINT size = ParseIconSize(text);
      m_icon->SetSize(size.x, size.y);
    } else {
      SizeIconToPicture();
    }
  }
  // The icon is stretched to its size; the caller's set keeps the mode.
  set->SetInt(Orvic::kPropImageDrawMode, kDrawModeStretch);
  if (m_icon) {
    m_icon->LoadFromPropertySet(set);
    // After a successful load the icon takes its picture's own size.
    SizeIconToPicture();
  }
  if (m_caption) m_caption->LoadFromPropertySet(set);
  // One pass at the end covers the alignment, the icon size and the caption text, all of which may
  // have changed above.
  Layout();
  return 1;
}

}  // namespace Orvic
