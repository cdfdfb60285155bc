#include "scene/state_images/CStateDescription.h"

#include <array>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>

namespace Orvic {

namespace {

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view key) const { return std::hash<std::wstring_view>{}(key); }
};

using Table = std::unordered_map<std::wstring, CStateDescription*, KeyHash, std::equal_to<>>;

// Controls may be made on more than one thread; the lock is taken once per described state.
std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

Table& DescriptionTable() {
  static Table table;
  return table;
}

// The description each slot found or added last, guarded by the table's lock; a description
// leaves its slots when it ends.
std::array<CStateDescription*, CStateDescription::kRecentSlots>& RecentSlots() {
  static std::array<CStateDescription*, CStateDescription::kRecentSlots> recent{};
  return recent;
}

void Remember(std::size_t slot, CStateDescription* description) {
  if (slot < CStateDescription::kRecentSlots) RecentSlots()[slot] = description;
}

void EndBag(IPropertySet* bag) {
  if (bag != nullptr) bag->Release(0);
}

}  // namespace

CStateDescription::~CStateDescription() { EndBag(m_pBag); }

CStateDescription* CStateDescription::Find(std::wstring_view key, std::size_t slot) {
  const std::lock_guard<std::mutex> guard(TableLock());
  if (slot < kRecentSlots) {
    if (CStateDescription* recent = RecentSlots()[slot]; recent != nullptr && recent->m_key == key) {
      recent->m_nRefs.fetch_add(1, std::memory_order_relaxed);
      return recent;
    }
  }
  Table& table = DescriptionTable();
  const auto found = table.find(key);
  if (found == table.end()) return nullptr;
  found->second->m_nRefs.fetch_add(1, std::memory_order_relaxed);
  Remember(slot, found->second);
  return found->second;
}

CStateDescription* CStateDescription::Add(std::wstring_view key, std::size_t slot, int kind, bool partsGiven,
                                          IPropertySet* bag) {
  if (bag == nullptr) return nullptr;
  const std::lock_guard<std::mutex> guard(TableLock());
  Table& table = DescriptionTable();
  if (const auto found = table.find(key); found != table.end()) {
    EndBag(bag);
    found->second->m_nRefs.fetch_add(1, std::memory_order_relaxed);
    Remember(slot, found->second);
    return found->second;
  }
  auto* description = new (std::nothrow) CStateDescription(kind, partsGiven, bag);
  if (description == nullptr) {
    EndBag(bag);
    return nullptr;
  }
  try {
    const auto placed = table.emplace(std::wstring(key), description).first;
    description->m_key = placed->first;
  } catch (const std::bad_alloc&) {
    delete description;
    return nullptr;
  }
  Remember(slot, description);
  return description;
}

void CStateDescription::Release() {
  // The controls of a style share its description: all but the last let go without the lock.
  std::size_t refs = m_nRefs.load(std::memory_order_relaxed);
  while (refs > 1) {
    if (m_nRefs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel, std::memory_order_relaxed)) return;
  }
  const std::lock_guard<std::mutex> guard(TableLock());
  if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  for (CStateDescription*& recent : RecentSlots())
    if (recent == this) recent = nullptr;
  Table& table = DescriptionTable();
  if (const auto found = table.find(m_key); found != table.end()) table.erase(found);
  // The table gives its memory back with its last description.
  if (table.empty()) Table().swap(table);
  delete this;
}

std::size_t CStateDescription::LiveCount() {
  const std::lock_guard<std::mutex> guard(TableLock());
  return DescriptionTable().size();
}

}  // namespace Orvic
