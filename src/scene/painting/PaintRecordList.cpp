/*
 * Collects drawer and record pairs and owns the records and text models behind them, in three
 * arrays that each have their own count and capacity. NewRecord and AddTextModel grow their arrays
 * on demand, but AddPair never does, so a producer has to call ReservePairs first. Pairs own
 * nothing: Clear and the destructor free records and models through their own arrays, after which
 * pointers still held from earlier pairs are dead.
 */
#include "scene/painting/PaintRecordList.h"

#include <cstdint>
#include <cstring>

#include "orvic/IImplementationSelectors.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

namespace {

void** NewPointerArray(int n) {
  auto* array = static_cast<void**>(ModuleNew(sizeof(void*) * static_cast<std::size_t>(n)));
  if (array != nullptr) std::memset(array, 0, sizeof(void*) * static_cast<std::size_t>(n));
  return array;
}

}  // namespace

PaintRecordList::PaintRecordList() {
  m_pRecords = NewPointerArray(kPaintRecordArrayStep);
  m_pTextModels = NewPointerArray(kPaintRecordArrayStep);
  // A failed allocation leaves the capacity at 0, so the first NewRecord tries to grow again
  // instead of writing through a null array.
  m_nRecordCapacity = m_pRecords != nullptr ? kPaintRecordArrayStep : 0;
  m_nTextModelCapacity = m_pTextModels != nullptr ? kPaintRecordArrayStep : 0;
}

PaintRecordList::~PaintRecordList() {
  FreeRecords();
  ModuleDelete(m_pRecords);
  ModuleDelete(m_pPairs);
  ReleaseTextModels();
  ModuleDelete(m_pTextModels);
}

void PaintRecordList::FreeRecords() {
  for (int i = 0; i < m_nRecordCount; ++i) {
    ModuleDelete(m_pRecords[i]);
    m_pRecords[i] = nullptr;
  }
  m_nRecordCount = 0;
}

void PaintRecordList::ReleaseTextModels() {
  if (m_nTextModelCount == 0) return;
  TOrvicPtr<IKindObjectPool> pool;
  for (int i = 0; i < m_nTextModelCount; ++i) {
    if (pool) pool->ReleaseObject(static_cast<ITextModelBase*>(m_pTextModels[i]));
    m_pTextModels[i] = nullptr;
  }
  m_nTextModelCount = 0;
}

void PaintRecordList::Clear() {
  // Runs over the capacity, not the count, because DropPairsFrom lowers the count and leaves stale
  // pairs behind it.
  for (int i = 0; i < m_nPairCapacity; ++i) m_pPairs[i] = PaintRecordPair{};
  m_nPairCount = 0;
  FreeRecords();
  ReleaseTextModels();
}

BOOL PaintRecordList::ReservePairs(int n) {
  if (m_nPairCapacity >= n) return 0;
  auto* pairs = static_cast<PaintRecordPair*>(ModuleNew(sizeof(PaintRecordPair) * static_cast<std::size_t>(n)));
  if (pairs == nullptr) return 0;
  // With 3 pairs held and n = 5, entries 0 to 2 are copied and 3 and 4 start empty.
  for (int i = 0; i < n; ++i) pairs[i] = i < m_nPairCount ? m_pPairs[i] : PaintRecordPair{};
  ModuleDelete(m_pPairs);
  m_pPairs = pairs;
  m_nPairCapacity = n;
  return 1;
}

bool PaintRecordList::GrowArray(void*** array, int* capacity, int n) {
  if (*capacity >= n) return true;
  void** grown = NewPointerArray(n);
  if (grown == nullptr) return false;
  // The whole old capacity is copied since the count is not known here; unused slots are null,
  // because freeing clears them.
  if (*array != nullptr) std::memcpy(grown, *array, sizeof(void*) * static_cast<std::size_t>(*capacity));
  ModuleDelete(*array);
  *array = grown;
  *capacity = n;
  return true;
}

BOOL PaintRecordList::ReserveRecords(int n) { return GrowArray(&m_pRecords, &m_nRecordCapacity, n) ? 1 : 0; }

BOOL PaintRecordList::ReserveTextModels(int n) {
  return GrowArray(&m_pTextModels, &m_nTextModelCapacity, n) ? 1 : 0;
}

BOOL PaintRecordList::AddPair(void* drawer, void* record) {
  if (m_nPairCount >= m_nPairCapacity) return 0;
  m_pPairs[m_nPairCount++] = PaintRecordPair{drawer, record};
  return 1;
}

void* PaintRecordList::NewRecord(int kind) {
  if (kind < 0 || kind >= kPaintRecordKindCount) return nullptr;
  // Room comes before the record, so no block exists without a slot to free it from. With 5 of 5
  // slots used, the sixth record grows the array to 10.
  if (m_nRecordCount >= m_nRecordCapacity && ReserveRecords(m_nRecordCapacity + kPaintRecordArrayStep) == 0) {
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(kPaintRecordSizes[kind]);
  void* record = ModuleNew(size);
  if (record == nullptr) return nullptr;
  std::memset(record, 0, size);
  // An image draw record names its own kind in its first field.
  if (kind == 1) *static_cast<std::int32_t*>(record) = 1;
  m_pRecords[m_nRecordCount++] = record;
  return record;
}

ITextModelBase* PaintRecordList::AddTextModel(int kind) {
  if (kind != kPaintRecordTextModelKind) return nullptr;
  if (m_nTextModelCount >= m_nTextModelCapacity &&
      ReserveTextModels(m_nTextModelCapacity + kPaintRecordArrayStep) == 0) {
    return nullptr;
  }
  TOrvicPtr<IKindObjectPool> pool;
  ITextModelBase* model = pool ? pool->CreateObject(kind) : nullptr;
  if (model == nullptr) return nullptr;
  m_pTextModels[m_nTextModelCount++] = model;
  return model;
}

}  // namespace Orvic
