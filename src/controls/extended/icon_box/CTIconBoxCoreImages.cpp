// CTIconBoxCore: the pictures of the cell (icon, mask layers, foreground, background) and
// their image ids.
#include <string>

#include "controls/extended/icon_box/CTIconBoxCore.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IStateSelector.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

void CTIconBoxCore::LoadPicture(IImageElement* element, bool byHandle, std::uint32_t handle, const wchar_t* path) {
  // ClearImages passes its mask pointers in untested, so a mask that was never made ends here.
  if (element == nullptr) return;
  // A fresh set for every element: the element takes the image id out of the set it reads.
  CPropertySetHolder set;
  if (!set) return;
  // The mode decides alone: with byHandle the path is ignored, otherwise the id is. Path mode with
  // a null path sends a set that holds only the draw mode.
  if (byHandle)
    set->SetDWord(kImageKeyId, handle);
  else if (path != nullptr)
    set->SetString(kImageKeyPath, path);
  set->SetInt(kImageKeyDrawMode, kIconBoxImageDrawMode);
  element->LoadFromPropertySet(set.Get());
}

// The use-handle flag is read at load time. SetIconUseHandle only swaps the flag, so a changed
// mode shows at the next load, not at the switch.
void CTIconBoxCore::LoadIcon() {
  // Also in handle mode, nothing is loaded before a path was ever given.
  if (m_pIcon == nullptr || !m_hasIconPath) return;
  LoadPicture(m_pIcon, m_iconUsesHandle != 0, m_iconHandle, m_iconPath.c_str());
  InvalidateElement(m_pIcon);
}

// Unlike LoadIcon this does not wait for a path: an image id alone is enough in handle mode.
void CTIconBoxCore::LoadForeground() {
  if (m_pForeground == nullptr) return;
  LoadPicture(m_pForeground, m_foregroundUsesHandle != 0, m_foregroundHandle,
              m_hasForegroundPath ? m_foregroundPath.c_str() : nullptr);
  InvalidateElement(m_pForeground);
}

void CTIconBoxCore::LoadLayers(int count, const std::array<Text, kIconBoxMaskCount>& positions) {
  // Handle mode has one id for all layers, so only the first mask is loaded; count and positions
  // are not read, and masks 2 to 8 keep what they show.
  if (m_layersUseHandle != 0) {
    if (m_masks[0] == nullptr) return;
    LoadPicture(m_masks[0], true, m_layerHandle, nullptr);
    InvalidateElement(m_masks[0]);
    return;
  }
  for (int i = 0; i < kIconBoxMaskCount; ++i) {
    ISingleImage* mask = m_masks[static_cast<std::size_t>(i)];
    if (mask == nullptr) continue;
    // The loop covers all eight masks so that a shorter list clears what a longer one left: after
    // three paths, a list with one path loads mask 1 and gives masks 2 and 3 the empty path.
    LoadPicture(mask, false, kIconBoxNoHandle, i < count ? positions[static_cast<std::size_t>(i)].c_str() : L"");
    InvalidateElement(mask);
  }
}

void CTIconBoxCore::ShowBackgroundState(int state) {
  // A background that is missing or has no states fails the cast, and the state change is skipped.
  if (auto* selector = dynamic_cast<IStateSelector*>(BackgroundImage())) selector->SelectState(state);
  InvalidateOne(GetBackground());
}

// ---------------------------------------------------------------------------------------
// The icon
// ---------------------------------------------------------------------------------------

std::uint32_t CTIconBoxCore::SetIconImageHandle(std::uint32_t handle) {
  // An unchanged id ends here, before an icon is made or anything is loaded.
  if (handle == m_iconHandle) return handle;
  m_iconHandle = handle;
  EnsureIcon();
  // In path mode the id is only stored. In handle mode LoadIcon still does nothing until
  // SetIconImage has been given a path once.
  if (m_iconUsesHandle != 0) LoadIcon();
  InvalidateElements();
  return handle;
}

int CTIconBoxCore::SetIconImage(const wchar_t* path) {
  if (path == nullptr) return 0;
  m_iconPath = path;
  // Set in handle mode too, where the path itself is not loaded: this is what lets LoadIcon work
  // for a later image id.
  m_hasIconPath = true;
  EnsureIcon();
  if (m_iconUsesHandle == 0) LoadIcon();
  InvalidateElements();
  return 1;
}

int CTIconBoxCore::SetIconRGBAlpha(int value) {
  // The icon is made on demand, so the value can be set before any picture. The answer is 1 even
  // when no icon could be made.
  if (ISingleImage* icon = EnsureIcon()) icon->SetRGBAlpha(static_cast<DWORD>(value));
  InvalidateElements();
  return 1;
}

// ---------------------------------------------------------------------------------------
// The mask layers
// ---------------------------------------------------------------------------------------

