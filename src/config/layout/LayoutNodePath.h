// How a node path names an object inside a layout file: the file name, then the elements down
// to the object, each segment after a "/".
#pragma once

namespace Orvic {

// Separates the segments of a node path (and of a style path).
constexpr wchar_t kLayoutPathSeparator = L'/';
// What follows a layout file's name to name the file's top object.
constexpr const wchar_t* kLayoutTopObjectNodePath = L"/OrvicUILayout/UIObject";

}  // namespace Orvic
