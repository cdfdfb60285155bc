/*
 * Hands out aligned blocks, reusing freed ones of the same rounded size before asking the C heap.
 * Alloc takes a block from a kept list or malloc and enters it in the table of handed-out blocks;
 * Free looks it up there, then chains it into its kept list or frees it. One mutex guards the
 * table, lists and counters; TakeKept and Keep do not lock and rely on the caller holding it.
 */
#include "share/CHeapAllocator.h"

#include <cstdlib>
#include <cstdint>

#include "platform/Kernel.h"

namespace Orvic::Host {

void* CHeapAllocator::Alloc(std::uint32_t& size) {
  std::lock_guard lock(m_mutex);
  ++m_stats.allocCalls;
  // A size above 0xFFFFFFF0 would wrap to 0 when rounded up, so it is refused.
  bool refuse = m_refusing || m_allowance == 0 || size > UINT32_MAX - (kBlockAlignment - 1);
  // Refused calls use up the allowance too; -1 means no limit and stays.
  if (m_allowance > 0) --m_allowance;
  void* block = nullptr;
  std::uint32_t rounded = 0;
  if (!refuse) {
    // For example, 17 becomes (17 + 15) & ~15 = 32.
    rounded = size == 0 ? kBlockAlignment : (size + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    block = TakeKept(rounded);
    if (block == nullptr) block = std::malloc(rounded);
    // The C heap's own alignment serves nearly always, at a fraction of an aligned request's cost.
    if (block != nullptr && reinterpret_cast<std::uintptr_t>(block) % kBlockAlignment != 0) {
      std::free(block);
      block = std::aligned_alloc(kBlockAlignment, rounded);
    }
  }
  if (!block) {
    ++m_stats.refusedCalls;
    return nullptr;
  }
  size = rounded;
  m_blocks.FindOrAdd(block) = rounded;
  m_stats.bytesHandedOut += rounded;
  m_stats.bytesOutstanding += rounded;
  ++m_stats.blocksOutstanding;
  return block;
}

void CHeapAllocator::Free(void* block, std::uint32_t size) {
  if (!block) return;
  std::lock_guard lock(m_mutex);
  ++m_stats.freeCalls;
  std::uint32_t* handedOut = m_blocks.Find(block);
  if (handedOut == nullptr) {
    ++m_stats.badFrees;
    plat::OutputDebugStringW(L"[GaxShare] Free of a block the process allocator did not hand out.\n");
    return;
  }
  if (*handedOut != size) ++m_stats.badFrees;
  // The recorded size is subtracted, not the caller's, so the totals match what Alloc added.
  m_stats.bytesOutstanding -= *handedOut;
  --m_stats.blocksOutstanding;
  // Copied first, as handedOut points into the entry being erased.
  const std::uint32_t handedOutSize = *handedOut;
  m_blocks.EraseFound(handedOut);
  if (!Keep(block, handedOutSize)) std::free(block);
}

CHeapAllocator::~CHeapAllocator() {
  for (void*& list : m_kept) {
    while (list != nullptr) {
      void* block = list;
      list = *static_cast<void**>(block);
      std::free(block);
    }
  }
}

void* CHeapAllocator::TakeKept(std::uint32_t size) {
  if (size > kLargestKeptBlock) return nullptr;
  // Sizes here are non-zero multiples of 16: 16 uses list 0, 4096 list 255.
  void*& list = m_kept[size / kBlockAlignment - 1];
  void* block = list;
  if (block == nullptr) return nullptr;
  list = *static_cast<void**>(block);
  m_keptBytes -= size;
  return block;
}

bool CHeapAllocator::Keep(void* block, std::uint32_t size) {
  if (!kKeepsFreedBlocks || size > kLargestKeptBlock || m_keptBytes + size > kMostKeptBytes) return false;
  void*& list = m_kept[size / kBlockAlignment - 1];
  *static_cast<void**>(block) = list;
  list = block;
  m_keptBytes += size;
  return true;
}

void CHeapAllocator::SetRefusing(bool refusing) {
  std::lock_guard lock(m_mutex);
  m_refusing = refusing;
}

void CHeapAllocator::RefuseAfter(int n) {
  std::lock_guard lock(m_mutex);
  m_allowance = n < 0 ? -1 : n;
}

HeapAllocatorStats CHeapAllocator::GetStats() const {
  std::lock_guard lock(m_mutex);
  return m_stats;
}

}  // namespace Orvic::Host