int CTIconBoxCore::SetLayerImages(const wchar_t* list) {
  // Null is refused before any state changes. An empty list is accepted: it counts as one piece
  // with an empty path, so the existing masks are emptied in path mode and the count becomes 1.
  if (list == nullptr) return 0;
  m_layerList = list;
  m_hasLayerList = true;
  std::array<Text, kIconBoxMaskCount> positions;
  int count = 0;
  const std::wstring_view text(list);
  // A path too long for a position leaves the position empty.
  const auto take = [&](std::wstring_view piece, int index) {
    // Positions start out empty, so leaving out the assignment is enough; the count still takes in
    // the position.
    if (piece.size() <= static_cast<std::size_t>(kIconBoxLayerPathMax))
      positions[static_cast<std::size_t>(index)].assign(piece.data(), piece.size());
  };
  if (text.find(L';') == std::wstring_view::npos) {
    take(text, 0);
    count = 1;
  } else {
    // Empty pieces are skipped; "null" keeps its position empty. The count reaches the last
    // named piece, so a piece after a "null" is loaded too.
    int position = 0;
    std::size_t start = 0;
    // A piece that reaches the end of the text sets start to size + 1, which ends the loop; a
    // closing semicolon yields one last empty piece. Pieces after the eighth position are ignored.
    // Example: "a;;null;b" puts a at position 0, skips the empty piece, leaves position 1 empty
    // and puts b at position 2, so count is 3.
    while (start <= text.size() && position < kIconBoxMaskCount) {
      std::size_t end = text.find(L';', start);
      if (end == std::wstring_view::npos) end = text.size();
      const std::wstring_view piece = text.substr(start, end - start);
      start = end + 1;
      if (piece.empty()) continue;
      if (piece != kIconBoxEmptyPiece) {
        take(piece, position);
        count = position + 1;
      }
      ++position;
    }
  }
  // Kept in handle mode as well, since SetLastLayerImageParams finds its mask by this count.
  m_maskLayerCount = count;
  // The masks must exist before LoadLayers runs, as it passes over missing ones.
  if (count > 0) EnsureLayers(count);
  if (m_layersUseHandle == 0 && count > 0) LoadLayers(count, positions);
  InvalidateElements();
  return 1;
}

int CTIconBoxCore::SetLayerImageHandle(std::uint32_t handle) {
  // Refused with -1, and the id held so far stays. There is no test for an unchanged id, so giving
  // the same one again loads it again in handle mode.
  if (handle == kIconBoxNoHandle) return -1;
  m_layerHandle = handle;
  EnsureLayers(1);
  if (m_layersUseHandle != 0) LoadLayers(1, {});
  InvalidateElements();
  return 1;
}

int CTIconBoxCore::SetLayersEnabled(int value) {
  // Only masks that exist now get the value; it is not stored for masks made later.
  for (ISingleImage* mask : m_masks) {
    if (mask != nullptr) mask->SetEnabled(value);
  }
  InvalidateElements();
  return 1;
}

int CTIconBoxCore::SetLastLayerImageParams(int a, int b, int c) {
  // A count of 0, as after ClearImages, would give index -1 below.
  if (m_maskLayerCount < 1 || m_maskLayerCount > kIconBoxMaskCount) return 0;
  // The last layer is the last one named in the list: after "a;null;b" the count is 3 and mask 3
  // gets the values, whether or not its picture loaded.
  ISingleImage* mask = m_masks[static_cast<std::size_t>(m_maskLayerCount - 1)];
  if (mask == nullptr) return 0;
  mask->SetImageParams(a, b, c);
  return 1;
}

