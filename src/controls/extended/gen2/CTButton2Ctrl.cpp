// CTButton2Ctrl: construction, IButton, properties, drawing and the two elements.
#include "controls/extended/gen2/CTButton2Ctrl.h"

#include <cstdio>
#include <iterator>

#include "controls/extended/gen2/Gen2ElementSteps.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUIProperty.h"
#include "orvic/IVisualElement.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The caption is made when a set holds any of these strings or colours.
constexpr std::uint32_t kButton2CaptionStrings[] = {kCaptionPropertyId, kPropButton2Font, kPropButton2FontHover,
                                                    kPropButton2FontPressed, kPropButton2FontDisable};
// The colours stand apart from the strings above because a property set is asked for them with
// HasDWord, not HasString. A new caption key belongs in the list of its kind, or a set holding
// only that key makes no caption.
constexpr std::uint32_t kButton2CaptionColors[] = {kPropTextColor, kPropButton2ColorHover, kPropButton2ColorPressed,
                                                   kPropButton2ColorDisable};

// The per-state backgrounds whose draw mode follows "AutoSizeImage" (the checked one does not).
constexpr std::uint32_t kButton2DrawModeKeys[] = {
    kImageStateNormalBase | kImageDrawModeOffset, kImageStateHoverBase | kImageDrawModeOffset,
    kImageStatePressedBase | kImageDrawModeOffset, kImageStateDisabledBase | kImageDrawModeOffset};

// The property names the parts of a strip cut into n go to, for n = 2, 3 and 4.
constexpr const wchar_t* kButton2StripTwo[] = {L"Background", L"BackgroundPressed"};
// Part k of the strip goes to name k, so the order here is the order of the parts from left to
// right. A strip of two has no hover part, and its second part is the pressed one.
constexpr const wchar_t* kButton2StripThree[] = {L"Background", L"BackgroundHover", L"BackgroundPressed"};
constexpr const wchar_t* kButton2StripFour[] = {L"Background", L"BackgroundHover", L"BackgroundPressed",
                                                L"BackgroundDisable"};

// Only the presence of a key counts, not its value, and the first hit ends the search. SetProperty
// asks this only while there is no caption yet.
bool Button2SetHoldsCaption(IPropertySet* set) {
  for (std::uint32_t key : kButton2CaptionStrings) {
    if (set->HasString(key) != 0) return true;
  }
  for (std::uint32_t key : kButton2CaptionColors) {
    if (set->HasDWord(key) != 0) return true;
  }
  return false;
}

// The size of the image a path names, as an image-file element loads it; false when it does not load.
bool MeasureButton2Image(const wchar_t* path, int& width, int& height) {
  // The probe lives only for this call: it loads the image to learn its size and is given up on
  // return. An image that loads with a zero or negative side is refused too, so the caller cuts
  // only a strip with a real width and height.
  TOrvicPtr<IAnimatedElement> probe;
  if (!probe || probe->LoadImage(path) == 0) return false;
  width = probe->GetWidth();
  height = probe->GetHeight();
  return width > 0 && height > 0;
}

}  // namespace

// The white default goes in through the same LoadFromPropertySet that later sets use, so a later
// "Background" simply loads over it.
CTButton2Ctrl::CTButton2Ctrl() {
  if (!m_background) return;
  // Without a "Background" the button is a plain white rectangle.
  CPropertySetHolder white;
  if (!white) return;
  white->SetInt(kImageStateNormalBase | kImageKindOffset, kImageKindColor);
  white->SetDWord(kImageStateNormalBase | kImageColorOffset, kButtonDefaultColor);
  m_background->LoadFromPropertySet(white.Get());
}

// After Uninit the caption is null and both placed flags are false, so none of this runs a second
// time.
CTButton2Ctrl::~CTButton2Ctrl() {
  // A button destroyed without its final release still leaves nothing behind in the scene.
  if (m_pCaption != nullptr || m_bBackgroundPlaced) RemoveAllElements();
  if (m_pCaption != nullptr) ReleaseThroughFactory(static_cast<IComponent*>(m_pCaption));
  m_pCaption = nullptr;
}

