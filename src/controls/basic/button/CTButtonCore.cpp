#include "controls/basic/button/CTButtonCore.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IImageLoader.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IStateSelector.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/component/CachedCast.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"
#include "scene/text_elements/CTextElement.h"
#include "scene/text_elements/TextElementServices.h"
#include "framework/properties/LayoutPropertyReads.h"

namespace Orvic {
namespace {

constexpr std::uint32_t kBackgroundKind = kImageStateNormalBase | kImageKindOffset;
constexpr std::uint32_t kBackgroundColor = kImageStateNormalBase | kImageColorOffset;

// Reads a text of at most chars characters; false when absent or too long (it then stays).
bool ReadText(IPropertySet* set, std::uint32_t key, int chars, std::wstring& out) {
  if (set->HasString(key) == 0) return false;
  if (set->GetStringLength(key) > chars) return false;
  std::wstring buffer(static_cast<std::size_t>(chars) + 1, L'\0');
  set->GetString(key, buffer.data(), chars + 1, 0);
  out.assign(buffer.c_str());
  return true;
}

}  // namespace

CTButtonCore::CTButtonCore() = default;

void CTButtonCore::LoadDefaultBackground() {
  if (!m_bWhitePending) return;
  m_bWhitePending = false;
  CPropertySetHolder white;
  if (white.Get() != nullptr) {
    white->SetInt(kBackgroundKind, kImageKindColor);
    white->SetDWord(kBackgroundColor, kButtonDefaultColor);
    LoadBackground(white.Get());
  }
}

IVisualElement* CTButtonCore::GetBackground() {
  LoadDefaultBackground();
  return StandardControlCore::GetBackground();
}

// ---------------------------------------------------------------------------------------
// IButton
// ---------------------------------------------------------------------------------------

void CTButtonCore::SetButtonImage(const wchar_t* path, int stateCount) {
  if (path == nullptr || stateCount < 2 || stateCount > 4 || std::wcslen(path) >= kButtonImagePathChars) return;
  // The strip's size, from a picture loaded only to measure it.
  int width = 0;
  int height = 0;
  {
    TOrvicPtr<IImageLoader> loader;
    if (!loader) return;
    IAnimatedElement* picture = loader->LoadImage(path);
    if (picture == nullptr) return;
    RECT source{};
    if (picture->GetImage() != nullptr) picture->GetSourceRect(&source);
    width = source.right - source.left;
    height = source.bottom - source.top;
    loader->ReleaseImage(picture);
  }
  if (width <= 0 || height <= 0) return;
  TOrvicPtr<IUIProperty> registry;
  CPropertySetHolder set;
  if (!registry || set.Get() == nullptr) return;
  struct Part {
    const wchar_t* name;
    int index;  // the part's position in the strip
  };
  const Part twoParts[] = {{L"Background", 0}, {L"BackgroundPressed", 1}};
  const Part fourParts[] = {{L"Background", 0}, {L"BackgroundHover", 1}, {L"BackgroundPressed", 2}, {L"BackgroundDisable", 3}};
  const Part* parts = stateCount == 2 ? twoParts : fourParts;
  const int count = stateCount == 2 ? 2 : (stateCount == 3 ? 3 : 4);
  registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  for (int i = 0; i < count; ++i) {
    const int left = width * parts[i].index / stateCount;
    const int right = width * (parts[i].index + 1) / stateCount;
    wchar_t text[kButtonImageTextChars] = {};
    std::swprintf(text, kButtonImageTextChars, L"ONEIMAGE:%ls?%d,%d,%d,%d;Tile", path, left, 0, right, height);
    registry->SetPropertyFromText(parts[i].name, text, set.Get());
  }
  registry->ClearSelection();
  SetProperty(set.Get());
}

void CTButtonCore::SetCaption(const wchar_t* text) {
  if (!m_caption || text == nullptr || Owner() == nullptr) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetString(kCaptionPropertyId, text);
  Owner()->SetProperty(set.Get());
}

const wchar_t* CTButtonCore::GetCaption() { return m_caption ? m_caption->GetText() : nullptr; }

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTButtonCore::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  // A picture given for the normal state would replace the white at once: it is not loaded.
  if (m_bWhitePending) {
    const bool replaced = set->HasInt(kBackgroundKind) != 0 && set->GetInt(kBackgroundKind, 0) != kImageKindColor;
    if (replaced) {
      m_bWhitePending = false;
    } else {
      LoadDefaultBackground();
    }
  }
  ElementHostUpdate update(ElementHost());
  ReadCommonProperties(set);
  ApplyCustomEventProperty(set);
  ReadShortcutSetting();
  bool replace = false;
  if (set->HasInt(kPropAutoSizeImage) != 0) {
    m_bAutoSizeImage = set->GetInt(kPropAutoSizeImage, 0) != 0;
    set->RemoveInt(kPropAutoSizeImage);
    InvalidateBackground();
  }
  if (m_bAutoSizeImage != 0) {
    for (std::uint32_t base = 0; base < 4; ++base)
      set->SetInt(kImageStateNormalBase + base * 0x10 + kImageDrawModeOffset, kDrawModeAutoSize);
    if (set->HasInt(kBackgroundKind) != 0) InvalidateBackground();
  }
  LoadBackground(set);
  if (m_bAutoSizeImage != 0 && GetBackground() != nullptr) {
    // Through the position rules, so that a size given before creation is the one created.
    CPropertySetHolder size;
    if (size.Get() != nullptr) {
      size->SetInt(kPropWidth, GetBackground()->GetWidth());
      size->SetInt(kPropHeight, GetBackground()->GetHeight());
      ReadPosition(size.Get());
    }
  }
  std::wstring type;
  if (set->HasString(kPropButtonType) != 0) {
    ReadText(set, kPropButtonType, kButtonTypeChars, type);
    if (EqualsIgnoreAsciiCase(type, L"unreversedbutton"))
      m_nButtonType = kButtonLatching;
    else if (EqualsIgnoreAsciiCase(type, L"reversedbutton"))
      m_nButtonType = kButtonToggle;
    else
      m_nButtonType = kButtonPlain;
  }
  if (m_caption) {
    m_caption->Set3DMode(Mode3D());
    if (set->HasString(kCaptionPropertyId) != 0) {
      InvalidateElement(m_caption.Get());
      if (set->HasInt(kPropCaptionMarker) != 0) set->SetString(kCaptionPropertyId, kButtonMarkerCaption);
    }
    if (m_caption->LoadFromPropertySet(set) != 0) {
      // A button being made has no size yet: the caption is fitted when its common properties
      // are applied at the end of the creation.
      if (GetControlID() != 0) FitCaption();
      replace = true;
    }
  }
  if (set->HasByte(kPropAlignMode) != 0) {
    m_nAlign = set->GetByte(kPropAlignMode, 1);
    replace = true;
  }
  if (set->HasInt(kPropChecked) != 0) {
    const BOOL checked = set->GetInt(kPropChecked, 0) != 0;
    if (GetControlID() == 0) {
      if (PendingSet() != nullptr) PendingSet()->SetInt(kPropChecked, checked);
      m_bChecked = 0;
    } else {
      ApplyChecked(checked);
    }
  }
  if (set->HasInt(kPropItemMargin) != 0) {
    m_nItemMargin = ClampToLayout(set->GetInt(kPropItemMargin, kButtonDefaultItemMargin));
    set->RemoveInt(kPropItemMargin);
  }
  ReadLayoutPlace(set, kPropTextOffsetX, &m_nTextOffsetX);
  ReadLayoutPlace(set, kPropTextOffsetY, &m_nTextOffsetY);
  if (set->HasInt(kPropAutoSize) != 0) {
    m_bAutoSize = set->GetInt(kPropAutoSize, 0) != 0;
    set->RemoveInt(kPropAutoSize);
    FitCaption();
    replace = true;
  }
  // A text too long for its buffer is not taken: the value becomes empty and stays in the set.
  if (set->HasString(kPropClickSound) != 0) {
    m_szClickSound.clear();
    if (ReadText(set, kPropClickSound, kButtonSoundChars, m_szClickSound)) set->RemoveString(kPropClickSound);
  }
  if (set->HasString(kPropHoverSound) != 0) {
    m_szHoverSound.clear();
    if (ReadText(set, kPropHoverSound, kButtonSoundChars, m_szHoverSound)) set->RemoveString(kPropHoverSound);
  }
  if (set->HasInt(kPropDefaultButton) != 0) {
    m_bDefaultButton = set->GetInt(kPropDefaultButton, 0) != 0;
    set->RemoveInt(kPropDefaultButton);
    if (GetControlID() != 0 && ControlManager() != nullptr) {
      if (m_bDefaultButton != 0)
        ControlManager()->SetDefaultButton(GetControlID());
      else
        ControlManager()->RemoveDefaultButton(GetControlID());
    }
  }
  if (set->HasString(kPropButtonURL) != 0) {
    m_strURL.clear();
    if (ReadText(set, kPropButtonURL, kButtonURLChars, m_strURL)) set->RemoveString(kPropButtonURL);
  }
  const std::pair<std::uint32_t, LONG*> offsets[] = {{kPropTextXOffsetHover, &m_ptHoverOffset.x},
                                                     {kPropTextYOffsetHover, &m_ptHoverOffset.y},
                                                     {kPropTextXOffsetPressed, &m_ptPressedOffset.x},
                                                     {kPropTextYOffsetPressed, &m_ptPressedOffset.y}};
  for (const auto& [key, value] : offsets) {
    if (set->HasInt(key) == 0) continue;
    *value = ClampToLayout(set->GetInt(key, 0));
    set->RemoveInt(key);
  }
  if (set->HasInt(kPropIsLocalURL) != 0) m_bLocalURL = set->GetInt(kPropIsLocalURL, 0) != 0;
  if (set->HasInt(kPropEnableShortcut) != 0) {
    m_bEnableShortcut = set->GetInt(kPropEnableShortcut, 1) != 0;
    set->RemoveInt(kPropEnableShortcut);
  }
  if (set->HasInt(kPropLBDIntervalMsgTime) != 0) {
    m_nLBDIntervalMsgTime = set->GetInt(kPropLBDIntervalMsgTime, -1);
    set->RemoveInt(kPropLBDIntervalMsgTime);
  }
  ShowCaption();
  if (replace) {
    PlaceCaption();
    if (m_caption) InvalidateElement(m_caption.Get());
  }
}

