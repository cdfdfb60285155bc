/*
 * Sets up the tree control, applies its properties and connects it to the framework. Properties go
 * partly into members and partly into two templates, from which MakeChildren creates the content
 * and button controls of an item. OnCreate opens the item store and fills a pool of such pairs
 * ahead of use. Creating or changing a child can run handlers that end the tree, so the code
 * checks for that after such calls before touching more state. Mouse messages from the tree and
 * from its hooked children meet in OnMouse, and Uninit removes the hooks before the controls are
 * destroyed.
 */
#include <cstdint>
#include <string>
#include <utility>

#include "controls/BoundedPropertyText.h"
#include "controls/lists/StateImageCopy.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IImageListData.h"
#include "orvic/ILabel.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollView.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

ZUBTree::ZUBTree() {
  // These are starting values that MakeChildren copies into each content control; LoadProperties
  // later adds to the same template. Content starts hidden, so a pooled control does not show
  // merely because it was created.
  if (IPropertySet* content = m_contentTemplate.Get()) {
    content->SetDWord(kServiceKeyTypeId, kLabelCtrlId);
    content->SetInt(kPropVisible, 0);
    content->SetString(kPropTreeLabelType, kTreeLabelTypeIconText);
    content->SetInt(kPropAutoSize, 1);
    content->SetInt(kPropEnableDragIn, 0);
    content->SetInt(kPropEnableDrag, 0);
  }
  if (IPropertySet* button = m_buttonTemplate.Get()) {
    button->SetDWord(kServiceKeyTypeId, kMultiImageAnimCtrlId);
    button->SetInt(kPropAutoSize, 0);
  }
  m_pSelectBackground = CreateBackgroundElement(&m_pSelectComponent);
  m_pHoverBackground = CreateBackgroundElement(&m_pHoverComponent);
  // Defaults go in first; LoadProperties replaces either one when its property is given.
  LoadBackground(m_pSelectBackground, kTreeDefaultSelectBackground);
  LoadBackground(m_pHoverBackground, kTreeDefaultHoverBackground);
}

ZUBTree::~ZUBTree() {
  ReleaseThroughFactory(m_pSelectComponent);
  ReleaseThroughFactory(m_pHoverComponent);
}