// The elements leave the scene before the caption is released, because RemoveAllElements still
// calls through m_pCaption. The pointer is cleared at once so that the destructor does not release
// it again, and the base's Uninit comes last.
void CTButton2Ctrl::Uninit() {
  m_scriptNames.clear();
  m_pListeners.reset();
  m_restoreBinder.Remove();
  RemoveAllElements();
  if (m_pCaption != nullptr) ReleaseThroughFactory(static_cast<IComponent*>(m_pCaption));
  m_pCaption = nullptr;
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// IButton
// ---------------------------------------------------------------------------------------

void CTButton2Ctrl::SetButtonImage(const wchar_t* path, int stateCount) {
  // There are name tables for two, three and four parts only; any other count, or a null path,
  // leaves the button as it was.
  if (path == nullptr || stateCount < 2 || stateCount > 4) return;
  Guarded([&] {
    int width = 0;
    int height = 0;
    if (!MeasureButton2Image(path, width, height)) return;
    TOrvicPtr<IUIProperty> registry;
    CPropertySetHolder set;
    if (!registry || !set) return;
    const wchar_t* const* names =
        stateCount == 2 ? kButton2StripTwo : (stateCount == 3 ? kButton2StripThree : kButton2StripFour);
    // The property names are looked up for this class, so the selection has to stand while the
    // texts are turned into entries of the set; ClearSelection ends it after the loop.
    registry->SelectClass(static_cast<std::int32_t>(kButton2CtrlId));
    for (int k = 0; k < stateCount; ++k) {
      // Multiplying before dividing spreads the remainder and makes each part start where the one
      // before ends. A strip 100 wide with 3 states gives 0 to 33, 33 to 66 and 66 to 100, so no
      // column is lost.
      const int left = k * width / stateCount;
      const int right = (k + 1) * width / stateCount;
      wchar_t text[kButton2StripTextChars] = {};
      const int written = std::swprintf(text, std::size(text), L"ONEIMAGE:%ls?%d,%d,%d,%d;Tile", path, left, 0,
                                        right, height);
      // swprintf answers a negative number when the text does not fit. Only this part is then left
      // out; the others still go into the set.
      if (written < 0 || written >= kButton2StripTextChars) continue;
      registry->SetPropertyFromText(names[k], text, set.Get());
    }
    registry->ClearSelection();
    // The parts are applied as one set through the ordinary property path, so a button that
    // already sizes itself to its image also takes the size of the new one.
    SetProperty(set.Get());
  });
}

void CTButton2Ctrl::SetCaption(const wchar_t* text) {
  Guarded([&] {
    // The caption is made before the text is tested: a null text still creates the element but
    // leaves whatever text it has.
    EnsureCaption();
    if (m_pCaption == nullptr || text == nullptr) return;
    CPropertySetHolder set;
    if (!set) return;
    set->SetString(kCaptionPropertyId, text);
    m_pCaption->LoadFromPropertySet(set.Get());
    // A new text can change the caption's size, so the offset is worked out again after the load.
    CentreCaption();
  });
}

const wchar_t* CTButton2Ctrl::GetCaption() { return m_pCaption != nullptr ? m_pCaption->GetText() : nullptr; }

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTButton2Ctrl::SetProperty(IPropertySet* set) {
  // The order matters: the steps before the background load may add entries to the set, the state
  // and the size follow the loaded background, and the caption comes last so that it is centred on
  // the final rectangle.
  if (set == nullptr) return;
  Guarded([&] {
    ControlCoreBase2::SetProperty(set);
    Apply3DMode(set);
    if (set->HasInt(kPropAutoSizeImage) != 0) {
      m_bAutoSize = set->GetInt(kPropAutoSizeImage, 1) != 0 ? 1 : 0;
      // These entries are written into the caller's own set, replacing any draw modes given there
      // for the four states. It must happen before the background loads from the set further down.
      for (std::uint32_t key : kButton2DrawModeKeys) set->SetInt(key, m_bAutoSize != 0 ? kDrawModeAutoSize : kDrawModeTile);
    }
    if (set->HasString(kPropButtonType) != 0) {
      // Any "ButtonType" text first makes the button a normal one; only the exact one-way switch
      // text sets the flag again. A set without the key keeps the earlier type.
      m_bUnreversed = 0;
      // A text too long to be a type is not read: the button stays a normal one.
      if (set->GetStringLength(kPropButtonType) <= kButton2TypeChars) {
        wchar_t type[kButton2TypeChars + 1] = {};
        set->GetString(kPropButtonType, type, kButton2TypeChars + 1, 1);
        m_bUnreversed = std::wstring_view(type) == kButton2UnreversedType ? 1 : 0;
      }
    }
    ReadScriptNames(set);
    ReadSounds(set);
    ElementHostUpdate update(ElementHost());
    if (m_background) {
      // Invalidated before the load and again near the end, so both the area the old image covered
      // and the area of the new one are redrawn.
      InvalidateElement(m_background.Get());
      m_background->LoadFromPropertySet(set);
    }
    // "Checked" counts only for a one-way switch, whose type may come from this set or an earlier
    // one; on a normal button the key is passed over here.
    if (m_bUnreversed != 0 && set->HasInt(kPropChecked) != 0) {
      m_bChecked = set->GetInt(kPropChecked, 0) != 0 ? 1 : 0;
      int state = kButton2StateNormal;
      // Checked wins over disabled, and disabled over hover: a checked button that is also
      // disabled shows the pressed state.
      if (m_bChecked != 0)
        state = kButton2StatePressed;
      else if (IsDisabled() != 0)
        state = kButton2StateDisabled;
      else if (IsHovered() != 0)
        state = kButton2StateHover;
      ShowVisualState(state);
      // This runs whenever the set holds the key, even if the checked value is the one the button
      // already had.
      FireSignaled();
    }
    // The flag may stem from an earlier set, so each later set, such as one with a new image, fits
    // the button to its background again.
    if (m_bAutoSize != 0 && m_background) {
      RECT rect{};
      GetRect(&rect, 0);
      rect.right = rect.left + m_background->GetWidth();
      rect.bottom = rect.top + m_background->GetHeight();
      SetRect(&rect);
    }
    if (m_background) InvalidateElement(m_background.Get());
    if (m_pCaption == nullptr && Button2SetHoldsCaption(set)) EnsureCaption();
    // The caption reads every set once it exists, and is centred again only when its load answers
    // nonzero.
    if (m_pCaption != nullptr && m_pCaption->LoadFromPropertySet(set) != 0) CentreCaption();
  });
}

void CTButton2Ctrl::ReadScriptNames(IPropertySet* set) {
  // Without the marker the set is not searched for handler names at all. With it, handler n has
  // its name under kEventIdBase + n.
  if (set->HasInt(kHasScriptEventsMarker) == 0) return;
  for (int n = 0; n <= kLastHandlerIndex; ++n) {
    const std::uint32_t key = kEventIdBase + static_cast<std::uint32_t>(n);
    // A name longer than the buffer is skipped rather than cut short, so the handler keeps the
    // name it had.
    if (set->HasString(key) == 0 || set->GetStringLength(key) > kScriptNameSize) continue;
    wchar_t name[kScriptNameSize + 1] = {};
    set->GetString(key, name, kScriptNameSize + 1, 1);
    SetScriptFunction(n, name);
  }
}

void CTButton2Ctrl::ReadSounds(IPropertySet* set) {
  // The audio service may be missing, without a context or within it; the entries are then read
  // without effect.
  IUIAudio* audio = GetContext() != nullptr ? GetContext()->uiAudio : nullptr;
  if (set->HasInt(kPlayDefaultSoundId) != 0) {
    const int play = set->GetInt(kPlayDefaultSoundId, 1);
    if (audio != nullptr) {
      if (play != 0)
        audio->EnableDefaultSound(GetControlID());
      else
        audio->DisableDefaultSound(GetControlID());
    }
  }
  // This marker governs only the sounds of single events; the default sound above is handled with
  // or without it.
  if (set->HasInt(kHasEventSoundsMarker) == 0) return;
  for (int n = 0; n <= kLastHandlerIndex; ++n) {
    const std::uint32_t key = kEventSoundIdBase + static_cast<std::uint32_t>(n);
    if (set->HasDWord(key) == 0) continue;
    const DWORD_PTR sound = set->GetDWord(key, 1);
    // The set stores a pointer-sized value; only its low 32 bits are the sound's number.
    if (audio != nullptr) audio->SetControlSound(GetControlID(), n, static_cast<int>(sound & 0xFFFFFFFFu));
  }
}

void CTButton2Ctrl::Apply3DMode(IPropertySet* set) {
  m_n3DMode = Gen2Read3DMode(set, m_n3DMode);
  // The background only learns whether the mode is on: any nonzero mode reaches it as 1, while the
  // member keeps the full value.
  if (m_background) m_background->Set3DMode(m_n3DMode != 0 ? 1 : 0);
}

void CTButton2Ctrl::SetRect(const RECT* rect) {
  if (rect == nullptr) return;
  Guarded([&] {
    // A copy is changed, never the caller's rectangle. With auto-size on only the left and top
    // asked for count: 10, 20, 300, 200 with a 64 by 24 background becomes 10, 20, 74, 44.
    RECT wanted = *rect;
    if (m_bAutoSize != 0 && m_background) {
      // Summed wide; the core holds the result as it holds any rectangle.
      wanted.right = ClampToInt(static_cast<long long>(wanted.left) + m_background->GetWidth());
      wanted.bottom = ClampToInt(static_cast<long long>(wanted.top) + m_background->GetHeight());
    }
    ControlCoreBase2::SetRect(&wanted, 0);
  });
}

// ---------------------------------------------------------------------------------------
// Drawing and the elements
// ---------------------------------------------------------------------------------------

void CTButton2Ctrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  Guarded([&] {
    // The background is drawn first so that the caption lies over it. The caption's offset is
    // relative to the button, hence added to the drawing origin.
    if (m_background) m_background->DrawDirty(target, x, y);
    if (m_pCaption != nullptr) m_pCaption->DrawDirty(target, x + m_ptCaption.x, y + m_ptCaption.y);
  });
}

