// The list into which an element puts the paint records of one layer for a paint-record
// consumer: (drawer, record) pairs, the records themselves (plain blocks of the module
// allocator that the list frees) and the text models the list made as drawers of text records.
// One list per scene is reused for every layer; its arrays only grow.
#pragma once

#include <cstddef>

#include "orvic/IScene.h"

struct ITextModelBase;

namespace Orvic {

// Record kinds a list can allocate (0 .. kPaintRecordKindCount - 1) and their sizes in bytes.
inline constexpr int kPaintRecordKindCount = 8;
inline constexpr int kPaintRecordSizes[kPaintRecordKindCount] = {4, 128, 188, 28, 40, 28, 44, 40};
// The step by which the record and text model arrays grow, and their first capacity.
inline constexpr int kPaintRecordArrayStep = 5;
// The only text model kind a list makes: the horizontal text model.
inline constexpr int kPaintRecordTextModelKind = 2;

class PaintRecordList {
 public:
  PaintRecordList();
  ~PaintRecordList();
  PaintRecordList(const PaintRecordList&) = delete;
  PaintRecordList& operator=(const PaintRecordList&) = delete;

  // Forgets the pairs, frees every record and hands every text model back; arrays are kept.
  void Clear();
  // Room for n pairs: 1 when the array grew, 0 when it was large enough or cannot grow.
  BOOL ReservePairs(int n);
  // Room for n records: 1 when there is room (grown or not), 0 when it cannot grow.
  BOOL ReserveRecords(int n);
  // Room for n text models, as ReserveRecords.
  BOOL ReserveTextModels(int n);
  // Appends the pair when there is room (1); 0 when the pair array is full.
  BOOL AddPair(void* drawer, void* record);
  // Forgets the pairs from index count on (their records stay the list's), so that a producer
  // that gathered pairs from its parts can hand them over again in its own order.
  void DropPairsFrom(int count) {
    if (count >= 0 && count < m_nPairCount) m_nPairCount = count;
  }
  // A zeroed record of the kind's size that the list owns; null above kind 7 or when memory
  // runs out. Kind 1 (image draw) starts with 1 in its first field.
  void* NewRecord(int kind);
  // A new text model of kind 2 that the list keeps until it is cleared; null for another kind
  // or when none can be made.
  ITextModelBase* AddTextModel(int kind);

  PaintRecordPair* GetPairs() const { return m_pPairs; }
  int GetPairCount() const { return m_nPairCount; }
  int GetPairCapacity() const { return m_nPairCapacity; }
  int GetRecordCount() const { return m_nRecordCount; }
  int GetRecordCapacity() const { return m_nRecordCapacity; }
  int GetTextModelCount() const { return m_nTextModelCount; }
  int GetTextModelCapacity() const { return m_nTextModelCapacity; }

 private:
  // Grows a zeroed pointer array to n entries keeping its contents; false when it cannot.
  static bool GrowArray(void*** array, int* capacity, int n);
  void FreeRecords();
  void ReleaseTextModels();

  PaintRecordPair* m_pPairs = nullptr;
  int m_nPairCapacity = 0;
  int m_nPairCount = 0;
  void** m_pRecords = nullptr;
  void** m_pTextModels = nullptr;
  int m_nRecordCapacity = 0;
  int m_nTextModelCapacity = 0;
  int m_nRecordCount = 0;
  int m_nTextModelCount = 0;
};

}  // namespace Orvic
