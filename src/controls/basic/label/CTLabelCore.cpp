/*
 * Arranges an icon and a caption inside a control and can resize the control to fit them.
 * SetProperty and SetContent load values into the members and the two elements, then call
 * Relayout. That settles the control's size or the caption's width limit, lets Layout compute the
 * icon and text offsets, and moves the elements there; Draw and SetBackgroundRect use the same
 * offsets. Layout measures the elements as they are, so they have to be loaded first. A missing
 * icon or caption measures 0.
 */
#include "controls/basic/label/CTLabelCore.h"

#include <algorithm>
#include <cwchar>

#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/CoreElementLookup.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

using Orvic::kPropAlignMode;
using Orvic::kPropAutoChangeLine;

namespace {

// Which of icon and text each arrangement shows.
struct Shown {
  BOOL icon;
  BOOL text;
};
// kLabelNothing has no case of its own: like any unknown type it hides both elements.
Shown ShownFor(int type) {
  switch (type) {
    case kLabelIconText:
      return {TRUE, TRUE};
    case kLabelIconOnly:
      return {TRUE, FALSE};
    case kLabelTextOnly:
      return {FALSE, TRUE};
    default:
      return {FALSE, FALSE};
  }
}

// The arrangement a "LabelType" text names; -1 for any other text.
int LabelTypeFromText(const wchar_t* text) {
  // Both spellings give the same arrangement, so the word order does not choose the icon's side; a
  // negative interval does that in Layout. Case matters in the comparison.
  if (std::wcscmp(text, L"ICONTEXT") == 0 || std::wcscmp(text, L"TEXTICON") == 0) return kLabelIconText;
  if (std::wcscmp(text, L"ICON") == 0) return kLabelIconOnly;
  if (std::wcscmp(text, L"TEXT") == 0) return kLabelTextOnly;
  return -1;
}

// Reads one of the label's texts (at most kLabelTextChars characters) into buffer; false, with
// the buffer left empty, for a longer text.
bool ReadLabelText(IPropertySet* set, std::uint32_t key, wchar_t (&buffer)[Orvic::kLabelTextChars + 1]) {
  // The length is checked first so that a text is taken whole or not at all, never cut. The extra
  // place in the buffer is for the terminator.
  if (set->GetStringLength(key) > Orvic::kLabelTextChars) return false;
  set->GetString(key, buffer, Orvic::kLabelTextChars + 1, 0);
  return true;
}

// The textVertAlign values.
constexpr int kIconTextMiddle = 0;
constexpr int kIconTextTop = 1;
constexpr int kIconTextBottom = 2;
// The content's vertical places.
constexpr int kContentTop = 1;
constexpr int kContentBottom = 2;

}  // namespace

// ---------------------------------------------------------------------------------------
// ILabel
// ---------------------------------------------------------------------------------------

const wchar_t* CTLabelCore::GetText() { return m_caption ? m_caption->GetText() : nullptr; }

int CTLabelCore::SetContent(const wchar_t* iconPath, const wchar_t* text) {
  // Only a null pointer counts as absent. An empty text with a null path still gives
  // kLabelTextOnly.
  int type = kLabelNothing;
  if (iconPath != nullptr && text != nullptr)
    type = kLabelIconText;
  else if (iconPath != nullptr)
    type = kLabelIconOnly;
  else if (text != nullptr)
    type = kLabelTextOnly;
  SetType(type);
  // SetIcon and SetText ignore null, so an element that was just hidden keeps its former content.
  SetIcon(iconPath);
  SetText(text);
  Relayout();
  InvalidateElements();
  // The answer tells whether there is an element host, not whether the picture could be loaded.
  return ElementHost() != nullptr ? 1 : 0;
}

