// The control reference (docs/controls.md): every control the module declares, with its
// component id, the type names a skin's name-to-id file gives it, its properties and its
// events, written from the control descriptors themselves so that the page cannot drift from
// the code. orvic-control-reference writes the file; a test compares the file with a fresh
// text.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "controls/ControlDescriptor.h"

namespace OrvicTest::Reference {

// Type names by component id, in the order the name-to-id file lists them.
using TypeNames = std::map<std::uint32_t, std::vector<std::string>>;

// The type names of a name-to-id file ("<UIClass Name=... ID=.../>"); empty when the file
// cannot be read, with the reason in error.
TypeNames ReadTypeNames(const std::string& path, std::string& error);

// The whole page for the controls (in their catalogue order) and the type names; the
// name-to-id file is named as the page's source of the names.
std::string WriteControlReference(std::span<const Orvic::ControlDescriptor> controls, const TypeNames& names,
                                  const std::string& nameFileShown);

// The page for the module's own descriptors.
std::string WriteModuleControlReference(const TypeNames& names, const std::string& nameFileShown);

}  // namespace OrvicTest::Reference
