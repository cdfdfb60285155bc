// Global memory blocks: the containers of clipboard data.
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "platform/user/ClipboardMemory.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

// Far beyond any clipboard text; refuses sizes that could only come from a wrong length.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 31;

// Storage and bookkeeping behind one handle. For a zero-byte request size stays 0 although bytes
// holds one byte.
struct GlobalBlock {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  int locks = 0;
  // Makes GlobalFree refuse the block; FreeGlobalBlock ignores it.
  bool ownedByClipboard = false;
};

// The mutex guards the map and also the lock counts and ownership flags inside the blocks.
struct BlockTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<GlobalBlock>> blocks;
};

BlockTable& Blocks() {
  static auto* table = new BlockTable;  // never destroyed
  return *table;
}

// The shared pointer keeps the record alive even if the handle is erased meanwhile. The mutex is
// released on return and is not recursive, so callers lock it again to touch the record and must
// not hold it when calling.
std::shared_ptr<GlobalBlock> Find(HGLOBAL block) {
  BlockTable& table = Blocks();
  std::lock_guard lock(table.mutex);
  const auto found = table.blocks.find(HandleKey(block));
  return found != table.blocks.end() ? found->second : nullptr;
}

}  // namespace

bool IsGlobalBlock(HGLOBAL block) { return Find(block) != nullptr; }

bool SetClipboardOwnsBlock(HGLOBAL block, bool owned) {
  std::shared_ptr<GlobalBlock> found = Find(block);
  if (!found) return false;
  BlockTable& table = Blocks();
  std::lock_guard lock(table.mutex);
  found->ownedByClipboard = owned;
  return true;
}

// Neither the lock count nor the ownership flag is consulted, and an unknown handle is ignored.
void FreeGlobalBlock(HGLOBAL block) {
  BlockTable& table = Blocks();
  std::lock_guard lock(table.mutex);
  table.blocks.erase(HandleKey(block));
}

void ResetGlobalBlocks() {
  BlockTable& table = Blocks();
  std::lock_guard lock(table.mutex);
  table.blocks.clear();
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

// The flags are ignored. A request of exactly kMaxBlockBytes still passes the limit.
HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  if (bytes > kMaxBlockBytes) {
    UserFail(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto block = std::make_shared<GlobalBlock>();
  // Always zero-filled, and never without storage, so a lock always answers a pointer.
  block->bytes.reset(new (std::nothrow) std::uint8_t[bytes != 0 ? bytes : 1]());
  if (!block->bytes) {
    UserFail(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->size = bytes;
  const HGLOBAL handle = NewUserHandle();
  BlockTable& table = Blocks();
  std::lock_guard lock(table.mutex);
  table.blocks.emplace(HandleKey(handle), std::move(block));
  return handle;
}

void* GlobalLock(HGLOBAL block) {
  std::shared_ptr<GlobalBlock> found = Find(block);
  if (!found) {
    UserFail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::lock_guard lock(Blocks().mutex);
  ++found->locks;
  // The lock count does not keep the block alive: the pointer is good only until the block is
  // freed.
  return found->bytes.get();
}

// TRUE means locks remain: after two GlobalLock calls the first unlock gives TRUE, the second
// FALSE. A further one also gives FALSE, and the count stays at 0.
BOOL GlobalUnlock(HGLOBAL block) {
  std::shared_ptr<GlobalBlock> found = Find(block);
  if (!found) return UserFail(ERROR_INVALID_HANDLE);
  std::lock_guard lock(Blocks().mutex);
  if (found->locks > 0) --found->locks;
  return found->locks > 0 ? TRUE : FALSE;
}

// Needs no mutex for size, which is set before the block enters the table and not changed
// afterwards.
std::size_t GlobalSize(HGLOBAL block) {
  std::shared_ptr<GlobalBlock> found = Find(block);
  return found ? found->size : 0;
}

// Null means success; on failure the caller gets its own handle back.
HGLOBAL GlobalFree(HGLOBAL block) {
  std::shared_ptr<GlobalBlock> found = Find(block);
  if (!found) {
    UserFail(ERROR_INVALID_HANDLE);
    return block;
  }
  {
    // This scope must end before FreeGlobalBlock, which takes the same mutex and would deadlock.
    std::lock_guard lock(Blocks().mutex);
    if (found->ownedByClipboard) {
      // The clipboard still hands this block out; freeing it under the clipboard is refused.
      UserFail(ERROR_ACCESS_DENIED);
      return block;
    }
  }
  FreeGlobalBlock(block);
  return nullptr;
}

}  // namespace plat