// The caption is asked only where the shown background is transparent, since an opaque background
// pixel settles the answer. With the caption at 10, 5 the point 12, 9 is its own 2, 4.
BOOL CTButton2Ctrl::IsTransparentAt(int x, int y, int) {
  if (!m_background || m_background->IsShown() == 0) return 0;
  if (x < 0 || y < 0 || x >= m_background->GetWidth() || y >= m_background->GetHeight()) return 0;
  const BOOL below = m_background->IsTransparentAt(x, y);
  if (below == 0 || m_pCaption == nullptr || m_pCaption->IsShown() == 0) return below;
  // The caption answers in its own coordinates, from its offset on the button.
  const int cx = x - m_ptCaption.x;
  const int cy = y - m_ptCaption.y;
  if (cx < 0 || cy < 0 || cx >= m_pCaption->GetWidth() || cy >= m_pCaption->GetHeight()) return below;
  return m_pCaption->IsTransparentAt(cx, cy);
}

void CTButton2Ctrl::AttachBackground() {
  // Placing needs a scene and a control id, and happens once; callers may therefore call this at
  // any time, and an early call does nothing and can be repeated later.
  if (!m_background || m_bBackgroundPlaced || Scene() == nullptr || GetControlID() == 0) return;
  RECT client{};
  GetClientRect(&client);
  // Right and bottom serve as width and height, which holds for a client rectangle that starts at
  // 0, 0.
  m_background->SetSize(client.right, client.bottom);
  InsertElement(nullptr, m_background.Get(), 0, 0);
  m_bBackgroundPlaced = true;
}

