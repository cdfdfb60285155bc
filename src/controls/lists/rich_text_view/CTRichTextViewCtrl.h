// CTRichTextViewCtrl: the scrollable rich text view (component 835), one object holding the
// control and its variant core (it draws nothing). It joins two children a layout declares
// inside it, a scroll view (821) and a rich edit (831), and creates neither: the scroll view
// fills the view, the rich edit takes the scroll view's client rectangle, the vertical bar
// scrolls the text, the text's growth extends the bar's range and, while the rich edit's
// AutoScrollScreen is on, keeps the view at the end of the text (a log or chat pane); a wheel
// turned over any child scrolls the scroll view. The view hears its children through child
// notification. Children are held by id and looked up at each use, so a child destroyed on
// its own leaves nothing dangling.
#pragma once

#include "controls/lists/rich_text_view/RichTextViewKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControl.h"

struct IRichEdit;
struct IScrollView;

namespace Orvic {

class CTRichTextViewCtrl final : public TControlImpl<IControl, kRichTextViewCtrlId, ControlCoreVariant> {
 public:
  CTRichTextViewCtrl() = default;
  ~CTRichTextViewCtrl() override = default;
  CTRichTextViewCtrl(const CTRichTextViewCtrl&) = delete;
  CTRichTextViewCtrl& operator=(const CTRichTextViewCtrl&) = delete;

  // Final release: the variant core's destroy (call-guarded by the release).
  void Uninit() override;

  // ---- Core part ----
  // WM_CREATE asks for the children's events; WM_NOTIFY carries them. Every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // Height becomes the view height (the entry stays in the set).
  void LoadProperties(IPropertySet* set) override;
  // With both children known the scroll view fills the view's new rectangle.
  void OnRectChanging(const RECT* newRect) override;

  // ---- State for tests ----
  int GetScrollViewId() const { return m_nScrollViewId; }
  int GetRichEditId() const { return m_nRichEditId; }
  int GetViewHeight() const { return m_nViewHeight; }
  int GetContentHeight() const { return m_nContentHeight; }
  int GetVerticalOffset() const { return m_nVerticalOffset; }
  int GetVerticalStep() const { return m_nVerticalStep; }
  int GetAutoScrollScreen() const { return m_nAutoScrollScreen; }

 private:
  // One child's event, as child notification hands it on.
  void OnChildEvent(int childId, IPropertySet* event);
  // Recognises a new child by its type: the first scroll view, or a rich edit in place of one
  // that no longer exists.
  void OnChildCreated(int childId, IPropertySet* creation);
  void OnScrollViewEvent(std::uint32_t key, IPropertySet* event);
  void OnOtherChildEvent(int childId, std::uint32_t key, IPropertySet* event);
  // The text's vertical length changed: the scroll view's range, and with AutoScrollScreen the
  // end of the text in view.
  void OnContentHeight(int length);
  // The rich edit takes the scroll view's client rectangle; the view height its height.
  void FitRichEditToClient();
  // The rich edit shows its text from y on.
  void ShowTextAt(int y);
  // Asks the scroll view for its vertical step.
  void QueryVerticalStep();
  IControl* ChildControl(int id);
  IScrollView* ScrollView();
  IRichEdit* RichEdit();

  int m_nScrollViewId = 0;
  int m_nRichEditId = 0;
  int m_nViewHeight = 0;
  int m_nContentHeight = 0;
  int m_nVerticalOffset = 0;
  // Set from the start and never cleared: with AutoScrollScreen the view keeps to the end.
  int m_bFollowEnd = 1;
  int m_nVerticalStep = 1;
  int m_nAutoScrollScreen = 1;
};

}  // namespace Orvic
