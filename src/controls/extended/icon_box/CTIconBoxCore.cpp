/*
 * Builds an icon cell out of stacked visual elements: the base class's background, an icon, masks,
 * three texts and a foreground. The layers above the background are made on first use by the
 * Ensure methods; FindLayer then picks the element to sit on and InsertLayer puts the new one into
 * the shared scene. A layer may be made before the cell has an id, a scene or a background, so
 * SetBackgroundRect places what is still waiting. Icon offsets and text positions are kept
 * relative to the cell and serve both the scene and Draw. Mouse messages drive the remembered
 * background state and the click events.
 */
#include "controls/extended/icon_box/CTIconBoxCore.h"

#include <cwchar>
#include <string_view>

#include "controls/BoundedPropertyText.h"
#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyValueConverter.h"
#include "orvic/IControlManager.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace Orvic {
namespace {

// A new element of the component id, made through the factory; null when none can be made.
template <class T>
T* MakeElement(std::uint32_t componentId) {
  // Detach takes the component out of the temporary smart pointer, so the caller owns a raw
  // pointer that must go back through ReleaseThroughFactory.
  IComponent* component = TOrvicPtr<IComponent>(nullptr, componentId).Detach();
  if (component == nullptr) return nullptr;
  T* element = dynamic_cast<T*>(component);
  // A component of another type would have no owner after the failed cast, so it goes back to the
  // factory here.
  if (element == nullptr) ReleaseThroughFactory(component);
  return element;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

CTIconBoxCore::CTIconBoxCore() { EnableDrag(); }

CTIconBoxCore::~CTIconBoxCore() {
  // A core that never ran Uninit (a failed construction) still gives its elements back.
  ReleaseElements();
}

// The hook was registered under the control id, so it is removed while GetControlID() still
// answers that id, ahead of the base step. Clearing m_hooked keeps Uninit from removing it a
// second time.
void CTIconBoxCore::ForgetControlId() {
  if (m_hooked && UILib() != nullptr) UILib()->RemoveHook(GetControlID(), &m_hook);
  m_hooked = false;
  StandardControlCore::ForgetControlId();
}

// The hook goes first because its removal needs the control id, and the elements are given back
// only after Destroy() has run. ReleaseElements leaves null pointers behind, so the destructor's
// later call finds nothing to release.
void CTIconBoxCore::Uninit() {
  if (m_hooked && UILib() != nullptr) UILib()->RemoveHook(GetControlID(), &m_hook);
  m_hooked = false;
  Destroy();
  m_iconPath.clear();
  m_layerList.clear();
  m_foregroundPath.clear();
  m_hasIconPath = m_hasLayerList = m_hasForegroundPath = false;
  ReleaseElements();
}

// The member is set to null before the release, so code that runs during the release cannot reach
// the dying element through this object, and a second call does nothing.
template <class T>
void CTIconBoxCore::ReleaseElement(T*& element) {
  T* held = element;
  element = nullptr;
  if (held != nullptr) ReleaseThroughFactory(dynamic_cast<IComponent*>(held));
}

// Gives back only the layers this class makes itself; the background comes from the base class and
// is not touched here.
void CTIconBoxCore::ReleaseElements() {
  ReleaseElement(m_pIcon);
  for (ISingleImage*& mask : m_masks) ReleaseElement(mask);
  ReleaseElement(m_pForeground);
  ReleaseElement(m_pCenterText);
  ReleaseElement(m_pSubscriptText);
  ReleaseElement(m_pTopscriptText);
}

// The count includes the terminating zero: a text of 9 characters needs a count of 10. With a
// count of 9 the answer is 0 and the buffer stays as it was, since a text is never copied in part.
BOOL CTIconBoxCore::CopyOut(const Text& text, bool present, wchar_t* buffer, int count) {
  if (buffer == nullptr || !present || count < 1 || text.size() >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Elements and their layers
// ---------------------------------------------------------------------------------------

IVisualElement* CTIconBoxCore::ElementAt(int layer) const {
  // Layer numbers run from the foreground, the smallest, to the background, the largest. FindLayer
  // relies on this when it counts upward to find what lies beneath a layer. A slot whose element
  // is not made yet gives null.
  switch (layer) {
    case kIconBoxLayerForeground:
      return m_pForeground;
    case kIconBoxLayerTopscript:
    case kIconBoxLayerSubscript:
    case kIconBoxLayerCenter:
      return GetTextElement(layer);
    case kIconBoxLayerIcon:
      return m_pIcon;
    case kIconBoxLayerBackground:
      return BackgroundImage();
    default:
      if (layer >= kIconBoxLayerFirstMask && layer < kIconBoxLayerFirstMask + kIconBoxMaskCount)
        return m_masks[static_cast<std::size_t>(layer - kIconBoxLayerFirstMask)];
      return nullptr;
  }
}

// Narrower than ElementAt, which placing inside the cell uses: the masks after the first exist
// there but are answered with null here.
IVisualElement* CTIconBoxCore::GetLayer(int layer) {
  // Only the first mask layer is answered: the grid's OPTI MODE search relies on it.
  if (layer < kIconBoxLayerForeground || (layer > kIconBoxLayerFirstMask && layer < kIconBoxLayerIcon) ||
      layer > kIconBoxLayerBackground)
    return nullptr;
  return ElementAt(layer);
}

ISimpleText* CTIconBoxCore::GetTextElement(int layer) const {
  switch (layer) {
    case kIconBoxLayerTopscript:
      return m_pTopscriptText;
    case kIconBoxLayerSubscript:
      return m_pSubscriptText;
    case kIconBoxLayerCenter:
      return m_pCenterText;
    default:
      return nullptr;
  }
}

// Every layer other than topscript and subscript gets the centre text's position, so callers must
// pass a text layer; nothing reports a wrong one.
POINT& CTIconBoxCore::TextPosition(int layer) {
  if (layer == kIconBoxLayerTopscript) return m_topscriptPos;
  if (layer == kIconBoxLayerSubscript) return m_subscriptPos;
  return m_centerPos;
}

POINT CTIconBoxCore::GetTextPosition(int layer) const {
  if (layer == kIconBoxLayerTopscript) return m_topscriptPos;
  if (layer == kIconBoxLayerSubscript) return m_subscriptPos;
  return m_centerPos;
}

// The icon returned may not be in the scene yet: FindLayer does nothing without a background, and
// SetBackgroundRect places the icon later. Null means that no element could be made, and the next
// call tries again.
ISingleImage* CTIconBoxCore::EnsureIcon() {
  if (m_pIcon != nullptr) return m_pIcon;
  m_pIcon = MakeElement<ISingleImage>(kSingleImageId);
  if (m_pIcon == nullptr) return nullptr;
  FindLayer(m_pIcon, kIconBoxLayerIcon, m_iconOffsetX, m_iconOffsetY);
  m_pIcon->SetSize(m_iconWidth, m_iconHeight);
  return m_pIcon;
}

// Makes sure that the first count masks exist. Masks already made are kept, also those beyond
// count, and a mask that cannot be made leaves its slot null while the loop goes on, so users of
// m_masks must test each entry.
void CTIconBoxCore::EnsureLayers(int count) {
  if (count > kIconBoxMaskCount) count = kIconBoxMaskCount;
  for (int i = 0; i < count; ++i) {
    ISingleImage*& mask = m_masks[static_cast<std::size_t>(i)];
    if (mask != nullptr) continue;
    mask = MakeElement<ISingleImage>(kSingleImageId);
    if (mask == nullptr) continue;
    FindLayer(mask, kIconBoxLayerFirstMask + i, m_iconOffsetX, m_iconOffsetY);
    mask->SetSize(m_iconWidth, m_iconHeight);
  }
}

// The foreground covers the whole cell, so it starts at 0,0 with the cell's size, unlike the
// masks, which share the icon's rectangle.
ISingleImage* CTIconBoxCore::EnsureForeground() {
  if (m_pForeground != nullptr) return m_pForeground;
  m_pForeground = MakeElement<ISingleImage>(kSingleImageId);
  if (m_pForeground == nullptr) return nullptr;
  FindLayer(m_pForeground, kIconBoxLayerForeground, 0, 0);
  // SetBackgroundRect and Draw read this position later, so it must match the one just given to
  // FindLayer.
  m_foregroundPos = POINT{0, 0};
  const SIZE cell = CellSize();
  m_pForeground->SetSize(cell.cx, cell.cy);
  return m_pForeground;
}

// Any layer but topscript and subscript selects the centre text. The element is inserted at the
// last stored position; the final one depends on the text's measured size, so SetTextOf and
// SetTextFontOf call PlaceText afterwards.
ISimpleText* CTIconBoxCore::EnsureText(int layer) {
  ISimpleText** slot = layer == kIconBoxLayerTopscript   ? &m_pTopscriptText
                       : layer == kIconBoxLayerSubscript ? &m_pSubscriptText
                                                         : &m_pCenterText;
  if (*slot != nullptr) return *slot;
  *slot = MakeElement<ISimpleText>(kSimpleTextElementId);
  if (*slot == nullptr) return nullptr;
  const POINT at = TextPosition(layer);
  FindLayer(*slot, layer, at.x, at.y);
  return *slot;
}

// Finds the element the new layer goes directly above, then inserts it. Without a background there
// is nothing to stack on, and the layer waits for SetBackgroundRect.
void CTIconBoxCore::FindLayer(IVisualElement* element, int layer, int x, int y) {
  if (element == nullptr || GetBackground() == nullptr) return;
  IVisualElement* reference = nullptr;
  if (m_optiMode != 0) {
    // The grid keeps the layers of one kind of all its cells together. A cell that is not made
    // yet has no place to ask for (nor a scene): its layers are placed when its background is.
    if (m_ownerGrid == nullptr || GetControlID() == 0 || Scene() == nullptr) return;
    // The grid answers for the cell's index and the kind of layer. Without an answer the layer is
    // logged and left out of the scene rather than put at a wrong depth.
    reference = m_ownerGrid->FindPreLayer(m_ownerGrid->IndexOfControl(GetControlID()), layer);
    if (reference == nullptr) {
      m_trace.Error(kIconBoxNoPreLayer);
      return;
    }
  } else {
    // Takes the nearest layer beneath that exists. For a foreground in a cell with only an icon,
    // the loop passes the empty text and mask slots and stops at the icon; for the icon itself the
    // loop does not run and the background is used.
    for (int above = layer + 1; above <= kIconBoxLayerIcon && reference == nullptr; ++above) reference = ElementAt(above);
    if (reference == nullptr) reference = GetBackground();
  }
  InsertLayer(reference, element, x, y);
}

// Elements are positioned in window coordinates while the cell keeps offsets from its own corner,
// so this origin is added on insertion. Without a manager, an id or a node tree it is an empty
// rectangle at 0,0.
RECT CTIconBoxCore::OriginInWindow() {
  RECT origin{};
  if (ControlManager() != nullptr && GetControlID() != 0 && NodeTree() != nullptr) {
    RECT node{};
    NodeTree()->GetNodeRect(GetControlID(), 0, &node);
    ControlManager()->MapRectToWindow(&origin, GetControlID(), &node);
  }
  return origin;
}

// The common last step of placing a layer; x and y are offsets from the cell's corner. It returns
// 0, with nothing changed, when there is no element or no scene.
BOOL CTIconBoxCore::InsertLayer(IVisualElement* reference, IVisualElement* element, int x, int y) {
  if (element == nullptr || Scene() == nullptr) return 0;
  element->Set3DMode(Mode3D());
  // The cast fixes which base pointer is stored: whoever reads the user data back must take it as
  // an IControlCore.
  element->SetUserData(static_cast<IControlCore*>(this));
  const RECT origin = OriginInWindow();
  if (reference == nullptr) reference = FindHighestLayerBelow();
  if (reference != nullptr) {
    Scene()->InsertAbove(reference, element, origin.left + x, origin.top + y);
    JoinGroupOf(reference, element);
  } else {
    Scene()->AddElementEx(element, origin.left + x, origin.top + y, 2);
  }
  element->SetEnabled(IsVisible());
  RECT clip = ClipRect();
  // The clip rectangle is in the cell's coordinates and the element needs it in its own. A clip of
  // 0,0,100,80 for an icon at 26,16 becomes -26,-16,74,64.
  plat::OffsetRect(&clip, -x, -y);
  element->SetRect(&clip);
  AddElementEntry(element, x, y);
  if (element->IsShown() != 0 && ElementHost() != nullptr) ElementHost()->InvalidateElement(element);
  return 1;
}

void CTIconBoxCore::JoinGroupOf(IVisualElement* reference, IVisualElement* element) {
  // A group of this cell or of an ancestor keeps the cell's layers together.
  const int group = Scene()->GetLayerGroup(reference);
  // Group numbers are compared with control ids, and 0 means no group. A group that belongs to
  // neither this cell nor an ancestor is left alone, so the element does not join a stranger's
  // group.
  if (group != 0 &&
      (group == GetControlID() || (NodeTree() != nullptr && NodeTree()->IsAncestorOf(group, GetControlID()) != 0)))
    Scene()->UpdateGroup(group, element, reference);
}

// Used in OPTI MODE only, where the backgrounds of the grid's cells lie next to each other in the
// stack. It runs once the base class has placed the background, because it moves an element
// already in the scene.
void CTIconBoxCore::StackBackgroundInGrid() {
  IVisualElement* background = GetBackground();
  if (m_optiMode == 0 || m_ownerGrid == nullptr || background == nullptr || GetControlID() == 0) return;
  // The first cell has no background before it: its own stays where the standard placement put
  // it, the lowest layer of the grid's cells.
  IVisualElement* reference =
      m_ownerGrid->FindPreLayer(m_ownerGrid->IndexOfControl(GetControlID()), kIconBoxLayerBackground);
  if (reference == nullptr || reference == background || reference->GetLayerIndex() == 0) return;
  POINT at{};
  // The position is read before the removal and reused for the insertion, so only the depth
  // changes. If it cannot be read, the background stays where it is.
  if (Scene()->GetElementPos(background, &at.x, &at.y) == 0) return;
  // Taken out and put back rather than moved: the background may be the scene's top layer.
  Scene()->RemoveElement(background);
  Scene()->InsertAbove(reference, background, at.x, at.y);
  JoinGroupOf(reference, background);
}

// Answers 1 even for null, because the text setters return this value as their success result.
int CTIconBoxCore::InvalidateOne(IVisualElement* element) {
  if (element != nullptr) InvalidateElement(element);
  return 1;
}

void CTIconBoxCore::SetBackgroundRect(const RECT* rect) {
  // Read before the base call, which may place the background. Comparing before and after finds
  // the one call that placed it, so the background is restacked then and not on each later change
  // of the rectangle.
  const bool placing = IsBackgroundPlaced() == 0;
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  if (placing && IsBackgroundPlaced() != 0) StackBackgroundInGrid();
  // Masks and the foreground are taken out and inserted again on every call, after the background
  // has its final depth, since their own depth is found relative to the layers beneath.
  for (int i = 0; i < kIconBoxMaskCount; ++i) {
    ISingleImage* mask = m_masks[static_cast<std::size_t>(i)];
    if (mask == nullptr) continue;
    RemoveElement(mask);
    FindLayer(mask, kIconBoxLayerFirstMask + i, m_iconOffsetX, m_iconOffsetY);
  }
  if (m_pForeground != nullptr) {
    RemoveElement(m_pForeground);
    FindLayer(m_pForeground, kIconBoxLayerForeground, m_foregroundPos.x, m_foregroundPos.y);
  }
  // An icon or text made before the cell had a scene would otherwise never be shown; the ones
  // already in the scene keep their places.
  if (m_pIcon != nullptr && !CoreHoldsElement(this, m_pIcon))
    FindLayer(m_pIcon, kIconBoxLayerIcon, m_iconOffsetX, m_iconOffsetY);
  for (int layer : {kIconBoxLayerCenter, kIconBoxLayerSubscript, kIconBoxLayerTopscript}) {
    ISimpleText* text = GetTextElement(layer);
    if (text != nullptr && !CoreHoldsElement(this, text)) FindLayer(text, layer, TextPosition(layer).x, TextPosition(layer).y);
  }
  InvalidateElements();
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

SIZE CTIconBoxCore::CellSize() {
  RECT client{};
  GetClientRect(&client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

// The text is "width,height": "48,32" gives 48 and 32. A null text or one without a comma gives 0
// and 0, which PlaceIconAndMasks turns into the full cell.
void CTIconBoxCore::ApplyIconSize(const wchar_t* text) {
  const std::wstring_view view = text != nullptr ? std::wstring_view(text) : std::wstring_view();
  const std::size_t comma = view.find(L',');
  m_iconWidth = comma == std::wstring_view::npos ? 0 : ParseDecimalInt32(view.substr(0, comma));
  m_iconHeight = comma == std::wstring_view::npos ? 0 : ParseDecimalInt32(view.substr(comma + 1));
  PlaceIconAndMasks(CellSize());
}

// A size below 1 or larger than the cell becomes the cell's size, and the result is written back
// to the members: a width of 48 in a cell 32 wide is held as 32 from then on.
void CTIconBoxCore::PlaceIconAndMasks(SIZE cell) {
  if (m_iconWidth < 1 || cell.cx < m_iconWidth) m_iconWidth = cell.cx;
  if (m_iconHeight < 1 || cell.cy < m_iconHeight) m_iconHeight = cell.cy;
  // Centres the icon: a 48 by 48 icon in a cell of 100 by 80 gets the offsets 26 and 16. Before
  // the cell has an id the old offsets stay and only the sizes are applied.
  if (GetControlID() != 0) {
    m_iconOffsetX = (cell.cx - m_iconWidth) >> 1;
    m_iconOffsetY = (cell.cy - m_iconHeight) >> 1;
  }
  if (m_pIcon != nullptr) m_pIcon->SetSize(m_iconWidth, m_iconHeight);
  for (ISingleImage* mask : m_masks) {
    if (mask != nullptr) mask->SetSize(m_iconWidth, m_iconHeight);
  }
  if (GetControlID() == 0) return;
  if (m_pIcon != nullptr) MoveElement(m_pIcon, m_iconOffsetX, m_iconOffsetY, 1, 1);
  for (ISingleImage* mask : m_masks) {
    if (mask != nullptr) MoveElement(mask, m_iconOffsetX, m_iconOffsetY, 1, 1);
  }
}

void CTIconBoxCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  // The size comes from the new rectangle itself, so the layout does not depend on what CellSize()
  // answers at this moment.
  const SIZE cell{newRect->right - newRect->left, newRect->bottom - newRect->top};
  PlaceIconAndMasks(cell);
  if (m_pForeground != nullptr) m_pForeground->SetSize(cell.cx, cell.cy);
}

// ---------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------

void CTIconBoxCore::PlaceText(int layer) {
  ISimpleText* text = GetTextElement(layer);
  if (text == nullptr) return;
  // The text is measured anew on each call, so this must follow every change of its content or
  // font.
  const SIZE cell = CellSize();
  const int width = text->GetWidth();
  const int height = text->GetHeight();
  POINT& at = TextPosition(layer);
  if (layer == kIconBoxLayerCenter) {
    // A text of 41 by 12 in a cell of 100 by 80 lands at 29,34. A text wider than the cell gets a
    // negative x and sticks out on both sides.
    at = POINT{(cell.cx - width) >> 1, (cell.cy - height) >> 1};
  } else if (layer == kIconBoxLayerTopscript) {
    // An alignment that is neither left nor right leaves x as it was; y is set in any case. The
    // subscript branch below follows the same rule.
    if (m_topscriptAlign == kIconBoxTopLeft) at.x = kIconBoxCornerMargin;
    if (m_topscriptAlign == kIconBoxTopRight) at.x = cell.cx - width - kIconBoxCornerMargin;
    at.y = kIconBoxCornerMargin;
  } else {
    if (m_subscriptAlign == kIconBoxBottomLeft) at.x = kIconBoxCornerMargin;
    if (m_subscriptAlign == kIconBoxBottomRight) at.x = cell.cx - width - kIconBoxCornerMargin;
    at.y = cell.cy - height - kIconBoxCornerMargin;
  }
  MoveElement(text, at.x, at.y, 1, 1);
}

int CTIconBoxCore::SetTextOf(int layer, const wchar_t* value) {
  if (value == nullptr) return 0;
  ISimpleText* text = EnsureText(layer);
  if (text == nullptr) return 0;
  // Marks the old area for redraw before the text changes, because the new text may be smaller or
  // lie elsewhere; InvalidateOne at the end marks the new area.
  InvalidateElement(text);
  text->SetText(value);
  PlaceText(layer);
  return InvalidateOne(text);
}

// Makes the text element if needed, so a colour can be set before any text. A colour does not
// change the measured size, so the text is not placed again.
int CTIconBoxCore::SetTextColorOf(int layer, COLORREF color) {
  ISimpleText* text = EnsureText(layer);
  if (text == nullptr) return 0;
  text->SetTextColor(color);
  return InvalidateOne(text);
}

int CTIconBoxCore::SetTextFontOf(int layer, const wchar_t* fontText) {
  ISimpleText* text = EnsureText(layer);
  if (text == nullptr) return 0;
  CPropertySetHolder set;
  if (!set) return 0;
  // Only a text of exactly fourteen fields names a font; the bag stays empty otherwise.
  if (fontText != nullptr && fontText[0] != L'\0') PropertyValueConverter::ConvertFontText(fontText, *set.Get());
  text->LoadFromPropertySet(set.Get());
  PlaceText(layer);
  return InvalidateOne(text);
}

// Null is refused here, before an element is made. An empty font text does pass, and the element
// then loads an empty set.
int CTIconBoxCore::SetSubscriptTextFont(const wchar_t* fontText) {
  return fontText != nullptr ? SetTextFontOf(kIconBoxLayerSubscript, fontText) : 0;
}

int CTIconBoxCore::SetTopscriptTextFont(const wchar_t* fontText) {
  return fontText != nullptr ? SetTextFontOf(kIconBoxLayerTopscript, fontText) : 0;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTIconBoxCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // The grid and the OPTI MODE are read first because the images below may create layers, and
  // FindLayer uses both to place them. The grid arrives as a raw pointer that the cell never
  // releases, so it must stay alive as long as the cell uses it.
  if (set->HasDWord(kPropIconBoxOwnerGrid) != 0)
    m_ownerGrid = reinterpret_cast<IIconBoxGrid*>(set->GetDWord(kPropIconBoxOwnerGrid, 0));
  if (set->HasInt(kPropIconBoxOpti) != 0) m_optiMode = set->GetInt(kPropIconBoxOpti, 1) != 0 ? 1 : 0;
  // A text over the limit is refused whole, never cut.
  Text text;
  // The bound is one more than the limit, so a text of exactly the maximum length is still
  // accepted.
  if (set->HasString(kPropIconBoxMaskImage) != 0 &&
      ReadTextShorterThan(set, kPropIconBoxMaskImage, kIconBoxDescriptionMax + 1, &text))
    SetLayerImages(text.c_str());
  if (set->HasString(kPropIconBoxForegroundImage) != 0 &&
      ReadTextShorterThan(set, kPropIconBoxForegroundImage, kIconBoxDescriptionMax + 1, &text)) {
    m_foregroundPath = text;
    m_hasForegroundPath = true;
    // The path and draw mode are written into the caller's own set, since the foreground loads
    // from that set; both keys remain in it afterwards.
    set->SetString(kImageKeyPath, text.c_str());
    set->SetInt(kImageKeyDrawMode, kIconBoxImageDrawMode);
    if (ISingleImage* foreground = EnsureForeground()) {
      foreground->LoadFromPropertySet(set);
      InvalidateElement(foreground);
    }
  }
  // Without a topscript text PlaceText does nothing, but the alignment is kept and takes effect
  // when the text is first set.
  if (set->HasInt(kPropIconBoxTopscriptAlign) != 0) {
    m_topscriptAlign = set->GetInt(kPropIconBoxTopscriptAlign, 0);
    PlaceText(kIconBoxLayerTopscript);
  }
  if (set->HasInt(kPropIconBoxSubscriptAlign) != 0) {
    m_subscriptAlign = set->GetInt(kPropIconBoxSubscriptAlign, 0);
    PlaceText(kIconBoxLayerSubscript);
  }
  if (set->HasString(kPropIconSize) != 0) {
    if (GetControlID() == 0) {
      // The size needs the cell's rectangle: it waits for the creation step.
      if (PendingSet() != nullptr) set->CopyStringTo(PendingSet(), kPropIconSize);
    } else if (ReadTextShorterThan(set, kPropIconSize, kIconBoxLayerPathMax + 1, &text)) {
      ApplyIconSize(text.c_str());
    }
  }
}

// Completes the icon size that LoadProperties put aside: it is read from the pending set once the
// cell has an id and so a rectangle to fit the size into.
void CTIconBoxCore::ApplyCommonProperties() {
  StandardControlCore::ApplyCommonProperties();
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || GetControlID() == 0 || pending->HasString(kPropIconSize) == 0) return;
  Text text;
  if (ReadTextShorterThan(pending, kPropIconSize, kIconBoxLayerPathMax + 1, &text)) ApplyIconSize(text.c_str());
}

// ---------------------------------------------------------------------------------------
// Drag switches, grid, drag
// ---------------------------------------------------------------------------------------

int CTIconBoxCore::DisableDrag() { return SetDragSwitches(0); }

int CTIconBoxCore::EnableDrag() { return SetDragSwitches(1); }

// Sends both switches through ReadDragSettings, the way a property set would. The result is the
// requested value and not a success flag: DisableDrag answers 0 when it works, and the value is
// the same when no set could be made.
int CTIconBoxCore::SetDragSwitches(int on) {
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kPropEnableDrag, on);
    set->SetInt(kPropEnableDragIn, on);
    ReadDragSettings(set.Get());
  }
  return on;
}

int CTIconBoxCore::GetIndexInGrid() {
  return m_ownerGrid != nullptr ? m_ownerGrid->IndexOfControl(GetControlID()) : -1;
}

int CTIconBoxCore::BeginDrag() {
  return ControlManager() != nullptr && GetControlID() != 0 ? ControlManager()->BeginControlDrag(GetControlID()) : 0;
}

// Fills in the drag image when a drag of this very cell begins. A cell without a loaded icon adds
// nothing to the bag.
void CTIconBoxCore::OnControlEvent(int controlId, IPropertySet* set) {
  if (set == nullptr || controlId != GetControlID() ||
      static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyDragBegin)
    return;
  if (m_pIcon == nullptr || m_pIcon->IsEmpty() != 0 || !m_hasIconPath) return;
  // What a script put into the bag already stays.
  if (m_iconUsesHandle != 0 && set->HasDWord(kDragKeyImageId) == 0)
    set->SetDWord(kDragKeyImageId, m_iconHandle);
  else if (set->HasString(kDragKeyImageText) == 0)
    set->SetString(kDragKeyImageText, m_iconPath.c_str());
  const SIZE cell = CellSize();
  // Works the icon's size back from the centring offsets: 100 - 2 * 26 = 48. Since the offsets are
  // rounded down, an icon 47 wide also gives 48.
  if (set->HasInt(kDragKeyImageWidth) == 0) set->SetInt(kDragKeyImageWidth, cell.cx - 2 * m_iconOffsetX);
  if (set->HasInt(kDragKeyImageHeight) == 0) set->SetInt(kDragKeyImageHeight, cell.cy - 2 * m_iconOffsetY);
}

// ---------------------------------------------------------------------------------------
// Messages and events
// ---------------------------------------------------------------------------------------

BOOL CTIconBoxCore::HandleMessage(const Orvic::ControlMessage& message) {
  // A handler may release the cell while an event runs: the rest of the step is skipped then.
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  switch (message.message) {
    case plat::WM_CREATE:
      // The flag keeps a repeated creation message from hooking twice, and it stays false when the
      // hook fails, so no removal is tried later.
      if (!m_hooked && UILib() != nullptr) m_hooked = HookControl(GetControlID(), &m_hook) != 0;
      break;
    case plat::WM_ENABLE:
      OnEnable(message.wParam != 0 ? 1 : 0);
      break;
    case plat::WM_LBUTTONDOWN:
      // Only a hovered background turns pressed and takes the mouse capture, which lets the
      // release reach the cell even outside it. m_pressed is set in every state, since it alone
      // decides whether the release counts as a click.
      if (m_backgroundState == kStateHover) {
        m_backgroundState = kStatePressed;
        ShowBackgroundState(kStatePressed);
        if (Owner() != nullptr) Owner()->SetCapture();
      }
      m_pressed = 1;
      break;
    case plat::WM_LBUTTONUP:
      OnLeftRelease(message);
      break;
    case plat::WM_RBUTTONUP:
      Fire(kEventIconBoxRClick, kHandlerIconBoxRClick, false);
      break;
    case plat::WM_MOUSEHOVER:
      // Only the normal state turns to hover, so a hover message during a press does not undo the
      // pressed look.
      if (m_backgroundState == kStateNormal) {
        m_backgroundState = kStateHover;
        ShowBackgroundState(kStateHover);
      }
      break;
    case plat::WM_MOUSELEAVE:
      // Resets the look but not m_pressed, so a press that leaves the cell and comes back before
      // the release still counts as a click.
      m_backgroundState = kStateNormal;
      ShowBackgroundState(kStateNormal);
      break;
    default:
      break;
  }
  return 0;
}

void CTIconBoxCore::OnLeftRelease(const Orvic::ControlMessage& message) {
  // The point's halves are read unsigned: a point left of or above the cell lies outside.
  const auto x = static_cast<LONG>(static_cast<std::uint32_t>(message.lParam) & 0xFFFFu);
  const auto y = static_cast<LONG>((static_cast<std::uint32_t>(message.lParam) >> 16) & 0xFFFFu);
  const SIZE cell = CellSize();
  // An x of -5 arrives as 65531 and fails this test, so no separate check for negative values is
  // needed.
  const bool inside = x < cell.cx && y < cell.cy;
  // Read before the event runs and used again after it. During a drag the release neither fires a
  // click nor gives up the capture here.
  const bool dragging = GetDragState() != 0;
  if (inside) {
    m_backgroundState = kStateHover;
    ShowBackgroundState(kStateHover);
    if (!dragging && m_pressed != 0) {
      // Cleared before the event, so a handler that causes another release message does not get a
      // second click from the same press.
      m_pressed = 0;
      Fire(kEventIconBoxClick, kHandlerIconBoxClick, true);
      // The handler may have ended the cell; the members and the owner must not be used after
      // that.
      if (Ended()) return;
    }
  } else {
    m_backgroundState = kStateNormal;
    ShowBackgroundState(kStateNormal);
  }
  if (!dragging && Owner() != nullptr) Owner()->ReleaseCapture();
  m_pressed = 0;
}

void CTIconBoxCore::OnEnable(BOOL enabled) {
  if (enabled == 0) {
    // A background that cannot select states gives null here and is only redrawn.
    // m_backgroundState is left alone, as in the enabled case.
    if (auto* selector = dynamic_cast<IStateSelector*>(BackgroundImage())) selector->SelectState(kStateDisabled);
  } else {
    // The state the pointer calls for, without changing the remembered one.
    POINT cursor{};
    RECT screen{};
    // The cell's rectangle is asked for in screen coordinates because the cursor position it is
    // compared with is in them.
    GetRect(&screen, TRUE);
    const bool over = UILib() != nullptr && UILib()->GetCursorScreenPos(&cursor) != 0 && plat::PtInRect(&screen, cursor) != 0;
    if (auto* selector = dynamic_cast<IStateSelector*>(BackgroundImage()))
      selector->SelectState(over ? kStateHover : kStateNormal);
  }
  InvalidateOne(GetBackground());
  InvalidateElements();
}

// Without a property set no event is fired. The key travels both inside the set and as an
// argument.
void CTIconBoxCore::Fire(std::uint32_t eventKey, int handler, bool clearAfter) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  FireEventOI(eventKey, set.Get(), handler);
  if (clearAfter) set->Clear();
}

// ---------------------------------------------------------------------------------------
// Drawing, alpha, clone
// ---------------------------------------------------------------------------------------

void CTIconBoxCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // Paints from back to front, each step covering the one before: background, icon, masks, texts,
  // foreground. Empty images are skipped, and the offsets are the ones used in the scene, so both
  // ways of showing the cell agree.
  if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  if (m_pIcon != nullptr && m_pIcon->IsEmpty() == 0) m_pIcon->DrawDirty(target, x + m_iconOffsetX, y + m_iconOffsetY);
  for (ISingleImage* mask : m_masks) {
    if (mask != nullptr && mask->IsEmpty() == 0) mask->DrawDirty(target, x + m_iconOffsetX, y + m_iconOffsetY);
  }
  for (int layer : {kIconBoxLayerCenter, kIconBoxLayerSubscript, kIconBoxLayerTopscript}) {
    if (ISimpleText* text = GetTextElement(layer))
      text->DrawDirty(target, x + TextPosition(layer).x, y + TextPosition(layer).y);
  }
  if (m_pForeground != nullptr && m_pForeground->IsEmpty() == 0)
    m_pForeground->DrawDirty(target, x + m_foregroundPos.x, y + m_foregroundPos.y);
}

void CTIconBoxCore::SetAlpha(int alpha) {
  {
    // The inner block ends the host update before the redraw is requested, so all the alpha
    // changes are grouped and already made by then.
    ElementHostUpdate update(ElementHost());
    if (IVisualElement* background = GetBackground()) background->SetAlpha(alpha);
    for (ISingleImage* mask : m_masks) {
      if (mask != nullptr) mask->SetAlpha(alpha);
    }
    if (m_pIcon != nullptr) m_pIcon->SetAlpha(alpha);
    if (m_pForeground != nullptr) m_pForeground->SetAlpha(alpha);
  }
  InvalidateElements();
}

// The base class copies the common part first. A target whose core is not an icon box, or is this
// same object, gets nothing more, and the answer is still 1.
BOOL CTIconBoxCore::Clone(IControl* target) {
  if (StandardControlCore::Clone(target) == 0) return 0;
  auto* other = ControlManager() != nullptr
                    ? dynamic_cast<CTIconBoxCore*>(ControlManager()->GetControlCore(target->GetControlID()))
                    : nullptr;
  if (other == nullptr || other == this) return 1;
  // Copies placement, alignment and handle values only; the icon, mask, text and foreground
  // elements are not handed over, so no element gets two owners.
  other->m_centerPos = m_centerPos;
  other->m_subscriptPos = m_subscriptPos;
  other->m_topscriptPos = m_topscriptPos;
  other->m_iconOffsetX = m_iconOffsetX;
  other->m_iconOffsetY = m_iconOffsetY;
  other->m_iconUsesHandle = m_iconUsesHandle;
  other->m_layersUseHandle = m_layersUseHandle;
  other->m_foregroundUsesHandle = m_foregroundUsesHandle;
  other->m_topscriptAlign = m_topscriptAlign;
  other->m_subscriptAlign = m_subscriptAlign;
  other->m_iconHandle = m_iconHandle;
  if (GetBackground() != nullptr && other->BackgroundImage() != nullptr) {
    GetBackground()->CopyTo(other->BackgroundImage());
    const SIZE cell = other->CellSize();
    // The size is set after the copy, so the background fits the target's cell even when the two
    // cells differ in size.
    other->BackgroundImage()->SetSize(cell.cx, cell.cy);
    other->InvalidateOne(other->GetBackground());
  }
  return 1;
}

}  // namespace Orvic
