// Re-places the drawing elements of a control's subtree after the control moved: every core
// gets its node rectangle in window coordinates, and the children's clip rectangles follow as
// far down as a parent's clip rectangle actually changed.
#pragma once

#include "orvic/WinTypes.h"

struct IUINodeTree;
struct IControlManager;

namespace Orvic {

// Places the elements of the control and of all its descendants (each core's PlaceElements
// with its window rectangle). Nothing without a node tree or control manager.
void PlaceSubtreeElements(IUINodeTree* tree, IControlManager* manager, int controlId);

// Inserts node id under parentId at the top of the normal band: directly above the topmost
// child whose core is neither always on top nor a cursor peak layer, as the top node of a
// parent without children, else at the bottom. A child with the id itself is passed over.
void InsertNodeInNormalBand(IUINodeTree* tree, IControlManager* manager, int parentId, int id, const RECT& rect);

}  // namespace Orvic
