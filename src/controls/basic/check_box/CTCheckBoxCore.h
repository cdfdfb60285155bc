// CTCheckBoxCore: the working object of the check box (370). On top of the standard core it
// owns three elements: a state image for the box, a second one for the check mark (shown only
// while checked) and a state text element as the caption to their right. A press captures the
// mouse; the release toggles the box and reports "OnSignaled" / "OnUnSignaled"; a one-way box
// ("UnReserved") checks once and stays checked, and re-signals at the end of its layout's
// restore. The standard background is kept for hit testing and is not drawn by Draw.
#pragma once

#include <cstdint>

#include "controls/basic/check_box/CheckBoxKeys.h"
#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ICheckBox.h"
#include "orvic/IStateImageElements.h"
#include "orvic/ITextElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTCheckBoxCore final : public TControlImpl<ICheckBox, kCheckBoxCtrlId, StandardControlCore> {
 public:
  // The check mark starts hidden: the box is unchecked.
  CTCheckBoxCore();
  ~CTCheckBoxCore() override = default;

  // ---- ICheckBox ----
  int GetCheck() override;
  void SetCheck(int check) override;

  // ---- IControl operations the check box replaces ----
  // The common properties, UnReserved, Checked, the caption, the box and check-mark images
  // and the size; nothing without a set or without all three elements.
  void SetProperty(IPropertySet* set) override;
  // The box, the check mark, then the caption, each at its offset; nothing without a canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard background placement, then the caption, the box and the check mark as layers.
  void SetBackgroundRect(const RECT* rect) override;
  // A new size lays the elements out again.
  void OnRectChanging(const RECT* newRect) override;
  void ApplyBackground3DMode() override;
  // Final release: the library hook goes.
  void Uninit() override;

  // ---- State for tests ----
  std::uint32_t GetFlags() const { return m_dwFlags; }
  bool IsOneWay() const { return m_bUnReserved; }
  POINT GetCaptionOffset() const { return m_ptCaption; }
  POINT GetImageOffset() const { return m_ptImage; }
  SIZE GetImageSize() const { return m_szImage; }
  ITextElementComponent* GetCaptionElement() const { return m_caption.Get(); }
  IStateAnimationComponent* GetBoxElement() const { return m_box.Get(); }
  IStateAnimationComponent* GetCheckMarkElement() const { return m_check.Get(); }
  // The set the check mark last loaded (until the next signal reuses it).
  IPropertySet* GetCheckMarkProperties() const { return m_pEventSet.Get(); }

 private:
  bool HasElements() const { return m_caption && m_box && m_check; }
  bool Has(std::uint32_t flag) const { return (m_dwFlags & flag) != 0; }
  void SetFlag(std::uint32_t flag, bool on);
  // The visual state of the flags: disabled, pressed, hover, else normal.
  int VisualState() const;
  // Selects the look of the flags, shows or hides the check mark, lays out, places and redraws.
  void Refresh();
  // The image and caption offsets from the control's height.
  void LayOut();
  // Moves the three elements to their offsets.
  void PlaceElementsAtOffsets();
  // The box from the set, the check mark from the checked variants under the plain ids.
  void LoadImages(IPropertySet* set);
  // Fires "OnSignaled" or "OnUnSignaled" through the scratch set; log adds the trace line.
  void SendSignal(bool signaled, bool log);
  // The checked bit set with "OnSignaled", or cleared with "OnUnSignaled".
  void ApplyCheck(bool checked);
  void Press();
  void ReleaseAt(int x, int y);
  void DoubleClick(const Orvic::ControlMessage& message);
  void SetHover(bool hover);
  // The end of the own layout's restore re-signals a checked one-way box.
  void OnRestoreEnd();

  TOrvicPtr<ITextElementComponent> m_caption;
  TOrvicPtr<IStateAnimationComponent> m_box;
  TOrvicPtr<IStateAnimationComponent> m_check;
  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::OwnLayout, [this] { OnRestoreEnd(); }};

  std::uint32_t m_dwFlags = 0;
  // Reused for the check mark's properties and for the two signals.
  CPropertySetHolder m_pEventSet;
  POINT m_ptCaption{0, 0};
  int m_nHeight = 0;
  int m_nWidth = 0;
  SIZE m_szImage{0, 0};
  POINT m_ptImage{0, 0};
  bool m_bFirstProperties = true;
  bool m_bUnReserved = false;
};

}  // namespace Orvic