void CTLabelCore::ApplyProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasInt(::kPropAutoSize) != 0) {
    m_autoSize = set->GetInt(::kPropAutoSize, 0);
    // An auto-sized control takes its width from the caption, so a limit left by an earlier layout
    // is lifted before the caption is measured.
    if (m_autoSize != 0) SetCaptionWidthLimit(Orvic::kUnlimitedCaptionWidth);
  }
  if (set->HasInt(kPropAutoChangeLine) != 0) m_autoChangeLine = set->GetInt(kPropAutoChangeLine, 0);
  if (set->HasByte(kPropAlignMode) != 0) m_alignMode = set->GetByte(kPropAlignMode, 0);
  if (set->HasString(Orvic::kPropLabelType) != 0) {
    // A text too long to be read names no arrangement: the previous one is applied again.
    wchar_t text[Orvic::kLabelTextChars + 1] = {};
    ReadLabelText(set, Orvic::kPropLabelType, text);
    const int type = LabelTypeFromText(text);
    SetType(type >= 0 ? type : m_labelType);
  }
  Orvic::ReadLayoutPlace(set, Orvic::kPropLabelInterval, &m_interval);
  if (set->HasInt(Orvic::kPropTextVertAlign) != 0) m_textVertAlign = set->GetInt(Orvic::kPropTextVertAlign, 0);
  if (set->HasString(Orvic::kPropIconAddress) != 0) {
    // A path too long to be read is skipped: the icon keeps its picture.
    wchar_t path[Orvic::kLabelTextChars + 1] = {};
    if (ReadLabelText(set, Orvic::kPropIconAddress, path)) SetIcon(path);
  }
  // This writes into the caller's set: it replaces any draw mode given there before the icon loads
  // from it, and it stays in the set after the call.
  set->SetInt(Orvic::kPropImageDrawMode, Orvic::kIconDrawMode);
  if (m_icon) m_icon->LoadFromPropertySet(set);
  // An explicit size wins over the natural-size key, which counts by its presence alone, whatever
  // its type or value. Both come after the icon has loaded, because the natural size is read from
  // its image.
  if (set->HasString(Orvic::kPropIconSize) != 0) {
    wchar_t text[Orvic::kLabelTextChars + 1] = {};
    // A text too long to be read leaves the buffer empty, which ApplyIconSize takes as a wish for
    // the natural size.
    ReadLabelText(set, Orvic::kPropIconSize, text);
    ApplyIconSize(text);
  } else if (set->HasInt(Orvic::kPropIconNaturalSize) != 0 || set->HasString(Orvic::kPropIconNaturalSize) != 0 ||
             set->HasDWord(Orvic::kPropIconNaturalSize) != 0 || set->HasByte(Orvic::kPropIconNaturalSize) != 0) {
    if (m_icon && m_icon->GetImage() != nullptr) SizeIconToImage();
  }
  if (m_caption) m_caption->LoadFromPropertySet(set);
  if (set->HasInt(Orvic::kPropContentVAlign) != 0) m_contentVAlign = set->GetInt(Orvic::kPropContentVAlign, 0);
  Relayout();
  InvalidateElements();
}

int CTLabelCore::GetContentWidth() {
  const int iw = IconWidth();
  const int tw = TextWidth();
  // A hidden element still has a size, so the type decides what is counted.
  switch (m_labelType) {
    case kLabelIconText:
      // The interval counts only between two parts that have a width: icon 16, text 40 and
      // interval 4 give 60, but with an empty text the result is 16.
      if (m_interval >= -iw) return iw > 0 && tw > 0 ? tw + iw + m_interval : tw + iw;
      // A negative interval wider than the icon puts the icon right of the text's start.
      return std::max(-m_interval, tw);
    case kLabelIconOnly:
      return iw;
    case kLabelTextOnly:
      return tw;
    default:
      return 0;
  }
}

int CTLabelCore::GetContentHeight() {
  switch (m_labelType) {
    case kLabelIconText:
      return std::max(IconHeight(), TextHeight());
    case kLabelIconOnly:
      return IconHeight();
    case kLabelTextOnly:
      return TextHeight();
    default:
      return 0;
  }
}

void CTLabelCore::SetBackground(IPropertySet* set) {
  if (set != nullptr) LoadBackground(set);
}

// ---------------------------------------------------------------------------------------
// IControl operations
// ---------------------------------------------------------------------------------------

void CTLabelCore::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  // Lives until the method returns, so the common properties and the label's own fall into the
  // same update.
  Orvic::ElementHostUpdate update(ElementHost());
  ReadCommonProperties(set);
  ApplyProperties(set);
}

void CTLabelCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // The order matters: what is drawn later lies on top.
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  if (m_icon) m_icon->DrawDirty(target, x + m_iconX, y + m_iconY);
  if (m_caption) m_caption->DrawDirty(target, x + m_textX, y + m_textY);
}

// ---------------------------------------------------------------------------------------
// Core hooks
// ---------------------------------------------------------------------------------------

void CTLabelCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  // An element the core already holds is skipped, so a repeated call does not insert it twice.
  if (m_icon && !Orvic::CoreHoldsElement(this, m_icon.Get()))
    InsertElement(m_icon.Get(), rect, &ClipRect(), m_iconX, m_iconY, 0);
  if (m_caption && !Orvic::CoreHoldsElement(this, m_caption.Get()))
    InsertElement(m_caption.Get(), rect, &ClipRect(), m_textX, m_textY, 0);
  InvalidateElements();
}

void CTLabelCore::OnRectChanging(const RECT*) { Relayout(); }

void CTLabelCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_icon) m_icon->Set3DMode(Mode3D());
  if (m_caption) m_caption->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Content
// ---------------------------------------------------------------------------------------

void CTLabelCore::SetType(int type) {
  m_labelType = type;
  const Shown shown = ShownFor(type);
  if (m_icon) m_icon->SetVisible(shown.icon);
  if (m_caption) m_caption->SetVisible(shown.text);
}

void CTLabelCore::SetIcon(const wchar_t* path) {
  if (path == nullptr || !m_icon) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  // The kind names a single picture, which the icon element (of the background's kind) needs
  // besides the path.
  set->SetInt(Orvic::kImageDescriptionKind, kImageKindOne);
  set->SetString(Orvic::kImageKeyPart, path);
  set->SetInt(Orvic::kPropImageDrawMode, Orvic::kIconDrawMode);
  m_icon->LoadFromPropertySet(set.Get());
  // A new picture puts the icon back to natural size, so an "IconSize" has to be applied after
  // this, as ApplyProperties does.
  SizeIconToImage();
}

void CTLabelCore::SetText(const wchar_t* text) {
  // Null means no change, while an empty text is set like any other.
  if (text == nullptr || !m_caption) return;
  const wchar_t* current = m_caption->GetText();
  if (current != nullptr && std::wcscmp(current, text) == 0) return;
  m_caption->SetText(text);
}

void CTLabelCore::SizeIconToImage() {
  if (!m_icon) return;
  RECT source{};
  IElementImageHolder* holder = m_icon->GetImage() != nullptr ? m_icon->GetInnerImage() : nullptr;
  if (holder != nullptr) holder->GetSourceRect(&source);
  // Only the extent counts: a source part from 32 to 64 across gives a width of 32.
  m_icon->SetSize(source.right - source.left, source.bottom - source.top);
}