void CTButton2Ctrl::SetBackgroundRect(const RECT*) {
  // The rectangle passed in is not used: the background takes its size from the client rectangle
  // and sits at the button's origin.
  AttachBackground();
  // A caption made before the button had a scene joins it now, above the background.
  if (m_pCaption != nullptr && !m_bCaptionPlaced && m_bBackgroundPlaced) {
    // The offset is computed anew, since the button's rectangle may have changed after the caption
    // was made.
    m_ptCaption = ComputeCaptionOffset();
    InsertElement(m_background.Get(), m_pCaption, m_ptCaption.x, m_ptCaption.y);
    m_bCaptionPlaced = true;
  }
}

void CTButton2Ctrl::EnsureCaption() {
  if (m_pCaption != nullptr) return;
  // The background is tried first because the caption is inserted relative to it. If it cannot be
  // placed yet, the caption is still made and waits for SetBackgroundRect to insert it.
  AttachBackground();
  TOrvicPtr<ITextElementComponent> made;
  if (!made) return;
  // Detach hands the reference to the raw pointer, so Uninit or the destructor has to release it.
  // The pointer is set before the offset is computed, as ComputeCaptionOffset reads it.
  m_pCaption = made.Detach();
  m_ptCaption = ComputeCaptionOffset();
  if (m_bBackgroundPlaced) {
    InsertElement(m_background.Get(), m_pCaption, m_ptCaption.x, m_ptCaption.y);
    m_bCaptionPlaced = true;
  }
  RECT client{};
  GetClientRect(&client);
  SetCaptionWidth(client.right);
  // A caption made while the button is disabled has missed that change of state, so it is put into
  // the disabled look here.
  if (IsDisabled() != 0) m_pCaption->SelectState(kButton2StateDisabled);
}

void CTButton2Ctrl::SetCaptionWidth(int width) {
  if (m_pCaption == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kPropWidth, width);
  m_pCaption->LoadFromPropertySet(set.Get());
}

