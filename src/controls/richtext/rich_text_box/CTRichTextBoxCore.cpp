/*
 * Holds the content of a rich text control in one text element and keeps that element's
 * properties, placement, clipping and fade in step with the control. The margins and the content
 * origin are the shared state: the view rectangle, the visible rectangle, drawing and the offset
 * event are all worked out from them. A caption, fade or size setting that arrives before creation
 * waits in the pending set, and ApplyCommonProperties applies it once the control exists. Events
 * and content changes can end the control, so the code checks Ended() or a Fire method's false
 * result before it touches members again.
 */
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "platform/User.h"
#include "runtime/io/TextScan.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"
#include "framework/properties/LayoutPropertyReads.h"

namespace Orvic {

CTRichTextBoxCore::CTRichTextBoxCore() {
  m_defaultFont = GetConfiguredDefaultFont();
  if (m_caret) m_caret->SetVisible(0);
}

CTRichTextBoxCore::~CTRichTextBoxCore() {
  // Outside an append the vector is empty; elements a failed append left behind are freed.
  for (RichTextElement* element : m_pending) delete element;
  m_pending.clear();
}

// The clock is left first, so no fade tick arrives while the content is being taken down. The
// hover pointers refer to elements of the text and must not outlive its Clear.
void CTRichTextBoxCore::Uninit() {
  m_fadeClock.Subscription().Leave();
  if (m_text) m_text->Clear();
  m_pHoverLink = nullptr;
  m_pHoverImage = nullptr;
  Destroy();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  const ComponentCallGuard guard(this);
  // Read once, because it decides for both the fade and the caption below whether the value acts
  // now or is copied to the pending set.
  const bool created = IsCreated();
  if (set->HasInt(kPropRichTextBoxAutoScrollToBottom) != 0)
    m_bAutoScrollToBottom = set->GetInt(kPropRichTextBoxAutoScrollToBottom, 1) != 0 ? 1 : 0;
  if (set->HasDWord(kPropTextColor) != 0) m_textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
  if (set->HasDWord(kRichTextLinkColorId) != 0)
    m_linkColor = static_cast<COLORREF>(set->GetDWord(kRichTextLinkColorId, 0));
  if (set->HasDWord(kRichTextLinkHoverColorId) != 0)
    m_linkHoverColor = static_cast<COLORREF>(set->GetDWord(kRichTextLinkHoverColorId, 0));
  if (set->HasInt(kPropRichTextBoxBottomFirst) != 0)
    m_bBottomFirst = set->GetInt(kPropRichTextBoxBottomFirst, 0) != 0 ? 1 : 0;
  if (set->HasInt(kRichTextHorzAlignId) != 0) m_nElemAlign = set->GetInt(kRichTextHorzAlignId, 0);
  if (set->HasInt(kRichTextVertAlignId) != 0) m_nElemVAlign = set->GetInt(kRichTextVertAlignId, 0);
  if (set->HasString(kPropTextEffect) != 0) {
    const std::wstring effect = ReadStringProperty(set, kPropTextEffect);
    // An empty effect string leaves the default effect as it was.
    if (!effect.empty()) TextEffectText().Parse(effect.c_str(), m_defaultEffect);
  }
  if (set->HasInt(kPropRichLayoutContentFade) != 0) {
    if (created)
      ApplyContentFade(set->GetInt(kPropRichLayoutContentFade, 0) != 0 ? 1 : 0, true);
    else if (PendingSet() != nullptr)
      set->CopyIntTo(PendingSet(), kPropRichLayoutContentFade);
  }
  if (set->HasInt(kPropRichTextBoxSelectEnable) != 0)
    m_bSelectEnable = set->GetInt(kPropRichTextBoxSelectEnable, 0) != 0 ? 1 : 0;
  // Height and blink interval are set after the load, so the box's constants replace whatever the
  // set gave the caret for them.
  if (m_caret) {
    if (m_caret->LoadFromPropertySet(set) != 0) InvalidateElement(m_caret.Get());
    m_caret->SetHeight(kRichTextBoxCaretHeight);
    m_caret->SetBlinkInterval(kRichTextBoxCaretBlink);
  }
  // False means the control ended while the view size event ran; nothing after this may touch it.
  if (!ApplyMargin(set)) return;
  if (ApplySizeProperties(set)) AutoSizeToContent();
  if (Ended()) return;
  ReadFontFields(set, m_defaultFont, nullptr);
  // The element reads the same set the steps above may have added to: ApplyMargin writes the wrap
  // width and ApplySizeProperties the maximum width. Loading it earlier would miss both.
  if (m_text) m_text->LoadFromPropertySet(set);
  UpdateVisibleRect();
  InvalidateElements();
  if (set->HasInt(kPropRichTextBoxUseTextCaption) != 0)
    m_bUseTextCaption = set->GetInt(kPropRichTextBoxUseTextCaption, 1) != 0 ? 1 : 0;
  // The caption comes last, so its text is appended with the colours, font and margins of this
  // same set, and after m_bUseTextCaption, which ApplyCaption reads.
  if (set->HasString(kCaptionPropertyId) != 0) {
    if (created)
      ApplyCaption(ReadStringProperty(set, kCaptionPropertyId));
    else if (PendingSet() != nullptr)
      set->CopyStringTo(PendingSet(), kCaptionPropertyId);
  }
}

// Replays what LoadProperties put aside before creation. The caption goes in before the sizes, so
// AutoSizeToContent measures the new content.
void CTRichTextBoxCore::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || !IsCreated()) return;
  const ComponentCallGuard guard(this);
  if (pending->HasString(kCaptionPropertyId) != 0) ApplyCaption(ReadStringProperty(pending, kCaptionPropertyId));
  if (Ended()) return;
  // The fade is switched on without starting one over the existing elements, unlike a change made
  // through LoadProperties.
  if (pending->HasInt(kPropRichLayoutContentFade) != 0)
    ApplyContentFade(pending->GetInt(kPropRichLayoutContentFade, 0) != 0 ? 1 : 0, false);
  if (ApplySizeProperties(pending)) {
    // The pending set does not reach the element: the wrap limit of auto size goes now.
    if (m_bAutoSize != 0 && m_text) {
      CPropertySetHolder limit;
      if (limit) {
        limit->SetInt(kPropMaxWidth, m_nMaxWidth);
        m_text->LoadFromPropertySet(limit.Get());
      }
    }
    AutoSizeToContent();
  }
}