void CTButtonCore::ReadShortcutSetting() {
  if (m_bShortcutRead || UILib() == nullptr) return;
  m_bShortcutRead = true;
  if (IUIConfig* config = UILib()->GetUIConfig()) m_bShortcutDisabled = config->GetShortcutDisabled() != 0;
}

void CTButtonCore::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  FitCaption();
  IPropertySet* pending = PendingSet();
  if (pending != nullptr && pending->HasInt(kPropChecked) != 0) {
    const BOOL checked = pending->GetInt(kPropChecked, 0) != 0;
    if (m_nButtonType == kButtonLatching) ApplyChecked(checked);
  }
}

// ---------------------------------------------------------------------------------------
// Drawing and placement
// ---------------------------------------------------------------------------------------

void CTButtonCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  if (m_caption) m_caption->DrawDirty(target, x + m_ptCaption.x, y + m_ptCaption.y);
}

void CTButtonCore::SetBackgroundRect(const RECT* rect) {
  LoadDefaultBackground();
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  ShowCaption();
  if (IsDisabled() != 0) ShowState(kButtonShowDisabled);
}

void CTButtonCore::OnRectChanging(const RECT*) { PlaceCaption(); }

void CTButtonCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_caption) m_caption->Set3DMode(Mode3D());
}

void CTButtonCore::ShowState(int state) {
  m_nShown = state;
  if (m_caption) m_caption->SelectState(state);
  PlaceCaption();
  if (auto* selector = CachedDynamicCast<IStateSelector>(GetBackground())) selector->SelectState(state);
  InvalidateBackground();
}

