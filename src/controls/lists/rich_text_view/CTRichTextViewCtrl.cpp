// CTRichTextViewCtrl: recognising the children, and what each child's events do to the other.
#include "controls/lists/rich_text_view/CTRichTextViewCtrl.h"

#include <algorithm>
#include <cstdint>

#include "controls/lists/ChildNotice.h"
#include "controls/lists/scroll_view/ScrollViewKeys.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IRichEdit.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollContent.h"
#include "orvic/IScrollView.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A type key the layout writes as a DWORD; an integer is read too.
std::uint32_t RichTextViewChildType(IPropertySet* creation) {
  if (creation->HasDWord(kServiceKeyTypeId) != 0)
    return static_cast<std::uint32_t>(creation->GetDWord(kServiceKeyTypeId, 0) & 0xFFFFFFFFu);
  return static_cast<std::uint32_t>(creation->GetInt(kServiceKeyTypeId, 0));
}

}  // namespace

void CTRichTextViewCtrl::Uninit() {
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

IControl* CTRichTextViewCtrl::ChildControl(int id) { return ChildControlById(UILib(), ControlManager(), id); }

IScrollView* CTRichTextViewCtrl::ScrollView() { return dynamic_cast<IScrollView*>(ChildControl(m_nScrollViewId)); }

IRichEdit* CTRichTextViewCtrl::RichEdit() { return dynamic_cast<IRichEdit*>(ChildControl(m_nRichEditId)); }

void CTRichTextViewCtrl::OnChildCreated(int childId, IPropertySet* creation) {
  const std::uint32_t type = RichTextViewChildType(creation);
  if (type == kScrollViewCtrlId) {
    // The first scroll view only: a second one is ignored.
    if (m_nScrollViewId != 0 || dynamic_cast<IScrollView*>(ChildControl(childId)) == nullptr) return;
    m_nScrollViewId = childId;
    QueryVerticalStep();
    // A rich edit declared first has reported its length already: the bar takes it now, as if
    // it had just been reported.
    if (m_nContentHeight > 0) OnContentHeight(m_nContentHeight);
  } else if (type == kRichEditCtrlId) {
    if (RichEdit() == nullptr && dynamic_cast<IRichEdit*>(ChildControl(childId)) != nullptr) m_nRichEditId = childId;
  }
}

void CTRichTextViewCtrl::QueryVerticalStep() {
  IControlManager* manager = ControlManager();
  if (manager == nullptr || ScrollView() == nullptr) return;
  int step = m_nVerticalStep;
  LRESULT result = 0;
  manager->DispatchControlMessage(kScrollViewStepQuery, reinterpret_cast<WPARAM>(&step), 0, &result, m_nScrollViewId);
  // A step below 1 would scroll nothing: the step stays.
  if (step >= 1) m_nVerticalStep = step;
}

// ---------------------------------------------------------------------------------------
// Messages and child events
// ---------------------------------------------------------------------------------------

BOOL CTRichTextViewCtrl::HandleControlMessage(IPropertySet* message) {
  const ControlMessage read = ControlMessage::Read(message);
  if (read.message == plat::WM_CREATE) {
    if (ControlManager() != nullptr && GetControlID() != 0) ControlManager()->SetNotifyParent(GetControlID(), 1);
  } else if (const ChildNotice notice = ChildNotice::Read(read)) {
    OnChildEvent(notice.childId, notice.event);
  }
  return 0;
}

void CTRichTextViewCtrl::OnChildEvent(int childId, IPropertySet* event) {
  const auto key = static_cast<std::uint32_t>(event->GetInt(kSetKeyEventKey, 0));
  const auto message = static_cast<UINT>(event->GetInt(kSetKeyMessage, 0));
  // 1. A child's creation: its WM_CREATE, whose first parameter is the creation set.
  if (key == kEventKeyMessage && message == plat::WM_CREATE) {
    auto* creation = reinterpret_cast<IPropertySet*>(event->GetDWord(kRichTextViewCreationSetKey, 0));
    if (creation != nullptr) OnChildCreated(childId, creation);
    return;
  }
  // 2. A wheel turned over a child scrolls the scroll view (which has had its own already).
  if (key == kEventKeyMessage) {
    if (message != plat::WM_MOUSEWHEEL || childId == m_nScrollViewId || ScrollView() == nullptr) return;
    if (IControlCore* core = ControlManager() != nullptr ? ControlManager()->GetControlCore(m_nScrollViewId) : nullptr)
      core->HandleControlMessage(event);
    return;
  }
  if (childId == m_nScrollViewId)
    OnScrollViewEvent(key, event);
  else
    OnOtherChildEvent(childId, key, event);
}

void CTRichTextViewCtrl::OnScrollViewEvent(std::uint32_t key, IPropertySet* event) {
  if (key == kEventKeySVScrollBarDisappear || key == kEventKeySVClientChange) {
    FitRichEditToClient();
  } else if (key == kEventKeySBThumbPosChange) {
    // The vertical bar only.
    if (event->GetInt(kSBEventKeyHorizontal, 0) != 0) return;
    const auto* info = reinterpret_cast<const SCROLLINFO*>(event->GetDWord(kSBEventKeyScrollInfo, 0));
    if (info == nullptr) return;
    const std::int64_t y = static_cast<std::int64_t>(m_nVerticalStep) * info->nPos;
    if (y < 0 || y > INT32_MAX) return;
    ShowTextAt(static_cast<int>(y));
  } else if (key == kEventKeySVGetScrollStep) {
    const int step = event->GetInt(kPropVScrollStep, 0);
    if (step >= 1) m_nVerticalStep = step;
  }
}

void CTRichTextViewCtrl::OnOtherChildEvent(int childId, std::uint32_t key, IPropertySet* event) {
  const auto adopt = [&] {
    if (RichEdit() == nullptr && dynamic_cast<IRichEdit*>(ChildControl(childId)) != nullptr) m_nRichEditId = childId;
  };
  if (key == kEventKeyContentSizeChanged) {
    adopt();
    // Only the rich edit's length is the text's: another child's would set a wrong range.
    if (childId == m_nRichEditId) OnContentHeight(event->GetInt(kSetKeyContentHeight, 0));
  } else if (key == kEventREOffsetChange) {
    adopt();
    // The set carries the offset under the scroll view's own key: the bar follows the text.
    if (IScrollView* view = ScrollView()) view->SetProperty(event);
  } else if (key == kEventREAutoScrollScreen) {
    m_nAutoScrollScreen = event->GetInt(kPropRichEditAutoScrollScreen, 0);
    if (m_nAutoScrollScreen != 0) return;
    IScrollView* view = ScrollView();
    CPropertySetHolder top;
    if (view == nullptr || !top) return;
    top->SetInt(kPropVContentOffset, 0);
    view->SetProperty(top.Get());
  }
}

// ---------------------------------------------------------------------------------------
// The text's length, the client rectangle and the offset
// ---------------------------------------------------------------------------------------

void CTRichTextViewCtrl::OnContentHeight(int length) {
  const int previous = m_nContentHeight;
  const int view = m_nViewHeight;
  const bool follow = m_nAutoScrollScreen != 0;
  // An end above the view's height is the top.
  const int end = std::max(length - view, 0);
  CPropertySetHolder range;
  if (!range) return;
  if (length >= 0) range->SetInt(kPropVContentLength, length);
  // The text has just outgrown the view.
  if (previous < view && length >= view) m_bFollowEnd = 1;
  if (follow && m_bFollowEnd != 0) {
    range->SetInt(kPropVContentOffset, end);
    ShowTextAt(end);
  } else if (follow && length != previous) {
    ShowTextAt(end);
  }
  // The length is taken first: the scroll view's new range may move the rich edit, which
  // reports its length again from inside this call.
  m_nContentHeight = length;
  if (IScrollView* scrollView = ScrollView()) scrollView->SetProperty(range.Get());
}

void CTRichTextViewCtrl::FitRichEditToClient() {
  IScrollView* view = ScrollView();
  IRichEdit* edit = RichEdit();
  if (view == nullptr || edit == nullptr) return;
  RECT client{};
  view->GetViewRect(&client);
  // The client rectangle is the scroll view's; the rich edit beside it is placed in the view's.
  RECT place{};
  view->GetRect(&place, 0);
  plat::OffsetRect(&client, place.left, place.top);
  edit->SetRect(&client);
  m_nViewHeight = client.bottom - client.top;
}

void CTRichTextViewCtrl::ShowTextAt(int y) {
  IRichEdit* edit = RichEdit();
  if (edit == nullptr) return;
  const POINT offset{0, y};
  edit->SetScrollOffset(&offset);
  m_nVerticalOffset = y;
}

// ---------------------------------------------------------------------------------------
// Core hooks
// ---------------------------------------------------------------------------------------

void CTRichTextViewCtrl::LoadProperties(IPropertySet* set) {
  if (set != nullptr && set->HasInt(kPropHeight) != 0) m_nViewHeight = set->GetInt(kPropHeight, 0);
}

void CTRichTextViewCtrl::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  IScrollView* view = ScrollView();
  if (view == nullptr || RichEdit() == nullptr) return;
  const RECT fill{0, 0, newRect->right - newRect->left, newRect->bottom - newRect->top};
  view->SetRect(&fill);
}

}  // namespace Orvic