// The flag is stored even when there is no clock yet; OnSceneChanging then subscribes once a scene
// brings one. With startFade the elements present now fade in from the first, except during a
// relayout.
void CTRichTextBoxCore::ApplyContentFade(BOOL on, bool startFade) {
  m_bContentFade = on;
  UIClockSubscription& clock = m_fadeClock.Subscription();
  if (on == 0) {
    clock.Leave();
    return;
  }
  if (clock.GetClock() == nullptr) return;
  if (startFade && !m_bRelayout && m_text) m_text->StartContentFade(0, m_text->GetElementCount());
  clock.Listen();
}

// Reads up to four comma-separated numbers as left, top, right and bottom. Returns false only if
// the control ended during the view size event; a set without the key gives true.
bool CTRichTextBoxCore::ApplyMargin(IPropertySet* set) {
  if (set->HasString(kPropRichTextBoxMargin) == 0) return true;
  std::wstring text = ReadStringProperty(set, kPropRichTextBoxMargin);
  if (text.size() > static_cast<std::size_t>(kRichTextBoxMarginChars)) text.resize(kRichTextBoxMarginChars);
  int values[4] = {0, 0, 0, 0};
  std::size_t begin = 0;
  for (int& value : values) {
    // Missing numbers stay 0, and taking a substring past the end would throw. For "4,2" the
    // second pass finds no comma and leaves begin at 4, beyond the size of 3, so left is 4, top is
    // 2 and the others are 0.
    if (begin > text.size()) break;
    std::size_t end = text.find(L',', begin);
    if (end == std::wstring::npos) end = text.size();
    value = ClampToLayout(ParseDecimalInt32(std::wstring_view(text).substr(begin, end - begin)));
    begin = end + 1;
  }
  const int oldLeft = m_marginLeft;
  const int oldTop = m_marginTop;
  m_marginLeft = values[0];
  m_marginTop = values[1];
  m_marginRight = values[2];
  m_marginBottom = values[3];
  // Written into the caller's set for the text element to read later. The subtraction runs in 64
  // bits, so large margins cannot overflow before the clamp.
  if (IsCreated())
    set->SetInt(kTextLayoutWrapWidthId, ClampToLayout(std::int64_t{ControlSize().cx} - m_marginLeft - m_marginRight));
  // The origin moves by the change in margin, which keeps the scroll offset. With the left margin
  // going from 5 to 8, an origin of -15 becomes -12, and margin minus origin is 20 both times.
  m_originY += m_marginTop - oldTop;
  m_originX += m_marginLeft - oldLeft;
  MoveContent();
  // No event is fired before creation or under auto size; both count as success.
  return !IsCreated() || m_bAutoSize != 0 || FireViewSize();
}