void ZUBTree::Uninit() {
  if (UILib() != nullptr) {
    // Hooks are taken off items, pooled records and spare pairs alike, since all three hold ids
    // that MakeChildren hooked. An id of 0 means that child was not made.
    const auto unhook = [this](const TreeItem& record) {
      for (int id : {record.contentId, record.buttonId})
        if (id != 0) UILib()->RemoveHook(id, &m_childHook);
    };
    for (const auto& [id, record] : m_items) unhook(record);
    for (const TreeItem& record : m_pool) unhook(record);
    for (const auto& [content, button] : m_spares) {
      for (int id : {content, button})
        if (id != 0) UILib()->RemoveHook(id, &m_childHook);
    }
    UILib()->RemoveHook(kLibraryHookId, &m_childHook);
  }
  // The children go with the control tree. The items, the pool, the spares and the rows stay
  // whole until the object goes: a loop of the tree that showed an item whose event ended the
  // page still walks them, and stops.
  m_store.reset();
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Creation and the pool
// ---------------------------------------------------------------------------------------

BOOL ZUBTree::HandleMessage(const Orvic::ControlMessage& message) {
  if (message.message == plat::WM_CREATE)
    OnCreate();
  else
    OnMouse(message.message, GetControlID(), message.point);
  // Apart from WM_CREATE, each message goes to OnMouse under the tree's own id, whereas
  // OnChildEvent passes the id of the child.
  return 0;
}

void ZUBTree::OnCreate() {
  // The store doubles as the mark that creation has run, so a second WM_CREATE does not fill the
  // pool again. When the store cannot be opened it is reset, which leaves a later call free to
  // try.
  if (m_store != nullptr) return;
  m_store = std::make_unique<TOrvicPtr<IItemTreeStore>>(nullptr, kIdItemTreeStoreId);
  if (!*m_store) {
    m_store.reset();
    return;
  }
  m_store->Get()->SetRoot(kTreeRootItem);
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  m_document = client;
  m_nClientWidth = client.right - client.left;
  for (int i = 0; i < m_nPoolSize; ++i) {
    TreeItem record;
    // False means the tree ended while the children were being made, so nothing after this point
    // may run. A pool size of 0 or less skips the loop.
    if (!MakeChildren(record, kTreePoolText, m_textColor, kTreeNoImage)) return;
    m_pool.push_back(std::move(record));
  }
  // A tree sitting directly in a scroll view follows that view's bars.
  const int parentId = GetParentId();
  IControl* parent = parentId != 0 ? ChildControl(parentId) : nullptr;
  if (parent != nullptr && parent->GetTypeID() == kScrollViewCtrlId) m_nHostScrollViewId = parentId;
}

// Fills in the ids of the record and returns false only when the tree itself has ended. A child
// that could not be made leaves its id at 0 and still returns true.
bool ZUBTree::MakeChildren(TreeItem& record, const wchar_t* text, COLORREF color, int image) {
  Orvic::IUILib* library = UILib();
  CPropertySetHolder set;
  // Content and button share this number, which keeps the names of different pairs apart.
  const int number = ++m_nChildCounter;
  if (library == nullptr || !set) return true;
  // A child's OnInit may end the tree (or its page, and restore the next, whose controls take
  // the same ids), or end the content made before it: nothing more is made under the tree's id
  // then, and the record keeps no id that names another control.
  const ControlRef self(ControlManager(), GetControlID());
  const auto adopt = [&](int id) {
    // Creation can return an id whose control has already ended in its own OnInit, so the id is
    // looked up before it is hooked and recorded.
    if (id == 0 || library->GetControl(id) == nullptr) return 0;
    HookControl(id, &m_childHook);
    m_hookedChildren.insert(id);
    return id;
  };
  // Custom mode builds the content from the layout path and uses none of text, color and image.
  // With an empty path the item gets a button only.
  if (m_bCustomMode != 0) {
    if (!m_itemLayout.empty())
      record.contentId = adopt(library->RestoreXMLPath(GetControlID(), m_itemLayout.c_str(), number, 1));
  } else if (m_contentTemplate) {
    // A copy of the template, which keeps only what the properties gave it.
    m_contentTemplate->CopyAllTo(set.Get(), 1);
    set->SetString(kPropTreeCaption, text);
    set->SetInt(kPropTreeImageIndex, image);
    set->SetDWord(kPropTextColor, color);
    const std::wstring name = kTreeContentPrefix + std::to_wstring(number);
    record.contentId = adopt(library->CreateControl(set.Get(), name.c_str(), GetControlID()));
  }
  if (!self.Alive()) return false;
  if (m_buttonTemplate) {
    // Taken before the button exists, because the button's creation may end the content; the id is
    // then cleared below.
    const ControlRef content(ControlManager(), record.contentId);
    m_buttonTemplate->CopyAllTo(set.Get(), 1);
    const std::wstring name = kTreeButtonPrefix + std::to_wstring(number);
    record.buttonId = adopt(library->CreateControl(set.Get(), name.c_str(), GetControlID()));
    if (!self.Alive()) return false;
    if (content.Ended()) record.contentId = 0;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

IImageListData* ZUBTree::ImageListData() const {
  // Looked up by id on each call, so no pointer is kept to a list that may go away. The result is
  // null when the control is missing or is no image list.
  return dynamic_cast<IImageListData*>(ChildControl(m_nImageListId));
}

// Returns true only when the name leads to a live image list. On false the image numbers in the
// set are not read either, and the earlier list stays in use.
bool ZUBTree::ReadImageList(IPropertySet* set) {
  std::wstring name;
  if (!ReadTextShorterThan(set, kPropTreeImageList, kTreeImageListNameChars, &name) || UILib() == nullptr) return false;
  const int id = UILib()->FindControlByName(name.c_str(), 0);
  auto* images = dynamic_cast<IImageListData*>(id != 0 ? UILib()->GetControl(id) : nullptr);
  if (images == nullptr) return false;
  m_nImageListId = id;
  // Written into the caller's set as well, because LoadProperties copies it from there to the
  // content template. It holds an IImageListData pointer, so a reader must cast back to that type.
  set->SetDWord(kPropTreeImageProvider, reinterpret_cast<DWORD_PTR>(images));
  if (m_buttonTemplate) set->CopyDWordTo(m_buttonTemplate.Get(), kPropTreeImageProvider);
  if (set->HasInt(kPropTreeExpandingImageID) != 0) m_nExpandingImage = set->GetInt(kPropTreeExpandingImageID, 0);
  if (set->HasInt(kPropTreeCollapsingImageID) != 0) {
    m_nCollapsingImage = set->GetInt(kPropTreeCollapsingImageID, 0);
    // A negative number is remembered in the member but does not reach the button template.
    if (m_nCollapsingImage >= 0 && m_buttonTemplate)
      m_buttonTemplate->SetInt(kPropTreeImageIndex, m_nCollapsingImage);
  }
  return true;
}

// A set may carry just some of the properties: values it lacks keep what they had. The order
// matters in two places: ReadImageList must run before its provider is copied to the content
// template, and the buttons are updated last, from the finished template.
void ZUBTree::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  ++m_nPlacementGeneration;
  const bool imageList = ReadImageList(set);
  IPropertySet* content = m_contentTemplate.Get();
  if (content != nullptr) set->CopyDWordTo(content, kPropTreeImageProvider);
  if (set->HasInt(kPropTreeItemHeight) != 0) {
    // Held to the layout limit as it is read: rows are placed by sums of heights.
    const int height = ClampSizeToLayout(set->GetInt(kPropTreeItemHeight, 0));
    // A height of 0 or less is ignored, while the indent and the offset below accept 0.
    if (height > 0) m_nItemHeight = height;
  }
  if (set->HasInt(kPropTreeCustomMode) != 0) m_bCustomMode = set->GetInt(kPropTreeCustomMode, 0) != 0 ? 1 : 0;
  // Tests the member and not the set, so a later set can change the layout path without repeating
  // the mode.
  if (m_bCustomMode != 0) {
    ReadTextShorterThan(set, kPropTreeItemLayout, kTreeItemLayoutChars, &m_itemLayout);
  }
  if (set->HasInt(kPropTreeIndentLength) != 0) {
    const int indent = ClampToLayout(set->GetInt(kPropTreeIndentLength, 0));
    if (indent >= 0) m_nIndentLength = indent;
  }
  if (set->HasInt(kPropTreeItemXOffset) != 0) {
    const int offset = ClampToLayout(set->GetInt(kPropTreeItemXOffset, 0));
    if (offset >= 0) m_nItemXOffset = offset;
  }
  // OnCreate reads this when it fills the pool; a value that arrives after that adds no records
  // there.
  if (set->HasInt(kPropTreePoolSize) != 0) m_nPoolSize = set->GetInt(kPropTreePoolSize, 1);
  if (set->HasDWord(kPropTextColor) != 0) {
    m_textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
    if (content != nullptr) set->CopyDWordTo(content, kPropTextColor);
  }
  if (set->HasDWord(kPropSelectTextColor) != 0)
    m_selectTextColor = static_cast<COLORREF>(set->GetDWord(kPropSelectTextColor, 1));
  if (set->HasInt(kPropTreeSelectMode) != 0) m_nSelectMode = set->GetInt(kPropTreeSelectMode, 1);
  if (content != nullptr) set->CopyIntTo(content, kPropTextVertAlign);
  std::wstring description;
  if (ReadTextShorterThan(set, kPropListSelectBackground, kTreeImageDescriptionChars, &description))
    LoadBackground(m_pSelectBackground, description.c_str());
  if (ReadTextShorterThan(set, kPropListHoverBackground, kTreeImageDescriptionChars, &description))
    LoadBackground(m_pHoverBackground, description.c_str());
  if (content != nullptr) {
    // The marker decides for the whole group: without it no state image property is copied.
    if (set->HasInt(kTreeStateImageMarker) != 0) {
      CopyStateImageProperties(set, content);
      set->CopyByteTo(content, kTreeStateImageByteKey);
    }
  }
  if (imageList) UpdateButtons();
}

void ZUBTree::UpdateButtons() {
  IImageListData* images = ImageListData();
  // The collapsed image sets the button size for all items; a rectangle from 3 to 19 gives a width
  // of 16, which WidestShownNeed adds to each level. Without the image the former size stays.
  if (images != nullptr && images->GetImage(m_nCollapsingImage) != nullptr) {
    RECT source{};
    images->GetImageRect(&source, m_nCollapsingImage);
    m_nButtonWidth = source.right - source.left;
    m_nButtonHeight = source.bottom - source.top;
  }
  // The template gives every button the collapsed image: expanded items take theirs again.
  ++m_nPlacementGeneration;
  if (!m_buttonTemplate) return;
  // Pooled and spare buttons too: the item that reuses one shows the new images. Their ids are
  // taken first: a button's handlers may change the items, or end the tree (its page).
  std::vector<int> buttons;
  for (const auto& [id, record] : m_items) buttons.push_back(record.buttonId);
  for (const TreeItem& record : m_pool) buttons.push_back(record.buttonId);
  for (const auto& [content, button] : m_spares) buttons.push_back(button);
  for (const int buttonId : buttons) {
    // Each id is resolved again here, since an earlier button's handlers may have ended this one.
    if (IControl* button = ChildControl(buttonId)) button->SetProperty(m_buttonTemplate.Get());
    if (Ended()) return;
  }
}

// ---------------------------------------------------------------------------------------
// Framework hooks
// ---------------------------------------------------------------------------------------

void ZUBTree::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  // The base class takes the new rectangle first; then the layout runs from the root. With no
  // items there is nothing to place.
  if (!m_items.empty()) LayOut(kTreeRootItem);
}

void ZUBTree::OnChildEvent(int controlId, IPropertySet* set) {
  if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
  // Only ids that MakeChildren hooked pass; events from other controls are dropped.
  if (m_hookedChildren.count(controlId) == 0) return;
  const Orvic::ControlMessage message = Orvic::ControlMessage::Read(set);
  POINT point = message.point;
  // The point arrives relative to the child, while OnMouse gets it in the tree's coordinates, as
  // with the tree's own messages.
  if (NodeTree() != nullptr) NodeTree()->MapPoint(controlId, GetControlID(), &point);
  OnMouse(message.message, controlId, point);
}

}  // namespace Orvic
