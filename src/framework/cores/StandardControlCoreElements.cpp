// StandardControlCore: the element lists and their scene layers, the background element.
#include <algorithm>

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IControlManager.h"
#include "orvic/IScene.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/Prefetch.h"

namespace Orvic {

namespace {

// A clip rectangle in the frame of an element placed at (x, y), held inside the int range.
RECT ShiftedBack(const RECT& clip, int x, int y) {
  // Each edge is widened to 64 bits before the subtraction, so an extreme clip or offset ends at
  // the int limit instead of wrapping. A clip of {10, 20, 110, 70} for an element at (30, 5) gives
  // {-20, 15, 80, 65}.
  return RECT{ClampToInt(static_cast<long long>(clip.left) - x), ClampToInt(static_cast<long long>(clip.top) - y),
              ClampToInt(static_cast<long long>(clip.right) - x), ClampToInt(static_cast<long long>(clip.bottom) - y)};
}

}  // namespace

// The origin is the control's node rectangle mapped into the window. Without a manager, an id or a
// node tree it stays all zero, so x and y then count from the window's own origin.
BOOL StandardControlCore::AddElement(IVisualElement* element, int x, int y, BOOL top) {
  RECT origin{};
  if (ControlManager() != nullptr && GetControlID() != 0 && NodeTree() != nullptr) {
    RECT node{};
    NodeTree()->GetNodeRect(GetControlID(), 0, &node);
    ControlManager()->MapRectToWindow(&origin, GetControlID(), &node);
  }
  return InsertElement(element, &origin, &ClipRect(), x, y, top);
}

// A result of 0 does not mean the element was left out: a hidden element, or one without a host,
// is placed and filed all the same. PlaceElement is the call whose answer tells whether the
// element went in.
BOOL StandardControlCore::InsertElement(IVisualElement* element, const RECT* origin, const RECT* clip, int x, int y,
                                        BOOL top) {
  if (PlaceElement(element, origin, clip, x, y, top) == 0) return 0;
  if (element->IsShown() != 0 && ElementHost() != nullptr) return ElementHost()->InvalidateElement(element) != 0;
  return 0;
}

// A null origin counts as (0, 0), and a null clip leaves the element's own rectangle alone.
// Nothing here checks for an element that is already filed, so placing it twice gives it two
// entries.
BOOL StandardControlCore::PlaceElement(IVisualElement* element, const RECT* origin, const RECT* clip, int x, int y,
                                       BOOL top) {
  if (element == nullptr || Scene() == nullptr) return 0;
  const RECT place = origin != nullptr ? *origin : RECT{};
  element->Set3DMode(m_n3DMode);
  // The cast fixes which base's address is stored. The class has more than one base, so code that
  // reads the user data back has to take it as an IControlCore pointer.
  element->SetUserData(static_cast<IControlCore*>(this));

  // The reference is the layer the new one goes directly above. A top element takes the highest
  // layer of the control's subtree, a normal one the last normal element filed. When that yields
  // nothing, as for the first normal element, the highest layer below the control is used.
  IVisualElement* reference = nullptr;
  if (top != 0) {
    reference = FindHighestSubtreeLayer();
  } else if (!m_listElements.empty()) {
    reference = m_listElements.back().element;
  }
  if (reference == nullptr) reference = FindHighestLayerBelow();

  int joinGroup = 0;
  if (reference != nullptr) {
    const int group = Scene()->GetLayerGroup(reference);
    if (group != 0) {
      // A group carries the id of the control it belongs to: this control or an ancestor keeps
      // its layers together, another control's group is passed over as a whole.
      const bool ours = group == GetControlID() || (NodeTree() != nullptr && NodeTree()->IsAncestorOf(group, GetControlID()));
      // Example: control 15 finds its reference in group 12. If 12 is an ancestor of 15, the
      // element goes above the group's element for its kind (text or not) and joins group 12 after
      // insertion. If 12 is unrelated, the element goes above that group's element and joins
      // nothing.
      if (ours) {
        if (IVisualElement* groupElement = Scene()->FindGroupElement(
                group, element->IsTextElement() != 0 || element->IsMultiLineTextElement() != 0 ? 1 : 0))
          reference = groupElement;
        joinGroup = group;
      } else if (IVisualElement* groupElement = Scene()->FindGroupElement(group, 1)) {
        reference = groupElement;
      }
    }
  }
  // The scene gets the sum of origin and offset, held inside the int range, while the entry filed
  // at the end keeps the bare offset. That is what lets PlaceElements add the same offset to a new
  // origin later.
  const int px = SaturatedAdd(place.left, x);
  const int py = SaturatedAdd(place.top, y);
  if (reference != nullptr)
    Scene()->InsertAbove(reference, element, px, py);
  else
    Scene()->AddElementEx(element, px, py, top != 0 ? 0 : 2);
  if (joinGroup != 0) Scene()->UpdateGroup(joinGroup, element, nullptr);

  // An element added to a control that is not visible starts disabled.
  element->SetEnabled(IsVisible());
  // The clip is in the control's frame, not the window's: only the offset is taken off, never the
  // origin. UpdateClipRect shifts by the same offset.
  if (clip != nullptr) {
    RECT elementClip = ShiftedBack(*clip, x, y);
    element->SetRect(&elementClip);
  }
  (top != 0 ? m_listTopElements : m_listElements).push_back(ControlElementEntry{element, x, y});
  return 1;
}

// The move is relative: the scene position changes by the difference between the new and the filed
// offset, so no origin is needed. An element at 110 with offset 10, moved to offset 25, lands at
// 125.
void StandardControlCore::MoveElement(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew) {
  if (element == nullptr || Scene() == nullptr) return;
  const auto find = [&]() -> ControlElementEntry* {
    for (ElementList* list : {&m_listElements, &m_listTopElements}) {
      for (ControlElementEntry& candidate : *list) {
        if (candidate.element == element) return &candidate;
      }
    }
    return nullptr;
  };
  const ControlElementEntry* entry = find();
  if (entry == nullptr) return;
  const int fromX = entry->x;
  const int fromY = entry->y;
  POINT position{};
  Scene()->GetElementPos(element, &position.x, &position.y);
  const auto moved = [](int at, int to, int from) { return ClampToInt(static_cast<long long>(at) + to - from); };
  Scene()->SetElementPos(element, moved(position.x, x, fromX), moved(position.y, y, fromY), invalidateOld,
                          invalidateNew);
  RECT own{};
  element->GetRect(&own);
  // The arguments are swapped on purpose. The clip is in the element's frame, so it shifts against
  // the move to stay put in the window: for a move from offset 10 to 25, a left edge of 0 becomes
  // -15.
  own = RECT{moved(own.left, fromX, x), moved(own.top, fromY, y), moved(own.right, fromX, x), moved(own.bottom, fromY, y)};
  element->SetRect(&own);
  // The entry is looked up again: what the scene and the element called may have filed more.
  if (ControlElementEntry* moving = find()) {
    moving->x = x;
    moving->y = y;
  }
}

// The scene is told even when neither list holds the element, which covers layers that were never
// filed. For the background use DetachBackground, which also resets the placed flag and the owner.
void StandardControlCore::RemoveElement(IVisualElement* element) {
  if (element == nullptr) return;
  for (ElementList* list : {&m_listTopElements, &m_listElements}) {
    auto found = std::find_if(list->begin(), list->end(),
                              [&](const ControlElementEntry& entry) { return entry.element == element; });
    if (found != list->end()) {
      list->erase(found);
      break;
    }
  }
  if (Scene() != nullptr) Scene()->RemoveElement(element);
}

IVisualElement* StandardControlCore::InvalidateElement(IVisualElement* element) {
  if (ElementHost() != nullptr && element != nullptr) ElementHost()->InvalidateElement(element);
  return element;
}

void StandardControlCore::InvalidateElements() {
  if (ElementHost() == nullptr) return;
  Orvic::ElementHostUpdate update(ElementHost());
  for (ElementList* list : {&m_listElements, &m_listTopElements}) {
    for (ControlElementEntry& entry : *list) {
      if (entry.element->IsShown() != 0) ElementHost()->InvalidateElement(entry.element);
    }
  }
}

void StandardControlCore::Invalidate(int) { InvalidateElements(); }

// Expects the caller to have checked the scene and the origin, as PlaceElements does. The one flag
// decides the redraw of both the old and the new place.
void StandardControlCore::ApplyLayerPosition(ControlElementEntry& entry, const RECT* origin, BOOL flags) {
  Scene()->SetElementPos(entry.element, origin->left + entry.x, origin->top + entry.y, flags, flags);
}

void StandardControlCore::PlaceElements(const RECT* origin) {
  if (Scene() == nullptr || origin == nullptr) return;
  {
    Orvic::ElementHostUpdate update(ElementHost());
    // Without a placed background nothing covers the whole control, so each element has to redraw
    // its own old and new places.
    const BOOL flags = m_bBackground != 0 ? 0 : 1;
    // The background is found by its element, not by its place in the list: a control may
    // have added elements before its background rectangle was set.
    IVisualElement* background = m_bBackground != 0 ? GetBackground() : nullptr;
    for (ControlElementEntry& entry : m_listElements) {
      if (entry.element != background) {
        ApplyLayerPosition(entry, origin, flags);
        continue;
      }
      // The background covers the control: when it moves, its old and new places (and so
      // everything the control drew there) are drawn again; the other elements move silently.
      POINT before{};
      Scene()->GetElementPos(entry.element, &before.x, &before.y);
      const bool moved = before.x != origin->left + entry.x || before.y != origin->top + entry.y;
      ApplyLayerPosition(entry, origin, moved ? 1 : 0);
      const int width = origin->right - origin->left;
      const int height = origin->bottom - origin->top;
      // A pure resize is caught here, since the position test above misses it. With a 200 by 50
      // background at (10, 10) and an origin of {10, 10, 260, 60}, moved is false, but the width
      // of 250 differs, so the background is resized and redrawn.
      if (entry.element->GetWidth() != width || entry.element->GetHeight() != height) {
        SetBackgroundSize(width, height);
        InvalidateElement(entry.element);
      }
    }
    for (ControlElementEntry& entry : m_listTopElements) ApplyLayerPosition(entry, origin, flags);
  }
  // Called after the block has closed its host update, so a derived core's work in the hook is not
  // part of that update.
  OnElementsPlaced();
}

// The base runs first because the loop reads the control's clip. Each element gets a fresh copy
// shifted into its own frame: a clip of {0, 0, 100, 40} and an entry at (30, 5) give {-30, -5, 70,
// 35}.
RECT* StandardControlCore::UpdateClipRect() {
  RECT* clip = ControlCoreBase::UpdateClipRect();
  Orvic::ElementHostUpdate update(ElementHost());
  for (ElementList* list : {&m_listElements, &m_listTopElements}) {
    for (ControlElementEntry& entry : *list) {
      RECT elementClip = ClipRect();
      plat::OffsetRect(&elementClip, -entry.x, -entry.y);
      entry.element->SetRect(&elementClip);
    }
  }
  return clip;
}

// First half of a scene change, with PutElementsIntoScene as the second. The background's placed
// flag is left as it is, so the background travels as an ordinary entry and SetBackgroundRect does
// not place it again.
void StandardControlCore::TakeElementsFromScene(ElementList* normal, ElementList* top) {
  if (Scene() != nullptr) {
    Orvic::ElementHostUpdate update(ElementHost());
    for (ElementList* list : {&m_listElements, &m_listTopElements}) {
      for (ControlElementEntry& entry : *list) Scene()->RemoveElement(entry.element);
    }
  }
  normal->TakeAll(m_listElements);
  top->TakeAll(m_listTopElements);
}

void StandardControlCore::PutElementsIntoScene(ElementList* normal, ElementList* top) {
  if (Scene() == nullptr) {
    // Without a scene the elements wait in the lists for the next one.
    for (ControlElementEntry& entry : *normal) {
      if (entry.element != GetBackground()) entry.element->SetOwner(nullptr, nullptr);
    }
    m_listElements.TakeAll(*normal);
    m_listTopElements.TakeAll(*top);
    return;
  }
  // InsertElement files each entry anew, so the core's own lists must be empty here or entries
  // would double. The null origin puts the layers at their bare offsets for the time being.
  Orvic::ElementHostUpdate update(ElementHost());
  // In their old order: each normal element lands above the one before it, the top ones above
  // the subtree. Their places are set by the next PlaceElements.
  for (ControlElementEntry& entry : *normal) {
    if (entry.element != GetBackground()) entry.element->SetOwner(Scene(), ElementHost());
    InsertElement(entry.element, nullptr, &ClipRect(), entry.x, entry.y, 0);
  }
  for (ControlElementEntry& entry : *top) InsertElement(entry.element, nullptr, &ClipRect(), entry.x, entry.y, 1);
}

void StandardControlCore::RemoveAllElements() {
  PrefetchElements();
  Orvic::ElementHostUpdate update(ElementHost());
  for (ControlElementEntry& entry : m_listElements) {
    entry.element->SetOwner(nullptr, nullptr);
    if (Scene() != nullptr) Scene()->RemoveElement(entry.element);
  }
  for (ControlElementEntry& entry : m_listTopElements) {
    if (Scene() != nullptr) Scene()->RemoveElement(entry.element);
  }
  m_listElements.clear();
  m_listTopElements.clear();
  // The background element itself is kept. Clearing the flag makes the next SetBackgroundRect
  // place and file it again.
  m_bBackground = 0;
}

void StandardControlCore::PrefetchElements() const {
  for (const ElementList* list : {&m_listElements, &m_listTopElements})
    for (const ControlElementEntry& entry : *list) Orvic::PrefetchLines(entry.element, 1, 2);
}

int StandardControlCore::GetElementCount() {
  return static_cast<int>(m_listElements.size() + m_listTopElements.size());
}
IVisualElement* StandardControlCore::GetFirstElement() {
  return m_listElements.empty() ? nullptr : m_listElements.front().element;
}
IVisualElement* StandardControlCore::GetLastElement() {
  return m_listElements.empty() ? nullptr : m_listElements.back().element;
}
IVisualElement* StandardControlCore::GetLastTopElement() {
  return m_listTopElements.empty() ? nullptr : m_listTopElements.back().element;
}
IVisualElement* StandardControlCore::GetFirstTopElement() {
  return m_listTopElements.empty() ? nullptr : m_listTopElements.front().element;
}

// Appends without clearing the caller's list, and leaves out the top elements, so the copy can be
// shorter than GetElementCount says. HoldsElement has to search the same single list to agree with
// it.
void StandardControlCore::CopyElementList(ControlElementList* list) {
  if (list == nullptr) return;
  for (const ControlElementEntry& entry : m_listElements) list->push_back(entry);
}

bool StandardControlCore::HoldsElement(const IVisualElement* element) const {
  return std::any_of(m_listElements.begin(), m_listElements.end(),
                     [element](const ControlElementEntry& entry) { return entry.element == element; });
}

// Never creates the element, so the answer can be null, unlike ApplyBackground3DMode and
// SetBackgroundRect, which go through EnsureBackground.
IVisualElement* StandardControlCore::GetBackground() {
  return m_pBackground;
}

void StandardControlCore::ApplyBackground3DMode() {
  if (IImageElement* background = EnsureBackground()) background->Set3DMode(m_n3DMode);
}

void StandardControlCore::SetBackgroundRect(const RECT* rect) {
  if (Scene() == nullptr || rect == nullptr) return;
  IImageElement* background = EnsureBackground();
  if (background == nullptr) return;
  IVisualElement* element = background;
  // A background placed now was never drawn where it is placed: it is redrawn once below, in
  // its final place and size.
  if (m_bBackground == 0) {
    // PlaceElement puts the background above the last normal element already filed, so a control
    // that wants it underneath has to set the rectangle before adding others.
    PlaceElement(element, rect, &ClipRect(), 0, 0, 0);
    m_bBackground = 1;
  }
  OnBackgroundRectChanged(rect, &ClipRect());
  // Once the background is placed, a further call only resizes and redraws it; a new position
  // takes effect through PlaceElements.
  SetBackgroundSize(rect->right - rect->left, rect->bottom - rect->top);
  if (element->IsShown() != 0) InvalidateElement(element);
}

// The owner is cleared even for a background that was never placed. The element stays with the
// core and can be placed again.
void StandardControlCore::DetachBackground() {
  if (m_pBackground == nullptr) return;
  IVisualElement* element = m_pBackground;
  if (m_bBackground != 0) {
    RemoveElement(element);
    m_bBackground = 0;
  }
  if (element != nullptr) element->SetOwner(nullptr, nullptr);
}

void StandardControlCore::SetBackgroundSize(int width, int height) {
  // Compares with the last size given here, so the repeated calls from placement and
  // SetBackgroundRect do not reach the element while the size stays the same.
  if (width == m_szBackground.cx && height == m_szBackground.cy) return;
  m_szBackground.cx = width;
  m_szBackground.cy = height;
  if (m_pBackground != nullptr) m_pBackground->SetSize(width, height);
}

void StandardControlCore::SuspendInvalidate() {
  // ResumeInvalidate tests the same condition, so the background must not be placed or detached
  // between the two calls, or the host's suspend and resume would not match.
  if (m_bBackground != 0 && ElementHost() != nullptr) ElementHost()->SuspendInvalidate();
}

void StandardControlCore::ResumeInvalidate() {
  if (m_bBackground != 0 && ElementHost() != nullptr) {
    ElementHost()->ResumeInvalidate();
    // Comes after the resume so that the host takes the request; as the background covers the
    // control, this one redraw brings up what changed in between.
    InvalidateElement(GetBackground());
  }
}

void StandardControlCore::MarkLayersDirty() {
  if (Scene() == nullptr || GetControlID() == 0 || NodeTree() == nullptr || ControlManager() == nullptr) return;
  IVisualElement* first = nullptr;
  IVisualElement* last = nullptr;
  // Mode 1 spans the control's own normal elements, mode 2 its whole subtree; other values, or an
  // empty list in mode 1, report nothing. With the first normal element at layer index 4 and the
  // last at 7, mode 1 marks layers 4 to 7 over the control's rectangle.
  if (m_nFrequentUpdate == 1 && !m_listElements.empty()) {
    first = m_listElements.front().element;
    last = m_listElements.back().element;
  } else if (m_nFrequentUpdate == 2) {
    first = FindLowestSubtreeLayer();
    last = FindHighestSubtreeLayer();
  }
  if (first == nullptr || last == nullptr) return;
  RECT node{};
  RECT inWindow{};
  NodeTree()->GetNodeRect(GetControlID(), 0, &node);
  ControlManager()->MapRectToWindow(&inWindow, GetControlID(), &node);
  Scene()->AddDirtyArea(&inWindow, first->GetLayerIndex(), last->GetLayerIndex());
}

}  // namespace Orvic
