// Where a table keyed by block addresses puts an address: the 4 KB page it lies in picks a
// window of 16 slots, scattered over the table, and its place inside the page picks the slot
// inside the window. Blocks made one after another from a pool sit side by side in a few pages
// and are mostly given back in a similar order, so the entries of neighbouring blocks share a
// cache line and a page of the table, where a hash of the whole address would send each to a
// line and a page of its own in a table of megabytes. Blocks closer than a slot's share of the
// page (256 bytes) may share a home; linear probing takes them into the next slots, so a page
// crowded with small blocks makes a run about as long as its own entries. Header-only, for the
// modules' tables and the host's alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// 64 less the number of index bits of a power-of-two table of slotCount slots: the shift that
// takes a multiply's top bits as a slot index.
inline int PageWindowShift(std::size_t slotCount) {
  int shift = 64;
  for (std::size_t n = slotCount; n > 1; n >>= 1) --shift;
  return shift;
}

// The home slot of an address in a power-of-two table (mask = slot count - 1, shift from
// PageWindowShift).
inline std::size_t PageWindowHome(const void* address, int shift, std::size_t mask) {
  constexpr unsigned kPageBits = 12;
  constexpr unsigned kWindowBits = 4;  // 16 slots a page: 256 bytes of the page each
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
  // The multiply's top bits spread the pages evenly, neighbouring pages included.
  const auto window = static_cast<std::size_t>(((bits >> kPageBits) * 0x9E3779B97F4A7C15ULL) >> shift);
  // Later blocks of a page take earlier slots of its window: a page's blocks mostly go in the
  // order they were made, and the entry erased is then the last of its page's run, so fewer
  // entries behind it are looked at and moved back.
  const auto inPage = static_cast<std::size_t>((~bits & ((1u << kPageBits) - 1)) >> (kPageBits - kWindowBits));
  return (window + inPage) & mask;
}

}  // namespace plat