BOOL CTIconBoxCore::IsAnyLayerShown() {
  // Asks the elements themselves, not the stored list or count.
  for (ISingleImage* mask : m_masks) {
    if (mask != nullptr && mask->IsShown() != 0) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// The foreground
// ---------------------------------------------------------------------------------------

int CTIconBoxCore::SetForegroundImage(const wchar_t* path) {
  if (path == nullptr) return 0;
  m_foregroundPath = path;
  m_hasForegroundPath = true;
  EnsureForeground();
  if (m_foregroundUsesHandle == 0) LoadForeground();
  InvalidateElements();
  return 1;
}

std::uint32_t CTIconBoxCore::SetForegroundImageHandle(std::uint32_t handle) {
  if (handle == m_foregroundHandle) return handle;
  m_foregroundHandle = handle;
  EnsureForeground();
  // In path mode the id waits in its field until a load in handle mode reads it.
  if (m_foregroundUsesHandle != 0) LoadForeground();
  InvalidateElements();
  return handle;
}

int CTIconBoxCore::SetForegroundRect(int left, int top, int right, int bottom) {
  ISingleImage* foreground = EnsureForeground();
  if (foreground == nullptr) return 0;
  // A host's rectangle may span the whole int range: its place is held as a layout's is, and
  // its size is worked out in 64 bits and held, an inverted one being no size.
  const POINT at{ClampToLayout(left), ClampToLayout(top)};
  // Placed at 1 by 1 first; the real size follows through SetSize. For the edges 10, 20, 110, 70
  // that is place (10, 20) and size 100 by 50, if the layout limits allow it.
  MoveElement(foreground, at.x, at.y, 1, 1);
  m_foregroundPos = at;
  // The width comes from the edges as given, not from the held place. Edges of -2000000000 and
  // 2000000000 are 4000000000 apart, too much for an int, hence the wider type before subtracting.
  foreground->SetSize(ClampSizeToLayout(static_cast<long long>(right) - left),
                      ClampSizeToLayout(static_cast<long long>(bottom) - top));
  return InvalidateOne(foreground);
}

// ---------------------------------------------------------------------------------------
// Every picture
// ---------------------------------------------------------------------------------------

int CTIconBoxCore::ClearImages() {
  // The image ids stay; a path that was given becomes empty.
  if (m_pIcon != nullptr) {
    // Both empty values are passed, and the mode picks the one that is used: no id in handle mode,
    // an empty path otherwise.
    LoadPicture(m_pIcon, m_iconUsesHandle != 0, kIconBoxNoHandle, L"");
    m_iconPath.clear();
  }
  for (ISingleImage* mask : m_masks) LoadPicture(mask, m_layersUseHandle != 0, kIconBoxNoHandle, L"");
  m_layerList.clear();
  // Until the next list, SetLastLayerImageParams answers 0.
  m_maskLayerCount = 0;
  if (m_pForeground != nullptr) {
    LoadPicture(m_pForeground, m_foregroundUsesHandle != 0, kIconBoxNoHandle, L"");
    m_foregroundPath.clear();
  }
  for (ISimpleText* text : {m_pCenterText, m_pSubscriptText, m_pTopscriptText}) {
    if (text != nullptr) text->SetText(L"");
  }
  InvalidateElements();
  return 1;
}

// Asking for a picture can change the cell: a missing icon, mask or foreground is made first. The
// background is only looked up, so it may answer null.
IElementImage* CTIconBoxCore::GetImage(int which) {
  IImageElement* element = nullptr;
  switch (which) {
    case kIconBoxImageBackground:
      element = BackgroundImage();
      break;
    case kIconBoxImageIcon:
      element = EnsureIcon();
      break;
    case kIconBoxImageMasks:
      // All eight masks are made, though only the first one's image is answered.
      EnsureLayers(kIconBoxMaskCount);
      element = m_masks[0];
      break;
    case kIconBoxImageForeground:
      element = EnsureForeground();
      break;
    default:
      return nullptr;
  }
  return element != nullptr ? element->GetImage() : nullptr;
}

int CTIconBoxCore::SetImageId(int which, int id) {
  CPropertySetHolder set;
  if (!set) return 0;
  // The id goes straight to the element. The stored ids and paths are not touched, so
  // GetIconImageHandle and the like still answer their earlier values.
  set->SetInt(kImageIdPropertyId, id);
  switch (which) {
    case kIconBoxImageBackground:
      if (IImageElement* background = BackgroundImage()) background->LoadFromPropertySet(set.Get());
      break;
    case kIconBoxImageIcon:
      if (ISingleImage* icon = EnsureIcon()) icon->LoadFromPropertySet(set.Get());
      break;
    case kIconBoxImageMasks:
      EnsureLayers(kIconBoxMaskCount);
      for (ISingleImage* mask : m_masks) {
        if (mask != nullptr) mask->LoadFromPropertySet(set.Get());
      }
      break;
    case kIconBoxImageForeground:
      if (ISingleImage* foreground = EnsureForeground()) foreground->LoadFromPropertySet(set.Get());
      break;
    default:
      return 0;
  }
  InvalidateElements();
  return 1;
}

int CTIconBoxCore::SetBackgroundImage(const wchar_t* path) {
  if (path == nullptr) return 0;
  // The path is wrapped into a property description, which the registry below turns into entries
  // of the set.
  const Text text = Text(kIconBoxBackgroundPrefix) + path + kIconBoxBackgroundSuffix;
  // A description over the limit is refused whole, never cut.
  if (text.size() > static_cast<std::size_t>(kIconBoxDescriptionMax)) return 0;
  CPropertySetHolder set;
  TOrvicPtr<IUIProperty> registry;
  if (!set || !registry) return 0;
  // The selection tells the registry whose property the name means, so it must come before the
  // text is read; it is cleared right after so that it does not outlast this call.
  registry->SelectClass(static_cast<std::int32_t>(kIconBoxCtrlId));
  registry->SetPropertyFromText(kIconBoxBackgroundName, text.c_str(), set.Get());
  registry->ClearSelection();
  IImageElement* background = EnsureBackground();
  if (background == nullptr) return 0;
  background->LoadFromPropertySet(set.Get());
  // Without an id the background gets no size here.
  if (GetControlID() != 0) {
    const SIZE cell = CellSize();
    background->SetSize(cell.cx, cell.cy);
  }
  return InvalidateOne(background);
}

}  // namespace Orvic