void CTLabelCore::ApplyIconSize(const wchar_t* text) {
  if (!m_icon) return;
  if (text[0] == L'\0') {
    if (m_icon->GetImage() != nullptr) SizeIconToImage();
    return;
  }
  const wchar_t* comma = std::wcschr(text, L',');
  // A text without a comma is no size, and the icon shrinks to nothing.
  if (comma == nullptr) {
    m_icon->SetSize(0, 0);
    return;
  }
  // An unparsable number reads as 0.
  int width = 0;
  int height = 0;
  // Each half is scanned by itself, so "24,16" gives 24 by 16 and an unreadable width does not
  // cost the height.
  ScanLayoutNumbers(text, &width, 1);
  ScanLayoutNumbers(comma + 1, &height, 1);
  m_icon->SetSize(width, height);
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

void CTLabelCore::Relayout() {
  // Measured before an auto-sized control changes its rectangle. That is harmless to the steps
  // below, which use this value only when the size is not automatic.
  const SIZE client = ClientSize();
  if (m_autoSize != 0) {
    RECT rect{};
    GetRect(&rect, 0);
    // The top left corner stays where it is; the control grows or shrinks to the right and
    // downwards.
    rect.right = rect.left + GetContentWidth();
    rect.bottom = rect.top + GetContentHeight();
    if (Owner() != nullptr) Owner()->SetRect(&rect);
  } else if (m_autoChangeLine != 0) {
    int width = client.cx;
    // In a client area 200 wide, an icon of 16 and an interval of 4 leave 180 for the text. With
    // an interval of -50 the sum is negative and the text gets the full 200.
    const int iconPart = IconWidth() + m_interval;
    if (m_labelType == kLabelIconText && iconPart > 0) width -= iconPart;
    SetCaptionWidthLimit(width);
  }
  // Comes after the wrapping width is set, because the wrapping can change the text height that
  // Layout places by.
  Layout();
  // This limit is the room from the text's start to the right edge, and m_textX is known only
  // after Layout. The lower bound of 0 covers a text that starts beyond the edge.
  if (m_autoSize == 0 && m_autoChangeLine == 0 && (m_alignMode == Orvic::kAlignLeft || m_alignMode == Orvic::kAlignCenter))
    SetCaptionWidthLimit(std::max(0, static_cast<int>(client.cx) - m_textX));
  else
    SetCaptionWidthLimit(0);
  if (m_icon) MoveElement(m_icon.Get(), m_iconX, m_iconY, TRUE, TRUE);
  if (m_caption) MoveElement(m_caption.Get(), m_textX, m_textY, TRUE, TRUE);
}

void CTLabelCore::Layout() {
  // The alignment shift is added to these offsets at the end, so without the reset they would
  // drift with each layout.
  m_iconX = m_iconY = m_textX = m_textY = 0;
  const int iw = IconWidth();
  const int ih = IconHeight();
  const int th = TextHeight();
  if (m_labelType == kLabelIconText) {
    // The lower part is moved to match the taller one: text 20 high beside an icon of 32 moves
    // down 6 in the middle case and 12 at the bottom. kIconTextTop needs no branch, since both
    // stay at 0.
    if (m_textVertAlign == kIconTextMiddle) {
      if (th < ih)
        m_textY = (ih - th) / 2;
      else
        m_iconY = (th - ih) / 2;
    } else if (m_textVertAlign == kIconTextBottom) {
      if (th < ih)
        m_textY = ih - th;
      else
        m_iconY = th - ih;
    }
    if (iw > 0) {
      // Icon 16 with interval 4 starts the text at 20. With interval -50 the text stays at 0 and
      // the icon goes to 34, ending at 50, which is the width GetContentWidth reports for a
      // shorter text.
      if (iw < -m_interval)
        m_iconX = -iw - m_interval;
      else
        m_textX = iw + m_interval;
    }
  }
  const SIZE client = ClientSize();
  if (m_caption) {
    CPropertySetHolder set;
    if (set.Get() != nullptr) {
      // At this point m_textX holds only the icon's share, not the alignment shift. The caption is
      // loaded before the content is measured below, so the alignment uses the sizes it has
      // afterwards.
      set->SetInt(Orvic::kPropWidth, static_cast<int>(client.cx) - m_textX);
      m_caption->LoadFromPropertySet(set.Get());
    }
  }
  // A control sized to its content has no spare room to share out.
  if (m_autoSize != 0) return;
  const int contentWidth = GetContentWidth();
  const int contentHeight = GetContentHeight();
  // Values other than top and bottom centre the content. A client height of 100 and content of 32
  // give 34; content taller than the client gives a negative shift and sticks out at both ends.
  int dy = (static_cast<int>(client.cy) - contentHeight) / 2;
  if (m_contentVAlign == kContentTop) dy = 0;
  if (m_contentVAlign == kContentBottom) dy = static_cast<int>(client.cy) - contentHeight;
  int dx = 0;
  // Centred content that is too wide starts at the left edge. Right alignment has no such bound:
  // content 120 wide in a client of 100 starts at -20, so its beginning is cut off.
  if (m_alignMode == Orvic::kAlignCenter) dx = std::max(0, (static_cast<int>(client.cx) - contentWidth) / 2);
  if (m_alignMode == Orvic::kAlignRight) dx = static_cast<int>(client.cx) - contentWidth;
  m_iconX += dx;
  m_textX += dx;
  m_iconY += dy;
  m_textY += dy;
}

void CTLabelCore::SetCaptionWidthLimit(int width) {
  // The wrap flag goes along with each limit, so a changed flag reaches the caption at the next
  // Relayout.
  if (m_caption) m_caption->SetAutoLine(m_autoChangeLine, width);
}

// These four report a size whether or not the element is shown, so a caller has to look at
// m_labelType to know if it counts.
int CTLabelCore::IconWidth() { return m_icon ? m_icon->GetWidth() : 0; }
int CTLabelCore::IconHeight() { return m_icon ? m_icon->GetHeight() : 0; }
int CTLabelCore::TextWidth() { return m_caption ? m_caption->GetWidth() : 0; }
int CTLabelCore::TextHeight() { return m_caption ? m_caption->GetHeight() : 0; }

SIZE CTLabelCore::ClientSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

}  // namespace Orvic
