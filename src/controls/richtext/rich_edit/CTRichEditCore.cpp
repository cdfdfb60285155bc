/*
 * Loads the rich edit's properties, sizes the control and its content to each other, and answers
 * drawing and window messages. Content is never patched in place when its width or layout settings
 * change: Rebuild clears it and replays m_storedMarkup, the markup kept from earlier appends.
 * Until the control has an id, AutoSize and the caption wait in the pending set, and
 * ApplyCommonProperties takes them up. Clearing, building and announcing can end the control, so
 * Ended() is asked again before work goes on.
 */
#include "controls/richtext/rich_edit/CTRichEditCore.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IContainer.h"
#include "orvic/IDialog.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementServices.h"
#include "framework/properties/LayoutPropertyReads.h"

namespace Orvic {

namespace {

// The keys whose presence asks for the content to be built again.
constexpr std::uint32_t kRichEditRebuildIntKeys[] = {kPropRichLayoutMaxLineCount, kPropRichEditMinWidth,
                                                     kPropRichEditMinHeight,    kPropRichEditDefaultSize,
                                                     kPropLineSpacing,          kRichLineChangeIndentId};
constexpr std::uint32_t kRichEditRebuildDWordKeys[] = {kPropRichEditDefaultColor, kPropRichEditOneByOneTime};

// A DefaultFormat keeps what stands up to its last '>'; without one nothing.
std::wstring CutAfterLastTag(std::wstring format) {
  // "<x>%s</x> tail" is cut to "<x>%s</x>", while a bare "%s" becomes empty. With an empty format
  // ApplyCaption adds the caption as plain text.
  const std::size_t last = format.rfind(L'>');
  if (last == std::wstring::npos) return std::wstring();
  format.resize(last + 1);
  return format;
}

// The caption put in place of the format's first "%s", with its '<' written as entities; "%%"
// is one '%' and every other '%' stays as written. The format is never handed to a printf.
std::wstring FormatRichEditCaption(const std::wstring& format, const std::wstring& caption) {
  // The result is parsed as markup, so a '<' of the caption must not open a tag there.
  std::wstring escaped;
  for (wchar_t c : caption) {
    if (c == L'<')
      escaped += L"&lt;";
    else
      escaped.push_back(c);
  }
  std::wstring out;
  bool placed = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // With the caption "a<b", the format "5%% %s %s" gives "5% a&lt;b %s": only the first "%s" is
    // replaced. A '%' at the very end has no next character and is copied.
    if (format[i] == L'%' && i + 1 < format.size()) {
      if (format[i + 1] == L'%') {
        out.push_back(L'%');
        ++i;
        continue;
      }
      if (format[i + 1] == L's' && !placed) {
        out += escaped;
        placed = true;
        ++i;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  // The limit counts the finished text, so each '<' of the caption uses up four characters of it.
  if (out.size() > kRichEditFormattedChars) out.resize(kRichEditFormattedChars);
  return out;
}

}  // namespace

CTRichEditCore::CTRichEditCore() { m_defaultFont = GetConfiguredDefaultFont(); }

// Uninit already empties the list on a regular release; this loop covers images still held when
// the object goes without it or gains some after it.
CTRichEditCore::~CTRichEditCore() {
  for (RichLineImageItem* item : m_images) DropImage(item);
  m_images.clear();
}

void CTRichEditCore::Uninit() {
  Destroy();
  if (m_text) m_text->RemoveTopLines(0, m_text->GetLineCount());
  for (RichLineImageItem* item : m_images) DropImage(item);
  m_images.clear();
  // Flash timers belong to the same timer object and stop here too, which is why their ids are
  // forgotten below along with the display and scroll timers.
  m_timers.KillAllTimers();
  m_oneByOneTimer = m_scrollTimer = 0;
  m_bOneByOneRunning = false;
  m_flashTimers.clear();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTRichEditCore::SetProperty(IPropertySet* set) {
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  StandardControlCore::SetProperty(set);
  if (set != nullptr && !Ended()) LoadOwnProperties(set);
}

// The order of the steps matters. Rebuild keys are looked up before the element loads from the
// set, the caption settings are read before the caption, and the replay comes after everything
// that shapes the content.
void CTRichEditCore::LoadOwnProperties(IPropertySet* set) {
  const bool created = IsCreated();
  // The font fields of LogFont; the height always counts pixels of the character.
  ReadFontFields(set, m_defaultFont, nullptr);
  // In a LOGFONT a positive height measures the whole cell and a negative one the character, so 16
  // is stored as -16; zero and negative heights stay.
  if (set->HasInt(kFontHeightId) != 0 && m_defaultFont.lfHeight > 0) m_defaultFont.lfHeight = -m_defaultFont.lfHeight;
  if (set->HasInt(kPropRichLayoutMaxLineCount) != 0)
    m_nMaxLineCount = std::max(0, set->GetInt(kPropRichLayoutMaxLineCount, 0));
  if (set->HasInt(kRichLineShowClipContentId) != 0) m_nShowClipContent = set->GetInt(kRichLineShowClipContentId, 0);
  // Present before the element takes WordBreak out of the set.
  bool rebuild = set->HasString(kRichLineMarginId) != 0;
  for (std::uint32_t key : kRichEditRebuildIntKeys) rebuild = rebuild || set->HasInt(key) != 0;
  for (std::uint32_t key : kRichEditRebuildDWordKeys) rebuild = rebuild || set->HasDWord(key) != 0;
  if (m_text) m_text->LoadFromPropertySet(set);
  if (set->HasInt(kPropAutoSize) != 0) {
    // Before creation m_nAutoSize keeps its old value and only the pending set changes.
    if (created) {
      m_nAutoSize = set->GetInt(kPropAutoSize, 0) != 0 ? 1 : 0;
      Resize();
    } else if (PendingSet() != nullptr) {
      set->CopyIntTo(PendingSet(), kPropAutoSize);
    }
  }
  if (set->HasInt(kPropRichEditMinWidth) != 0) {
    m_nMinWidth = ClampToLayout(set->GetInt(kPropRichEditMinWidth, 0));
    Resize();
  }
  if (set->HasInt(kPropDialogMaxWidth) != 0 && m_nAutoSize != 0 && created && m_text) m_text->SetAlignment(0);
  if (set->HasInt(kPropRichEditMinHeight) != 0) {
    m_nMinHeight = ClampToLayout(set->GetInt(kPropRichEditMinHeight, 0));
    Resize();
  }
  if (set->HasDWord(kPropRichEditDefaultColor) != 0)
    m_defaultColor = static_cast<COLORREF>(set->GetDWord(kPropRichEditDefaultColor, 0));
  if (set->HasDWord(kPropRichEditLinkColor) != 0)
    m_linkColor = static_cast<COLORREF>(set->GetDWord(kPropRichEditLinkColor, 0));
  if (set->HasDWord(kPropRichEditLinkHoverColor) != 0)
    m_linkHoverColor = static_cast<COLORREF>(set->GetDWord(kPropRichEditLinkHoverColor, 0));
  ReadLayoutPlace(set, kPropRichEditDefaultSize, &m_nDefaultSize);
  if (set->HasInt(kPropRichEditAlignMode) != 0) {
    m_nAlign = set->GetInt(kPropRichEditAlignMode, 0);
    // A new alignment moves the lines, so the area they leave and the area they take must both be
    // repainted: once before Resize and once after.
    if (m_text) InvalidateElement(m_text.Get());
    Resize();
    if (m_text) InvalidateElement(m_text.Get());
  }
  if (set->HasInt(kPropRichEditUseTextCaption) != 0)
    m_bUseTextCaption = set->GetInt(kPropRichEditUseTextCaption, 1) != 0 ? 1 : 0;
  // Read ahead of the caption, so a set that carries both puts the new caption into the new
  // format. A new format alone does not change content already built.
  if (set->HasString(kPropRichEditDefaultFormat) != 0) {
    m_defaultFormat = CutAfterLastTag(ReadStringProperty(set, kPropRichEditDefaultFormat));
    set->RemoveString(kPropRichEditDefaultFormat);
  }
  if (set->HasString(kCaptionPropertyId) != 0) {
    if (created)
      ApplyCaption(ReadStringProperty(set, kCaptionPropertyId));
    else if (PendingSet() != nullptr)
      set->CopyStringTo(PendingSet(), kCaptionPropertyId);
  }
  // The replay sees the new colours, sizes, alignment and caption at once. The link colours are
  // not among the rebuild keys, so a set with only those leaves the built links as they are.
  if (rebuild) Rebuild();
  if (Ended()) return;
  if (m_caret) {
    if (m_caret->LoadFromPropertySet(set) != 0) InvalidateElement(m_caret.Get());
    // The caret has just loaded from the caller's set; height and blink interval are put back to
    // the rich edit's own constants whatever that set held.
    m_caret->SetHeight(kRichEditCaretHeight);
    m_caret->SetBlinkInterval(kRichEditCaretBlink);
  }
  if (set->HasDWord(kPropRichEditOneByOneTime) != 0) {
    // A running display is ended with all items shown and is not restarted here; the new interval
    // counts from the next StartOneByOne, where 0 means no display at all.
    if (m_bOneByOneRunning) {
      StopOneByOne();
      if (m_text) InvalidateElement(m_text.Get());
    }
    m_oneByOneInterval = static_cast<std::uint32_t>(set->GetDWord(kPropRichEditOneByOneTime, 0) & 0xFFFFFFFFu);
  }
  if (set->HasInt(kPropRichEditStopOneByOneOnPress) != 0)
    m_bStopOneByOneOnPress = set->GetInt(kPropRichEditStopOneByOneOnPress, 1) != 0 ? 1 : 0;
  if (set->HasInt(kPropRichEditSelectEnable) != 0)
    m_bSelectEnable = set->GetInt(kPropRichEditSelectEnable, 0) != 0 ? 1 : 0;
  if (set->HasInt(kPropRichEditAutoScrollScreen) != 0) {
    m_nAutoScrollScreen = set->GetInt(kPropRichEditAutoScrollScreen, 1);
    // Before creation nothing is announced; the WM_CREATE case does it then.
    if (created) AnnounceAutoScrollScreen();
  }
  // These three belong to this control alone: the set goes on without them.
  set->RemoveInt(kPropRichEditUseTextCaption);
  set->RemoveInt(kPropRichEditStopOneByOneOnPress);
}

void CTRichEditCore::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || !IsCreated()) return;
  // Taken before the caption, so the caption's content is built with the sizing mode already in
  // force.
  if (pending->HasInt(kPropAutoSize) != 0) {
    m_nAutoSize = pending->GetInt(kPropAutoSize, 0) != 0 ? 1 : 0;
    Resize();
  }
  if (pending->HasString(kCaptionPropertyId) != 0) {
    ApplyCaption(ReadStringProperty(pending, kCaptionPropertyId));
    // The standard step showed the control before it held its caption: the caption appears
    // one item at a time as it would have on that show.
    if (!Ended() && NodeTree() != nullptr && NodeTree()->GetNodeOwnVisible(GetControlID()) != 0 && !m_bOneByOneRunning)
      StartOneByOne(1);
  }
}

void CTRichEditCore::ApplyCaption(const std::wstring& caption) {
  const ComponentCallGuard guard(this);
  Clear();
  if (Ended()) return;
  // A caption "a<b" is read as markup in the first case, added as literal text in the second, and
  // placed in the format as "a&lt;b" in the third.
  if (m_bUseTextCaption == 0)
    PushBackHtmlString(caption.c_str());
  else if (m_defaultFormat.empty())
    PushBackText(caption.c_str());
  else
    PushBackHtmlString(FormatRichEditCaption(m_defaultFormat, caption).c_str());
}

// ---------------------------------------------------------------------------------------
// Size, rebuilding and placement
// ---------------------------------------------------------------------------------------

void CTRichEditCore::Resize() {
  if (!m_text) return;
  if (m_nAutoSize != 0) {
    // The top left corner stays and each length is the larger of content and minimum: content of
    // 120 x 30 with a minimum of 150 x 20 gives 150 x 30.
    if (IsCreated() && Owner() != nullptr) {
      RECT rect{};
      GetRect(&rect, FALSE);
      const RECT sized{rect.left, rect.top, rect.left + std::max(m_text->GetWidth(), m_nMinWidth),
                       rect.top + std::max(m_text->GetHeight(), m_nMinHeight)};
      // SetRect is called for a real change only. Under auto size TakeWrapWidth refuses the new
      // width, so OnRectChanging does not start a rebuild from here.
      if (!plat::EqualRect(&rect, &sized)) Owner()->SetRect(&sized);
    }
    m_text->SetAlignment(0);
  } else {
    m_text->SetAlignment(m_nAlign);
  }
  PlaceImages();
}

void CTRichEditCore::Rebuild() {
  if (!m_storedMarkup.empty() && !m_bRebuilding) {
    // Must be a copy, because the append below writes to m_storedMarkup while this text is being
    // parsed.
    const std::wstring markup = m_storedMarkup;
    // The same content built again (for a new width) goes on appearing where it was.
    const int shown = m_bOneByOneRunning ? m_nShownCount : 0;
    // While the flag is set, a nested call cannot start a second replay and size reports are held
    // back; the single report follows at the end.
    m_bRebuilding = true;
    Clear();
    PushBackHtmlString(markup.c_str());
    m_bRebuilding = false;
    if (shown > 0 && !Ended()) StartOneByOne(shown);
  }
  ReportContentSize();
}

// True means the element has the new width but the lines are still the old ones, so the caller
// must call Rebuild. The starting value -1 lets the first real width through.
bool CTRichEditCore::TakeWrapWidth(int width) {
  if (!m_text || m_nAutoSize != 0 || width == m_nWrapWidth) return false;
  m_nWrapWidth = width;
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kPropDialogMaxWidth, width);
    m_text->LoadFromPropertySet(set.Get());
  }
  return true;
}

void CTRichEditCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  ElementHostUpdate update(ElementHost());
  // Only the width is compared, so a move or a change of height alone causes no rebuild here.
  if (TakeWrapWidth(newRect->right - newRect->left)) Rebuild();
}

void CTRichEditCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || ElementHost() == nullptr || !m_text) return;
  bool changed = false;
  // Placement can happen many times, but the elements may join the scene only once. The caret
  // joins hidden and appears on focus.
  if (!CoreHoldsElement(this, m_text.Get())) {
    AddElement(m_text.Get(), -m_offsetX, -m_offsetY, 0);
    if (m_caret) {
      m_caret->SetVisible(0);
      AddElement(m_caret.Get(), 0, 0, 0);
    }
    changed = true;
  }
  // The first placement also gives the content the control's width to wrap at.
  changed = TakeWrapWidth(rect->right - rect->left) || changed;
  // TakeWrapWidth stands left of the || so that it runs even when the elements were just added;
  // both causes share one rebuild.
  if (changed) Rebuild();
}

void CTRichEditCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_text) m_text->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Drawing and messages
// ---------------------------------------------------------------------------------------

void CTRichEditCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  // Without a background image, content or caret nothing is drawn, not even the standard part.
  if (target == nullptr || BackgroundImage() == nullptr || !m_text || !m_caret) return;
  StandardControlCore::Draw(target, x, y);
  // Images lie over the background and under the text. Their places are content coordinates: top
  // 500 at a scroll offset of 480 is drawn 20 below y.
  for (RichLineImageItem* item : m_images) {
    if (item->element != nullptr && item->element->IsShown() != 0)
      item->element->DrawDirty(target, x + item->left - m_offsetX, y + item->top - m_offsetY);
  }
  m_text->DrawDirty(target, x - m_offsetX, y - m_offsetY);
}