void CTButtonCore::InvalidateBackground() {
  if (GetBackground() != nullptr) InvalidateElement(GetBackground());
}

void CTButtonCore::PlaceCaption() {
  if (!m_caption) return;
  const POINT place = CaptionPlace();
  const SIZE size{m_caption->GetWidth(), m_caption->GetHeight()};
  const bool unchanged = m_bCaptionPlaced && place.x == m_ptCaption.x && place.y == m_ptCaption.y &&
                         size.cx == m_szCaptionPlaced.cx && size.cy == m_szCaptionPlaced.cy;
  m_ptCaption = place;
  if (m_bCaptionShown == 0) return;
  // Most state changes leave the caption where it stood at its size: only its look may have
  // changed, so it is redrawn where it is instead of being moved onto itself.
  if (unchanged) {
    InvalidateElement(m_caption.Get());
    return;
  }
  MoveElement(m_caption.Get(), place.x, place.y, TRUE, TRUE);
  m_bCaptionPlaced = true;
  m_szCaptionPlaced = size;
}

POINT CTButtonCore::CaptionPlace() {
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int w = m_caption->GetWidth();
  const int h = m_caption->GetHeight();
  int x = m_nTextOffsetX;
  // A caption at least as wide as the control starts at its left edge.
  if (m_nTextOffsetX == -1) {
    x = 0;
    if (w < width) {
      if (m_nAlign == kAlignCenter) x = width / 2 - w / 2;
      if (m_nAlign == kAlignRight) x = width - w;
    }
  }
  int y = m_nTextOffsetY == -1 ? height / 2 - h / 2 : m_nTextOffsetY;
  if (m_nState == kButtonPressed) {
    x += m_ptPressedOffset.x;
    y += m_ptPressedOffset.y;
  } else if (m_nState == kButtonHover) {
    x += m_ptHoverOffset.x;
    y += m_ptHoverOffset.y;
  }
  return POINT{x, y};
}