POINT CTButton2Ctrl::ComputeCaptionOffset() {
  if (m_pCaption == nullptr) return POINT{0, 0};
  RECT rect{};
  GetRect(&rect, 0);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Half of the spare room goes on each side: a 60 by 14 caption on a 100 by 30 button sits at 20,
  // 8. A caption larger than the button gets a negative offset and overhangs on both sides.
  return POINT{(width - m_pCaption->GetWidth()) / 2, (height - m_pCaption->GetHeight()) / 2};
}

void CTButton2Ctrl::CentreCaption() {
  if (m_pCaption == nullptr) return;
  ElementHostUpdate update(ElementHost());
  // Invalidated before and after the move, so that the place it leaves and the place it takes are
  // both redrawn.
  InvalidateElement(m_pCaption);
  m_ptCaption = ComputeCaptionOffset();
  // An unplaced caption only has its offset stored.
  if (m_bCaptionPlaced) MoveElement(m_pCaption, m_ptCaption.x, m_ptCaption.y);
  InvalidateElement(m_pCaption);
}

void CTButton2Ctrl::PlaceElements(const RECT* origin) {
  if (origin == nullptr || Scene() == nullptr) return;
  // The origin is the button's corner; the caption is placed at its offset from it, so the two
  // move together.
  if (m_bBackgroundPlaced) Scene()->SetElementPos(m_background.Get(), origin->left, origin->top, 1, 1);
  if (m_bCaptionPlaced)
    Scene()->SetElementPos(m_pCaption, origin->left + m_ptCaption.x, origin->top + m_ptCaption.y, 1, 1);
}

void CTButton2Ctrl::RemoveAllElements() {
  ElementHostUpdate update(ElementHost());
  // Only elements that were really inserted are taken out. The background and caption objects live
  // on, and with the flags cleared a second call finds nothing to do.
  IVisualElement* elements[] = {m_bBackgroundPlaced ? m_background.Get() : nullptr,
                                m_bCaptionPlaced ? m_pCaption : nullptr};
  for (IVisualElement* element : elements) {
    if (element == nullptr) continue;
    // The owner is cleared first, and even without a scene, so that an element which outlives the
    // button does not point back to it.
    element->SetOwner(nullptr, nullptr);
    if (Scene() != nullptr) Scene()->RemoveElement(element);
  }
  m_bBackgroundPlaced = false;
  m_bCaptionPlaced = false;
}

// The count and the last element depend on whether a caption exists, not on whether it is in the
// scene yet; the two answers must agree.
int CTButton2Ctrl::GetElementCount() { return m_pCaption != nullptr ? 2 : 1; }
IVisualElement* CTButton2Ctrl::GetFirstElement() { return m_background.Get(); }
IVisualElement* CTButton2Ctrl::GetLastElement() {
  return m_pCaption != nullptr ? static_cast<IVisualElement*>(m_pCaption) : m_background.Get();
}

RECT* CTButton2Ctrl::UpdateClipRect() {
  // The base goes first, and the elements are then fitted to the client rectangle read after it.
  RECT* clip = ControlCoreBase2::UpdateClipRect();
  RECT client{};
  GetClientRect(&client);
  if (m_bBackgroundPlaced) {
    m_background->SetSize(client.right, client.bottom);
    MoveElement(m_background.Get(), 0, 0);
  }
  if (m_pCaption != nullptr) {
    // The width is set before the offset is computed, because the centring uses the caption's own
    // width.
    SetCaptionWidth(client.right);
    m_ptCaption = ComputeCaptionOffset();
    if (m_bCaptionPlaced) MoveElement(m_pCaption, m_ptCaption.x, m_ptCaption.y);
  }
  return clip;
}

void CTButton2Ctrl::SetAlpha(int alpha) {
  // Without an element host the call ends here, and the value is not stored for later.
  if (ElementHost() == nullptr) return;
  ElementHostUpdate update(ElementHost());
  if (m_background) {
    m_background->SetAlpha(alpha);
    InvalidateElement(m_background.Get());
  }
  if (m_pCaption != nullptr) {
    m_pCaption->SetAlpha(alpha);
    InvalidateElement(m_pCaption);
  }
}

void CTButton2Ctrl::ShowElements(BOOL show, BOOL invalidate) {
  // Unlike the methods around it, this one does not test the pointers: the caption is null until
  // it is first needed, so the helper has to accept null.
  Gen2ShowElement(*this, m_background.Get(), show, invalidate);
  Gen2ShowElement(*this, m_pCaption, show, invalidate);
}

void CTButton2Ctrl::InvalidateElements() {
  if (m_background) InvalidateElement(m_background.Get());
  if (m_pCaption != nullptr) InvalidateElement(m_pCaption);
}

}  // namespace Orvic
