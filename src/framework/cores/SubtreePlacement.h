// Re-places the drawing elements of a control's subtree after the control moved: every core
// gets its node rectangle in window coordinates, and the children's clip rectangles follow as
// far down as a parent's clip rectangle actually changed.
#pragma once

struct IUINodeTree;
struct IControlManager;

namespace Orvic {

// Places the elements of the control and of all its descendants (each core's PlaceElements
// with its window rectangle). Nothing without a node tree or control manager.
void PlaceSubtreeElements(IUINodeTree* tree, IControlManager* manager, int controlId);

}  // namespace Orvic