void CTButtonCore::FitCaption() {
  if (!m_caption) return;
  if (m_bAutoSizeImage != 0) m_bAutoSize = 0;
  auto* element = CachedDynamicCast<CTextElement>(m_caption.Get());
  // The caption's width limit, given straight to the element this module makes, or as a set.
  const auto limitWidth = [this, element](int width) {
    if (element != nullptr) {
      element->SetWidthLimit(width);
      return;
    }
    CPropertySetHolder limit;
    if (limit.Get() == nullptr) return;
    limit->SetInt(kPropWidth, width);
    m_caption->LoadFromPropertySet(limit.Get());
  };
  if (m_bAutoSize == 0) {
    RECT client{};
    GetClientRect(&client);
    // The shown state laid out in this width already looks as the load would make it.
    if (element != nullptr && element->GetWidthLimit() == client.right - client.left) return;
    limitWidth(client.right - client.left);
    return;
  }
  RECT rect{};
  GetRect(&rect, 0);
  rect.right = rect.left + m_caption->GetWidth() + 2 * m_nItemMargin;
  if (Owner() != nullptr && GetControlID() != 0) Owner()->SetRect(&rect);
  // What the new size sets off may end the button with its page, and its caption with it.
  if (Ended()) return;
  limitWidth(0);
}

void CTButtonCore::ShowCaption() {
  if (!m_caption || m_bCaptionShown != 0 || Scene() == nullptr || ElementHost() == nullptr) return;
  if (GetElementCount() == 0) return;
  const wchar_t* text = m_caption->GetText();
  if (text == nullptr || text[0] == L'\0') return;
  // The caption joins the scene in the window's frame, as the background did: the parent's
  // frame differs when the parent draws nothing of its own and stands away from the window's
  // corner (a button inside a composite control).
  RECT inParent{};
  GetRect(&inParent, 0);
  RECT rect = inParent;
  if (ControlManager() != nullptr && GetControlID() != 0) ControlManager()->MapRectToWindow(&rect, GetControlID(), &inParent);
  PlaceCaption();
  const bool inserted = !HoldsElement(m_caption.Get());
  if (inserted) InsertElement(m_caption.Get(), &rect, &ClipRect(), m_ptCaption.x, m_ptCaption.y, 0);
  m_bCaptionShown = 1;
  // A caption inserted where it belongs stays; one whose size changed as it joined the scene
  // (its 3D mode), or that was there already, is placed again.
  const POINT place = CaptionPlace();
  if (!inserted || place.x != m_ptCaption.x || place.y != m_ptCaption.y) PlaceCaption();
}

