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
namespace Orvic {
struct IUILib;
}

namespace Orvic {

struct LibraryContext {
  Orvic::IUILib* uiLib = nullptr;
  IUINodeTree* nodeTree = nullptr;
  IControlManager* controlManager = nullptr;
  ICursorFactory* cursorFactory = nullptr;
  // The two layout managers; a first-generation core takes them from their own creation keys.
  IPercentLayoutManager* percentLayout = nullptr;
  IAnchorLayoutManager* anchorLayout = nullptr;
};

// Characters of a control name the second-generation core takes, terminator excluded.
constexpr int kControlNameLength = 64;

}  // namespace Orvic
