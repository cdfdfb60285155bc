// The imaging module (libGaxImaging.so, "GaxImaging.dll" in an ini file): the image factories
// 331 and 985 over one image store, the two frame players and the cookie pool 1196. The factory routes to it through
// its exported "CreateComponent" and "ListComponentIds"; hosts that link it may call the
// functions below instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "orvic/IComponent.h"

namespace Orvic::Host {

// Every id the module makes.
std::span<const std::uint32_t> ImagingModuleIds();
// A new component of the id, or null for an id the module does not make. The caller ends it
// with Release.
IComponent* CreateImagingModuleComponent(std::uint32_t componentId);
// Keeps a copy of an encoded image (any format the module decodes) that LoadImageById of
// either factory decodes under the id; a later registration of the id replaces it.
void RegisterImageById(int id, const void* data, std::size_t size);
// Forgets the image registered under the id.
void UnregisterImageById(int id);
// Number of images the module holds (every load not yet released to its last reference).
int LiveImageCount();

}  // namespace Orvic::Host
