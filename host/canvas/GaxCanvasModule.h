// The canvas module (libGaxCanvas.so, "GaxCanvas.dll" in an ini file): the canvases of the
// three formats, the image drawers and the paint-record drawers. The factory routes to it
// through its exported "CreateComponent" and "ListComponentIds"; hosts that link it may call
// the functions below instead.
#pragma once

#include <cstdint>
#include <span>

#include "orvic/IComponent.h"

namespace Orvic::Host {

// Every id the module makes.
std::span<const std::uint32_t> CanvasModuleIds();
// A new component of the id, or null for an id the module does not make. The caller ends it
// with Release.
IComponent* CreateCanvasModuleComponent(std::uint32_t componentId);

}  // namespace Orvic::Host