BOOL CTRichEditCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE:
      if (m_nAutoSize == 0) AnnounceAutoScrollScreen();
      return 0;
    case plat::WM_SIZE:
      Rebuild();
      return 0;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
      if (m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(message.message == plat::WM_SETFOCUS ? 1 : 0);
      return 0;
    case plat::WM_SETCURSOR:
      // Answering 0 leaves the cursor to others; 1 says it has been set.
      if (m_nCursorId == 0) return 0;
      ApplyCursor(m_nCursorId);
      return 1;
    case plat::WM_KEYDOWN: {
      // GetKeyState is negative while the key is down.
      const bool control = plat::GetKeyState(static_cast<int>(plat::VK_CONTROL)) < 0 ||
                           plat::GetKeyState(static_cast<int>(plat::VK_RCONTROL)) < 0;
      if ((message.wParam == 'C' || message.wParam == 'c') && control) CopySelection();
      // Every key press is answered as taken, not only the copy shortcut.
      return 1;
    }
    case plat::WM_MOUSEMOVE:
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_MOUSELEAVE:
      return HandleMouseMessage(message);
    default:
      return 0;
  }
}

void CTRichEditCore::Show(BOOL show) {
  StandardControlCore::Show(show);
  // Showing a control again starts the display over from its first item; hiding leaves it stopped.
  StopOneByOne();
  if (show != 0) StartOneByOne(1);
}

// Overwrites m_oneByOneTimer without stopping an earlier timer, so Show stops the display first
// and ApplyCommonProperties starts it only when none runs.
void CTRichEditCore::StartOneByOne(int shown) {
  if (!m_text) return;
  const int items = m_text->GetItemCount();
  if (m_oneByOneInterval == 0 || items < 1) {
    // A count of 0 lifts the limit: all items show.
    m_text->SetShownItemCount(0);
    return;
  }
  // A resumed display may find less content: 12 shown of only 8 items becomes 8.
  m_nShownCount = std::min(shown, items);
  m_bOneByOneRunning = true;
  m_oneByOneTimer = m_timers.SetTimer(m_oneByOneInterval, 0, &m_timerSink);
  // Only a start from the first item returns the view to the top; a display resumed by Rebuild at
  // a later item keeps its scroll place.
  if (shown == 1) ChangeOffset(0);
  m_text->SetShownItemCount(m_nShownCount);
  InvalidateElement(m_text.Get());
}

}  // namespace Orvic