// ---------------------------------------------------------------------------------------
// Messages and the state machine
// ---------------------------------------------------------------------------------------

BOOL CTButtonCore::SetCursorForState() {
  // A latching button held down shows whatever cursor the window would.
  if (m_nButtonType == kButtonLatching && m_nState == kButtonPressed) return 0;
  ApplyCursor(kCursorHand);
  return 1;
}

int CTButtonCore::AnswerMessageAlone(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case plat::WM_SETCURSOR:
      // A listener of this button's events hears the message's common event on the full road.
      if (ListenedEventCount() != 0) return -1;
      if (ElementHost() == nullptr || ControlManager() == nullptr) return 0;
      return SetCursorForState();
    case plat::WM_CAPTURECHANGED:
      // The button lets its capture go without a word; the release of every click ends here.
      return FireUnheardEvent(kHandlerOnCaptureChanged) ? 0 : -1;
    default:
      return -1;
  }
}

BOOL CTButtonCore::HandleMessage(const Orvic::ControlMessage& message) {
  if (ElementHost() == nullptr || ControlManager() == nullptr) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      m_restoreBinder.Register(UILib());
      if (m_bDefaultButton != 0) ControlManager()->SetDefaultButton(GetControlID());
      return 0;
    case plat::WM_ENABLE:
      OnEnable(message.wParam != 0);
      return 0;
    case plat::WM_SETCURSOR:
      return SetCursorForState();
    case plat::WM_CHAR:
      if (message.wParam == kButtonShortcutChar) ClickByShortcut();
      return 1;
    case plat::WM_LBUTTONDOWN:
      OnButtonDown();
      return 0;
    case plat::WM_LBUTTONDBLCLK:
      // The second press of a double click, which the button takes as no press of its own, is
      // still pressed on it: its release is the button's.
      m_bPressHeard = true;
      return 0;
    case plat::WM_LBUTTONUP:
      OnButtonUp(message.point.x, message.point.y);
      return 0;
    case plat::WM_MOUSEHOVER:
      OnHover();
      return 0;
    case plat::WM_MOUSELEAVE:
      OnLeave();
      return 0;
    default:
      return 0;
  }
}

bool CTButtonCore::Press() {
  m_nState = kButtonPressed;
  ShowState(kButtonPressed);
  return RaiseEvent(kEventKeySignaled, kHandlerOnSignaled);
}

bool CTButtonCore::ReleaseLatched() {
  if (IsDisabled() != 0) {
    m_nState = kButtonNormal;
    ShowState(kButtonShowDisabled);
  } else if (m_bHover != 0) {
    m_nState = kButtonHover;
    ShowState(kButtonHover);
  } else {
    m_nState = kButtonNormal;
    ShowState(kButtonNormal);
  }
  return RaiseEvent(kEventKeyUnSignaled, kHandlerOnUnSignaled);
}

void CTButtonCore::ApplyChecked(BOOL checked) {
  m_bChecked = checked;
  if (m_nButtonType == kButtonPlain) return;
  if (checked != 0 && m_nState != kButtonPressed) {
    if (!Press()) return;
  } else if (checked == 0 && m_nState == kButtonPressed) {
    if (m_nButtonType == kButtonToggle) {
      m_nState = kButtonNormal;
      ShowState(kButtonNormal);
    } else if (!ReleaseLatched()) {
      return;
    }
  }
}