// Returns true only when a created control took auto size or a minimum from the set, which tells
// the caller to run AutoSizeToContent. Before creation those keys are copied to the pending set,
// unless that is the set being read.
bool CTRichTextBoxCore::ApplySizeProperties(IPropertySet* set) {
  const bool created = IsCreated();
  bool applied = false;
  const auto take = [&](std::uint32_t key, auto store) {
    if (set->HasInt(key) == 0) return;
    if (created) {
      store(ClampToLayout(set->GetInt(key, 0)));
      applied = true;
    } else if (PendingSet() != nullptr && PendingSet() != set) {
      set->CopyIntTo(PendingSet(), key);
    }
  };
  take(kPropAutoSize, [&](int value) {
    m_bAutoSize = value != 0 ? 1 : 0;
    // Adds the current limit to a set that turns auto size on without naming one, so the text
    // element gets it when it loads this set.
    if (m_bAutoSize != 0 && set->HasInt(kPropMaxWidth) == 0) set->SetInt(kPropMaxWidth, m_nMaxWidth);
    if (m_text) m_text->SetAlignToWidestRow(m_bAutoSize);
  });
  // The maximum width is stored before creation too and does not count as applied, so on its own
  // it does not make the caller resize.
  if (set->HasInt(kPropMaxWidth) != 0) m_nMaxWidth = ClampToLayout(set->GetInt(kPropMaxWidth, 0));
  take(kPropMinWidth, [&](int value) { m_nMinWidth = value; });
  take(kPropMinHeight, [&](int value) { m_nMinHeight = value; });
  return applied;
}

// Replaces the whole content; an empty caption leaves it alone. Both branches go through
// AppendHtmlString, so the caption is parsed as markup whatever m_bUseTextCaption says.
void CTRichTextBoxCore::ApplyCaption(const std::wstring& caption) {
  if (caption.empty()) return;
  const ComponentCallGuard guard(this);
  Clear();
  if (Ended()) return;
  if (m_bUseTextCaption != 0)
    AppendHtmlString((L"<font>" + caption + L"</font>").c_str());
  else
    AppendHtmlString(caption.c_str());
}

void CTRichTextBoxCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_text) m_text->Set3DMode(Mode3D());
}

void CTRichTextBoxCore::OnSceneChanging(IScene* scene) {
  StandardControlCore::OnSceneChanging(scene);
  m_fadeClock.Follow(scene);
  // A fade that is on goes on with the new scene's clock.
  if (m_bContentFade != 0 && IsCreated()) m_fadeClock.Subscription().Listen();
}

// ---------------------------------------------------------------------------------------
// Placement, drawing and the visible rectangle
// ---------------------------------------------------------------------------------------

SIZE CTRichTextBoxCore::ControlSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

// The client area less the margins, in control coordinates: a 200 by 100 control with margins 5,
// 5, 10, 5 gives 5, 5, 190, 95.
RECT CTRichTextBoxCore::ViewRect() {
  const SIZE size = ControlSize();
  return RECT{m_marginLeft, m_marginTop, size.cx - m_marginRight, size.cy - m_marginBottom};
}

// Not held at zero: margins larger than the control give a negative height, and the width below
// behaves the same.
int CTRichTextBoxCore::GetViewHeight() { return ControlSize().cy - m_marginTop - m_marginBottom; }

int CTRichTextBoxCore::GetViewWidth() { return ControlSize().cx - m_marginLeft - m_marginRight; }

// The view in content coordinates. With a left margin of 5 and an origin of -15, the visible part
// starts 20 into the content.
RECT CTRichTextBoxCore::VisibleRect() {
  const int left = m_marginLeft - m_originX;
  const int top = m_marginTop - m_originY;
  return RECT{left, top, left + GetViewWidth(), top + GetViewHeight()};
}

void CTRichTextBoxCore::UpdateVisibleRect() {
  if (!m_text) return;
  const RECT visible = VisibleRect();
  m_text->UpdateVisibleRows(&visible);
}

void CTRichTextBoxCore::MoveContent() {
  if (m_text) MoveElement(m_text.Get(), m_originX, m_originY, 1, 1);
}

// Inserts the text and the caret once, when a rectangle, scene and host are all there. Later calls
// stop at the check that the host already holds the text.
void CTRichTextBoxCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || ElementHost() == nullptr || !m_text) return;
  if (CoreHoldsElement(this, m_text.Get())) return;
  const RECT view = ViewRect();
  RECT clip{};
  plat::IntersectRect(&clip, &ClipRect(), &view);
  InsertElement(m_text.Get(), rect, &clip, m_originX, m_originY, 0);
  if (m_caret) {
    m_caret->SetVisible(0);
    InsertElement(m_caret.Get(), rect, &clip, m_originX, m_originY, 0);
  }
  UpdateVisibleRect();
}

