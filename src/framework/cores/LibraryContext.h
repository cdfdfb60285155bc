// The record the UI library hands every control it creates (creation key 0x300009), and the
// further creation keys the second-generation core takes out of its first property set. The
// library owns the record and the services it points to; controls only read them. The
// first-generation cores gather the services they receive under separate keys in a record of
// their own.
#pragma once

#include <cstdint>

#include "orvic/ControlCreationKeys.h"

struct IUINodeTree;
struct IControlManager;
struct ICursorFactory;
struct IPercentLayoutManager;
struct IAnchorLayoutManager;
struct IUIAudio;
struct ScriptObjectArg;
namespace Orvic {
struct IUILib;
}

namespace Orvic {

// Eight pointers in this order; the library fills every field. A first-generation core takes
// the layout managers from their own creation keys and leaves the last three empty.
struct LibraryContext {
  Orvic::IUILib* uiLib = nullptr;
  IUINodeTree* nodeTree = nullptr;
  IControlManager* controlManager = nullptr;
  IPercentLayoutManager* percentLayout = nullptr;
  IAnchorLayoutManager* anchorLayout = nullptr;
  ICursorFactory* cursorFactory = nullptr;
  IUIAudio* uiAudio = nullptr;
  // The library's object record {library, "Orvic::IUILib"}, the 'o' argument of script calls.
  const ScriptObjectArg* scriptObject = nullptr;
};
static_assert(sizeof(LibraryContext) == 8 * sizeof(void*), "the record is eight pointers");

// Characters of a control name the second-generation core takes, terminator excluded.
constexpr int kControlNameLength = 64;

}  // namespace Orvic
