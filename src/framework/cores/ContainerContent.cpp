/*
 * Holds the container's geometry and background helpers as free functions that take the core,
 * manager or property set they work on. Rectangles are computed in 64 bits and clamped on the way
 * out. ReadBackgroundFit updates the fit settings and says whether a resize is due;
 * FitControlToBackground then does it, using PlaceByZoomDirection to choose which edges stay.
 */
#include "framework/cores/ContainerContent.h"

#include <algorithm>
#include <limits>

#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/ValuePairEvent.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IContainer.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IScrollContent.h"
#include "orvic/IVisualElement.h"
#include "orvic/SharedServices.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A value outside LONG's range stops at the nearest limit; a plain cast would change it to an
// unrelated number.
LONG ClampToLong(std::int64_t value) {
  return static_cast<LONG>(std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(),
                                                    std::numeric_limits<LONG>::max()));
}

// One axis of the zoom direction: rule 0 keeps the high edge, 1 the centre, 2 the low edge.
void PlaceAxis(std::int64_t low, std::int64_t high, std::int64_t size, int rule, LONG* outLow, LONG* outHigh) {
  std::int64_t newLow = low;
  if (rule == 0) newLow = high - size;
  // Centres the new size on the old span: 100 to 300 with size 50 gives 200 / 2 + 100 - 25 = 175,
  // so 175 to 225.
  if (rule == 1) newLow = (high - low) / 2 + low - size / 2;
  *outLow = ClampToLong(newLow);
  *outHigh = ClampToLong(newLow + size);
}

}  // namespace

BOOL PlaceByZoomDirection(const RECT& current, std::int64_t width, std::int64_t height, int direction, RECT* out) {
  // A refused direction leaves the output untouched.
  if (out == nullptr || direction < kZoomLeftTop || direction > kZoomRightBottom) return 0;
  // Horizontal: the three "Left..." directions keep the right edge, the "Middle..." ones the
  // centre, the "Right..." ones the left edge; vertically "...Top", "...Middle", "...Bottom"
  // keep the bottom, the middle and the top.
  PlaceAxis(current.left, current.right, width, direction / 3, &out->left, &out->right);
  // Quotient and remainder split one number into two rules: 5 / 3 = 1 keeps the horizontal centre,
  // and 5 % 3 = 2 keeps the top edge.
  PlaceAxis(current.top, current.bottom, height, direction % 3, &out->top, &out->bottom);
  return 1;
}

BOOL ScrolledRect(const RECT& current, int offset, bool horizontal, RECT* out) {
  // Widened before the negation, since the lowest int has no positive counterpart in 32 bits.
  const LONG edge = ClampToLong(-static_cast<std::int64_t>(offset));
  const LONG low = horizontal ? current.left : current.top;
  const LONG high = horizontal ? current.right : current.bottom;
  if (out == nullptr || low == edge) return 0;
  *out = current;
  LONG& newLow = horizontal ? out->left : out->top;
  LONG& newHigh = horizontal ? out->right : out->bottom;
  newLow = edge;
  // The far edge follows by the old length: 10 to 210 with offset 30 becomes -30 to 170.
  newHigh = ClampToLong(static_cast<std::int64_t>(edge) + (static_cast<std::int64_t>(high) - low));
  return 1;
}

bool FireContentSizeEvent(ControlCoreBase& core, int width, int height) {
  Orvic::ElementHostUpdate update(core.GetElementHost());
  return FireValuePairEvent(core, kEventKeyContentSizeChanged, kHandlerContentSizeChanged, kSetKeyContentWidth, width,
                     kSetKeyContentHeight, height);
}

void CopyBackgroundTo(IControlCore& from, IControlManager* manager, IControl* target) {
  if (target == nullptr) return;
  IVisualElement* own = from.GetBackground();
  IControlCore* targetCore = manager != nullptr ? manager->GetControlCore(target->GetControlID()) : nullptr;
  // When the manager knows no core for the id, the target itself is tried, in case it implements
  // IControlCore.
  if (targetCore == nullptr) targetCore = dynamic_cast<IControlCore*>(target);
  IVisualElement* other = targetCore != nullptr ? targetCore->GetBackground() : nullptr;
  if (own != nullptr && other != nullptr) own->CopyTo(other);
}

void ReloadBackgroundMode(IImageElement* background, int mode) {
  if (background == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(Orvic::kImageKeyMode, mode);
  background->LoadFromPropertySet(set.Get());
}

bool ReadBackgroundFit(IPropertySet* set, BackgroundFit* fit, IImageElement* background) {
  if (set == nullptr || fit == nullptr) return false;
  if (set->HasInt(Orvic::kImageKeyMode) != 0) fit->imageMode = set->GetInt(Orvic::kImageKeyMode, 0);
  bool resize = false;
  // Tests the auto size in force before this set is applied, as AutoSize is read only below.
  if (set->HasString(Orvic::kImageKeyPart) != 0 && fit->autoSize != 0) {
    ReloadBackgroundMode(background, kBackgroundModeAutoSize);
    resize = true;
  }
  if (set->HasInt(kPropAutoSize) != 0) {
    fit->autoSize = set->GetInt(kPropAutoSize, 0) != 0 ? 1 : 0;
    // With auto size switched off, the background returns to the stored image mode, which was read
    // first so that a mode in the same set already counts.
    ReloadBackgroundMode(background, fit->autoSize != 0 ? kBackgroundModeAutoSize : fit->imageMode);
    // Overwrites the earlier answer: a set with a new image part and AutoSize 0 asks for no
    // resize.
    resize = fit->autoSize != 0;
  }
  if (set->HasInt(kPropZoomDirection) != 0) {
    fit->zoomDirection = set->GetInt(kPropZoomDirection, 0);
    resize = resize || fit->autoSize != 0;
  }
  return resize;
}

BOOL FitControlToBackground(StandardControlCore& core, IImageElement* background, IControlManager* manager,
                            int direction, RECT* out) {
  if (background == nullptr || manager == nullptr || core.GetControlID() == 0) return 0;
  // Called here with the old size and again after SetRect, so both the area left behind and the
  // new one are redrawn.
  core.InvalidateElement(background);
  RECT current{};
  core.GetRect(&current, 0);
  RECT sized{};
  PlaceByZoomDirection(current, background->GetWidth(), background->GetHeight(), direction, &sized);
  if (IControl* control = manager->GetControl(core.GetControlID())) control->SetRect(&sized);
  // The new size may reach handlers that end the control with its page: its background then
  // goes with it.
  if (core.Ended()) return 0;
  core.InvalidateElement(background);
  if (out != nullptr) *out = sized;
  return 1;
}

}  // namespace Orvic