void CTButtonCore::OnHover() {
  m_trace.Trace(L"OnMouseHover");
  m_bHover = 1;
  if (m_nButtonType == kButtonToggle) {
    // A toggle that is on keeps its pressed look under the pointer: the hover look is the same
    // for on and off and would hide which one it is.
    ShowState(m_nState == kButtonPressed ? kButtonPressed : kButtonHover);
    PlaySoundNamed(m_szHoverSound);
    return;
  }
  if (m_nState == kButtonNormal) {
    m_nState = kButtonHover;
    ShowState(kButtonHover);
    PlaySoundNamed(m_szHoverSound);
  }
}

void CTButtonCore::PlaySoundNamed(const std::wstring& name) {
  if (name.empty()) return;
  ISharedServiceHost* services = GetSharedServiceHost();
  if (ISoundPlayer* player = services != nullptr ? services->GetSoundPlayer() : nullptr) player->Play(name.c_str());
}

void CTButtonCore::OnLeave() {
  m_bHover = 0;
  // A press the button does not hold by the capture ends for it where the pointer leaves: the
  // release comes to another control.
  if (m_bPressHeard && ControlManager()->GetCaptureControl() != GetControlID()) m_bPressHeard = false;
  if (m_nButtonType == kButtonPlain) {
    m_nState = kButtonNormal;
    ShowState(kButtonNormal);
  } else if (m_nButtonType == kButtonLatching) {
    if (m_nState == kButtonHover) {
      m_nState = kButtonNormal;
      ShowState(kButtonNormal);
    }
  } else {
    ShowState(m_nState == kButtonPressed ? kButtonPressed : kButtonNormal);
  }
}

void CTButtonCore::OnButtonDown() {
  m_bPressHeard = true;
  if (m_nState == kButtonHover) {
    // The control that had the capture hears it go, and its ears may end the page.
    SetCapture();
    if (Ended()) return;
    m_bChecked = 1;
    if (!Press()) return;
  } else if (m_nButtonType == kButtonToggle) {
    if (m_nState == kButtonPressed) {
      m_nState = kButtonNormal;
      ShowState(kButtonNormal);
      if (!RaiseEvent(kEventKeyUnSignaled, kHandlerOnUnSignaled)) return;
    } else if (!Press()) {
      return;
    }
  }
  if (m_nState == kButtonPressed) StartRepeat();
}

void CTButtonCore::OnButtonUp(int x, int y) {
  // A latching button clicks at the release of its own press, wherever it is released; a
  // release whose press went elsewhere (the page's background, a control of a page this press
  // replaced) is no click of it.
  const bool ownPress = m_bPressHeard;
  m_bPressHeard = false;
  const bool dragging = GetDragState() != 0;
  RECT client{};
  GetClientRect(&client);
  const bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom && IsVisible() != 0;
  bool clicked = false;
  if (m_nButtonType == kButtonPlain && m_nState == kButtonPressed) {
    m_nState = inside ? kButtonHover : kButtonNormal;
    ShowState(m_nState);
    clicked = inside;
  } else if (m_nButtonType == kButtonToggle) {
    // The press has just turned it on or off; the look says which, wherever the pointer is.
    if (m_nState == kButtonPressed)
      ShowState(kButtonPressed);
    else
      ShowState(inside ? kButtonHover : kButtonNormal);
  }
  if (!dragging) {
    // Letting the capture go tells the button's own ears (its OnCaptureChanged, the hooks), and
    // one may end the page: an ended button's click plays no sound and opens no link.
    ReleaseCapture();
    if (Ended()) return;
    if (clicked || (m_nButtonType == kButtonLatching && ownPress)) Click(x, y);
    if (Ended()) return;
  }
  StopRepeat();
}

