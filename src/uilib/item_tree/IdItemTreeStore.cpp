#include "uilib/item_tree/IdItemTreeStore.h"

namespace Orvic {

// The class adds nothing to the shared implementation; defining its special members here keeps
// its virtual table in this file.
IdItemTreeStore::IdItemTreeStore() = default;
IdItemTreeStore::~IdItemTreeStore() = default;

}  // namespace Orvic