// The text gets the part of the clip inside the view, shifted into content coordinates; the
// returned clip itself is not narrowed.
RECT* CTRichTextBoxCore::UpdateClipRect() {
  RECT* clip = StandardControlCore::UpdateClipRect();
  if (m_text && clip != nullptr) {
    const RECT view = ViewRect();
    RECT visible{};
    plat::IntersectRect(&visible, clip, &view);
    plat::OffsetRect(&visible, -m_originX, -m_originY);
    m_text->SetRect(&visible);
  }
  return clip;
}

void CTRichTextBoxCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  StandardControlCore::Draw(target, x, y);
  // The content lies at the origin inside the control.
  if (m_text) m_text->DrawDirty(target, x + m_originX, y + m_originY);
}

BOOL CTRichTextBoxCore::Clone(IControl* target) {
  const BOOL cloned = StandardControlCore::Clone(target);
  if (cloned == 0) return 0;
  // A target that is not a rich text box keeps just what the base class copied. For an empty
  // source the buffer is a lone terminator, so the target is cleared and given an empty string.
  if (auto* box = dynamic_cast<IRichTextBox*>(target)) {
    // The whole markup: its length first, then a buffer of that size and a terminator.
    const int length = GetHtmlString(nullptr, 0);
    std::vector<wchar_t> markup(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    if (length > 0) GetHtmlString(markup.data(), length);
    box->Clear();
    box->AppendHtmlString(markup.data());
  }
  IControlCore* targetCore = ControlManager() != nullptr ? ControlManager()->GetControlCore(target->GetControlID()) : nullptr;
  if (BackgroundImage() != nullptr && targetCore != nullptr && targetCore->GetBackground() != nullptr)
    BackgroundImage()->CopyTo(targetCore->GetBackground());
  return cloned;
}

// ---------------------------------------------------------------------------------------
// The fade clock
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::OnFadeTick() {
  // Each tick advances the fade by the clock's interval, or by a fixed step when there is no
  // clock.
  if (!m_text) return;
  IUIClock* clock = m_fadeClock.Subscription().GetClock();
  m_text->ContentFadeTick(clock != nullptr ? clock->GetInterval() : kRichTextBoxFadeStep);
  InvalidateElement(m_text.Get());
}

// Only sets the fade back to its start for all elements; it does not subscribe to the clock, so
// progress still depends on OnFadeTick being called.
void CTRichTextBoxCore::RestartFade() {
  if (!m_text || m_text->GetElementCount() < 1) return;
  m_text->StartContentFade(0, m_text->GetElementCount());
  InvalidateElement(m_text.Get());
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

bool CTRichTextBoxCore::FireContentOffset() {
  // Reports how far the content is scrolled, the same left and top that VisibleRect computes.
  return FireContentOffsetEvent(*this, m_marginLeft - m_originX, m_marginTop - m_originY);
}

bool CTRichTextBoxCore::FireContentSize(int width, int height) {
  // Without a manager the stored size stays unchanged. Otherwise it is stored before the event, so
  // a handler that reads it sees the new values.
  if (ControlManager() == nullptr) return !Ended();
  m_nContentWidth = width;
  m_nContentHeight = height;
  return FireValuePairEvent(*this, kEventKeyContentSizeChanged, kHandlerContentSizeChanged, kSetKeyContentWidth, width,
                            kSetKeyContentHeight, height);
}

bool CTRichTextBoxCore::FireViewSize() {
  CPropertySetHolder set;
  // A set that cannot be made skips the event but is no reason to stop; the result still depends
  // only on whether the control has ended.
  if (!set) return !Ended();
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentViewSizeChanged));
  set->SetInt(kSetKeyContentViewHeight, GetViewHeight());
  set->SetInt(kSetKeyContentViewWidth, GetViewWidth());
  FireEventOI(kEventKeyContentViewSizeChanged, set.Get(), -1);
  return !Ended();
}

IControl* CTRichTextBoxCore::ParentScrollView() {
  // Looks at the direct parent alone; a scroll view further up is not found.
  IControl* parent = GetParent();
  return parent != nullptr && parent->GetTypeID() == kScrollViewCtrlId ? parent : nullptr;
}

IScrollBar* CTRichTextBoxCore::ParentVScrollBar() {
  // A dynamic_cast of null gives null, so a parent that is no scroll view and a view without a
  // vertical bar both end in null.
  auto* view = dynamic_cast<IScrollView*>(ParentScrollView());
  return view != nullptr ? dynamic_cast<IScrollBar*>(view->GetVScrollBar()) : nullptr;
}

}  // namespace Orvic