void CTButtonCore::OnEnable(BOOL enabled) {
  int state = kButtonShowDisabled;
  if (enabled != 0) {
    state = kButtonNormal;
    POINT cursor{};
    RECT screen{};
    GetRect(&screen, 1);
    if (UILib() != nullptr && UILib()->GetCursorScreenPos(&cursor) != 0 && cursor.x >= screen.left &&
        cursor.x < screen.right && cursor.y >= screen.top && cursor.y < screen.bottom)
      state = kButtonHover;
    else if (m_nButtonType == kButtonLatching && m_bChecked != 0)
      state = kButtonPressed;
  }
  ShowState(state);
  if (enabled == 0) {
    m_bPressHeard = false;
    m_nState = kButtonNormal;
    StopRepeat();
  } else if (state == kButtonHover || state == kButtonPressed) {
    m_nState = state;
  }
}

void CTButtonCore::Click(int x, int y) {
  PlaySoundNamed(m_szClickSound);
  // The host's sound player is the host's code.
  if (Ended()) return;
  OpenLink();
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyButtonClick));
  set->SetInt(kSetKeyClickX, x);
  set->SetInt(kSetKeyClickY, y);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(x),
                            ScriptArg::Int(y)};
  FireEvent(kEventKeyButtonClick, set.Get(), kHandlerButtonClick, L"oiii", args, std::size(args));
  m_trace.Trace(L"CTButtonCore Send click event");
}

void CTButtonCore::OpenLink() {
  if (m_strURL.empty()) return;
  if (m_bLocalURL == 0) {
    plat::OpenLink(m_strURL);
    return;
  }
  // One separator between the folder and the link, whatever the link starts with.
  const std::size_t start = m_strURL.find_first_not_of(L"\\/");
  if (start == std::wstring::npos) return;
  std::wstring target;
  // Without a known host folder the link would name a place below the current folder.
  if (!JoinToHostDirectory(L"", std::wstring_view(m_strURL).substr(start), target) || !IsAbsolutePath(target)) return;
  std::replace(target.begin(), target.end(), L'\\', L'/');
  plat::OpenLink(target);
}

void CTButtonCore::ClickByShortcut() {
  if (m_bEnableShortcut == 0 || m_bShortcutDisabled != 0) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyButtonClick));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(0),
                            ScriptArg::Int(0)};
  FireEvent(kEventKeyButtonClick, set.Get(), kHandlerButtonClick, L"oiii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Repeat, scene, hook, release
// ---------------------------------------------------------------------------------------

void CTButtonCore::StartRepeat() {
  if (m_nLBDIntervalMsgTime <= 0 || m_pUIClock == nullptr) return;
  if (!m_bRepeating) m_pUIClock->AddListener(&m_clockSink, 0);
  m_bRepeating = true;
  m_nIntervalElapsed = 0;
}

void CTButtonCore::StopRepeat() {
  if (m_bRepeating && m_pUIClock != nullptr) m_pUIClock->RemoveListener(&m_clockSink);
  m_bRepeating = false;
  m_nIntervalElapsed = 0;
}

void CTButtonCore::StepRepeat() {
  m_nIntervalElapsed += m_pUIClock != nullptr ? static_cast<std::uint32_t>(m_pUIClock->GetInterval()) : kButtonDefaultTick;
  if (m_nIntervalElapsed > static_cast<std::uint32_t>(m_nLBDIntervalMsgTime)) {
    m_nIntervalElapsed = 0;
    if (!RaiseEvent(kEventKeyLBDInterval, kHandlerLBDInterval)) return;
  }
}

void CTButtonCore::OnSceneChanging(IScene* scene) {
  StopRepeat();
  m_pUIClock = scene != nullptr ? scene->GetUIClock() : nullptr;
}

void CTButtonCore::OnRestoreEnd() {
  if (m_nButtonType == kButtonLatching && m_nState == kButtonPressed && !RaiseEvent(kEventKeySignaled, kHandlerOnSignaled))
    return;
}

void CTButtonCore::Destroy() {
  StopRepeat();
  m_pUIClock = nullptr;
  StandardControlCore::Destroy();
}

void CTButtonCore::Uninit() {
  StopRepeat();
  if (m_bDefaultButton != 0 && ControlManager() != nullptr && GetControlID() != 0)
    ControlManager()->RemoveDefaultButton(GetControlID());
  m_restoreBinder.Remove();
  TControlImpl::Uninit();
}

}  // namespace Orvic
