// Global memory blocks, as far as the clipboard needs them: a block handed to the clipboard
// belongs to it and cannot be freed by its former holder.
#pragma once

#include "platform/user/WindowInternal.h"

namespace plat::detail {

// True for a live block.
bool IsGlobalBlock(HGLOBAL block);
// Marks a block as the clipboard's (or gives it back); false for an unknown block.
bool SetClipboardOwnsBlock(HGLOBAL block, bool owned);
// Frees a block whoever holds it.
void FreeGlobalBlock(HGLOBAL block);
void ResetGlobalBlocks();

}  // namespace plat::detail
