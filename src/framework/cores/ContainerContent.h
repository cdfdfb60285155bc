// What the containers share that size themselves to their background image, copy it in Clone
// and serve as a scroll view's content (the container 345/417 and the zoom container 1394):
// the rectangle a zoom direction gives, the rectangle a scroll offset gives, the content-size
// event and the background copy.
#pragma once

#include <cstdint>

#include "orvic/IContainer.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IControlCore;
struct IControlManager;
struct IImageElement;
struct IPropertySet;

namespace Orvic {

class ControlCoreBase;
class StandardControlCore;

// How a container fits its background image: "AutoSize" (the control takes the image's size),
// "ZoomDirection" (where it grows then) and the image mode the background draws with otherwise.
struct BackgroundFit {
  BOOL autoSize = 0;
  int zoomDirection = kZoomRightBottom;
  int imageMode = 1;
};

// The image mode with which a background element takes its image's size.
inline constexpr int kBackgroundModeAutoSize = 4;

// Reads the background's image mode, "AutoSize" and "ZoomDirection" of an unflagged set into
// fit; a new one-image background or a changed AutoSize reloads background (may be null) with
// the mode it draws with now. TRUE when the control is to size itself to its image.
bool ReadBackgroundFit(IPropertySet* set, BackgroundFit* fit, IImageElement* background);

// Reloads background (nothing for null) from a set holding only the image mode.
void ReloadBackgroundMode(IImageElement* background, int mode);

// Sizes the control of core to its background element by the zoom direction: the background
// redrawn before and after, the rectangle set on the control the manager gives for the core's
// id and copied into out (may be null). FALSE, nothing set, when a piece is missing.
BOOL FitControlToBackground(StandardControlCore& core, IImageElement* background, IControlManager* manager,
                            int direction, RECT* out);

// The rectangle a control of rectangle current (parent coordinates) takes when it sizes itself
// to an image of width x height by a "ZoomDirection" (ContainerZoomDirection): the edge or the
// centre the direction names stays, halves are whole-number divisions. FALSE, out unchanged,
// for a direction outside the enumeration.
BOOL PlaceByZoomDirection(const RECT& current, std::int64_t width, std::int64_t height, int direction, RECT* out);

// current moved so that its left edge (horizontal) or its top edge lies at -offset, its size
// kept; FALSE, out unchanged, when the edge lies there already.
BOOL ScrolledRect(const RECT& current, int offset, bool horizontal, RECT* out);

// Fires the content-size event of a scroll view's content (event 0x301107, handler 38, "oiii":
// the core's script object, its id, width and height) inside one update of the core's host;
// false once a handler ended the control (the caller then only returns).
[[nodiscard]] bool FireContentSizeEvent(ControlCoreBase& core, int width, int height);

// Copies the background element of from into the background of target (its core found
// through manager, else the control itself); nothing when either has no background.
void CopyBackgroundTo(IControlCore& from, IControlManager* manager, IControl* target);

}  // namespace Orvic
