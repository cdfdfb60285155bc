// A property set that keeps its values in a real set and records the keys a reader asked for
// (every Has and Get), in order, so a test can check the order in which properties are read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "orvic/IPropertySet.h"
#include "support/StandInComponent.h"
#include "runtime/memory/CPropertySet.h"

namespace OrvicTest {

// Wraps a real property set, forwarding each call to it and logging the key of typed Has and Get
// calls before they run. A test fills the set, hands this object to the code under test, then
// compares FirstReads or the raw log with the order it expects. Writes, removals, copies, flag
// calls and First/Next enumeration are forwarded without a log entry. Log and values are separate,
// so clearing one leaves the other alone.
class ReadOrderPropertySet final : public OrvicTest::TStandInComponentFor<IPropertySet, kPropertySetComponentId> {
 public:
  // Keys in the order they were first asked for.
  std::vector<std::uint32_t> FirstReads() const {
    // Keeps the first occurrence of each key: reads of 7, 3, 7, 5, 3 give 7, 3, 5. The usual pair
    // of a Has and a Get on one key therefore counts once. The linear search keeps the order that
    // a sorted set of keys would lose.
    std::vector<std::uint32_t> order;
    for (std::uint32_t key : reads)
      if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
    return order;
  }
  // Gives access past the log: a test can inspect or fill values through this pointer without
  // adding entries to reads. The pointer belongs to m_set, so it mustn't be used after this object
  // is gone.
  IPropertySet* Inner() { return m_set.Get(); }

  // The raw log, repeats included. It is public so that a test can clear it after its own setup
  // reads, before the code under test runs.
  std::vector<std::uint32_t> reads;


  int SetFloat(std::uint32_t id, float value) override { return m_set->SetFloat(id, value); }
  int SetByte(std::uint32_t id, BYTE value) override { return m_set->SetByte(id, value); }
  int SetDWord(std::uint32_t id, DWORD_PTR value) override { return m_set->SetDWord(id, value); }
  int SetString(std::uint32_t id, const wchar_t* text) override { return m_set->SetString(id, text); }
  int SetInt(std::uint32_t id, int value) override { return m_set->SetInt(id, value); }
  // The comma operator runs Read first and then returns the inner set's value. The key is logged
  // whether or not the set holds it, so a read that falls back to a default shows up too.
  int GetInt(std::uint32_t id, int remove) override { return Read(id), m_set->GetInt(id, remove); }
  BYTE GetByte(std::uint32_t id, int remove) override { return Read(id), m_set->GetByte(id, remove); }
  DWORD_PTR GetDWord(std::uint32_t id, int remove) override { return Read(id), m_set->GetDWord(id, remove); }
  float GetFloat(std::uint32_t id, int remove) override { return Read(id), m_set->GetFloat(id, remove); }
  // Returns nothing, so the log entry and the forwarded call are two plain statements in the same
  // order as in the other getters.
  void GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) override {
    Read(id);
    m_set->GetString(id, buffer, capacity, remove);
  }
  // Asking for the length counts as a read, so a length query followed by GetString logs the key
  // twice.
  int GetStringLength(std::uint32_t id) override { return Read(id), m_set->GetStringLength(id); }
  int HasInt(std::uint32_t id) override { return Read(id), m_set->HasInt(id); }
  int HasString(std::uint32_t id) override { return Read(id), m_set->HasString(id); }
  int HasDWord(std::uint32_t id) override { return Read(id), m_set->HasDWord(id); }
  int HasByte(std::uint32_t id) override { return Read(id), m_set->HasByte(id); }
  int HasFloat(std::uint32_t id) override { return Read(id), m_set->HasFloat(id); }
  // Empties the values but not reads; the order logged so far survives.
  void Clear() override { m_set->Clear(); }
  void RemoveInt(std::uint32_t id) override { m_set->RemoveInt(id); }
  void RemoveByte(std::uint32_t id) override { m_set->RemoveByte(id); }
  void RemoveDWord(std::uint32_t id) override { m_set->RemoveDWord(id); }
  void RemoveFloat(std::uint32_t id) override { m_set->RemoveFloat(id); }
  void RemoveString(std::uint32_t id) override { m_set->RemoveString(id); }
  // The inner set does the copying itself, so the copied keys don't pass through the getters here
  // and leave no entries in reads.
  void CopyAllTo(IPropertySet* target, int clearFirst) override { m_set->CopyAllTo(target, clearFirst); }
  int CopyIntTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyIntTo(target, id); }
  int CopyByteTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyByteTo(target, id); }
  int CopyDWordTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyDWordTo(target, id); }
  int CopyFloatTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyFloatTo(target, id); }
  int CopyStringTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyStringTo(target, id); }
  // Each Set overload passes its parameter on with the same static type, so the inner call picks
  // the overload of that type. A cast here could store the value under another type.
  int Set(std::uint32_t id, int value) override { return m_set->Set(id, value); }
  int Set(std::uint32_t id, const wchar_t* text) override { return m_set->Set(id, text); }
  int Set(std::uint32_t id, DWORD_PTR value) override { return m_set->Set(id, value); }
  int Set(std::uint32_t id, BYTE value) override { return m_set->Set(id, value); }
  int Set(std::uint32_t id, float value) override { return m_set->Set(id, value); }
  // Flag calls go straight through: neither GetFlags nor HasFlags adds its key to reads, so a test
  // can't see the order of flag reads from the log.
  int SetFlags(std::uint32_t id, DWORD bits, int mode) override { return m_set->SetFlags(id, bits, mode); }
  DWORD GetFlags(std::uint32_t id, int remove) override { return m_set->GetFlags(id, remove); }
  void ClearFlags() override { m_set->ClearFlags(); }
  void RemoveFlags(std::uint32_t id) override { m_set->RemoveFlags(id); }
  int HasFlags(std::uint32_t id) override { return m_set->HasFlags(id); }
  int CopyFlagsTo(IPropertySet* target, std::uint32_t id) override { return m_set->CopyFlagsTo(target, id); }
  int FirstInt(std::uint32_t* id, int* value) override { return m_set->FirstInt(id, value); }
  int NextInt(std::uint32_t* id, int* value) override { return m_set->NextInt(id, value); }
  int FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) override {
    return m_set->FirstString(id, buffer, capacity);
  }
  int NextString(std::uint32_t* id, wchar_t* buffer, int capacity) override {
    return m_set->NextString(id, buffer, capacity);
  }
  int FirstDWord(std::uint32_t* id, DWORD_PTR* value) override { return m_set->FirstDWord(id, value); }
  int NextDWord(std::uint32_t* id, DWORD_PTR* value) override { return m_set->NextDWord(id, value); }
  int FirstByte(std::uint32_t* id, BYTE* value) override { return m_set->FirstByte(id, value); }
  int NextByte(std::uint32_t* id, BYTE* value) override { return m_set->NextByte(id, value); }
  int FirstFloat(std::uint32_t* id, float* value) override { return m_set->FirstFloat(id, value); }
  int NextFloat(std::uint32_t* id, float* value) override { return m_set->NextFloat(id, value); }
  // Logged like the copying getter, but what comes back is the inner set's own pointer, so its
  // lifetime follows that set's rules.
  const wchar_t* GetStringPtr(std::uint32_t id) override { return Read(id), m_set->GetStringPtr(id); }

 private:
  // Stores the key without its type: HasInt(5) and then GetStringPtr(5) log 5 twice, which
  // FirstReads merges into one.
  void Read(std::uint32_t id) { reads.push_back(id); }

  Orvic::CPropertySetHolder m_set;
};

}  // namespace OrvicTest
