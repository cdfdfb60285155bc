// The typed property bag (component 282) and the one-field holder through which the module's
// code makes and ends sets. The set is never registered, never made through the factory and
// never recorded as a live component.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvic/IPropertySet.h"
#include "runtime/component/CachedCast.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class CPropertySet final : public IPropertySet, public Orvic::ModuleAllocated {
 public:
  CPropertySet() = default;
  ~CPropertySet();
  CPropertySet(const CPropertySet&) = delete;
  CPropertySet& operator=(const CPropertySet&) = delete;

  // 282.
  std::uint32_t GetComponentId() override;
  // 1.
  int GetVersion() override;
  // Destroys and frees the set at once, whatever force says; the pointer is dead afterwards.
  void Release(int force) override;
  // Always 0.
  int GetTag() override;
  // Does nothing: the set keeps no tag.
  void SetTag(int tag) override;
  // Reserved; does nothing.
  void Reserved6() override;
  // Reserved; does nothing.
  void Reserved7() override;
  // Reserved; does nothing.
  void Reserved8() override;

  // The property-set operations; IPropertySet documents each.
  int SetFloat(std::uint32_t id, float value) override;
  int SetByte(std::uint32_t id, BYTE value) override;
  int SetDWord(std::uint32_t id, DWORD_PTR value) override;
  int SetString(std::uint32_t id, const wchar_t* text) override;
  int SetInt(std::uint32_t id, int value) override;
  int GetInt(std::uint32_t id, int remove) override;
  BYTE GetByte(std::uint32_t id, int remove) override;
  DWORD_PTR GetDWord(std::uint32_t id, int remove) override;
  float GetFloat(std::uint32_t id, int remove) override;
  void GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) override;
  int GetStringLength(std::uint32_t id) override;
  int HasInt(std::uint32_t id) override;
  int HasString(std::uint32_t id) override;
  int HasDWord(std::uint32_t id) override;
  int HasByte(std::uint32_t id) override;
  int HasFloat(std::uint32_t id) override;
  void Clear() override;
  void RemoveInt(std::uint32_t id) override;
  void RemoveByte(std::uint32_t id) override;
  void RemoveDWord(std::uint32_t id) override;
  void RemoveFloat(std::uint32_t id) override;
  void RemoveString(std::uint32_t id) override;
  void CopyAllTo(IPropertySet* target, int clearFirst) override;
  int CopyIntTo(IPropertySet* target, std::uint32_t id) override;
  int CopyByteTo(IPropertySet* target, std::uint32_t id) override;
  int CopyDWordTo(IPropertySet* target, std::uint32_t id) override;
  int CopyFloatTo(IPropertySet* target, std::uint32_t id) override;
  int CopyStringTo(IPropertySet* target, std::uint32_t id) override;
  int Set(std::uint32_t id, int value) override;
  int Set(std::uint32_t id, const wchar_t* text) override;
  int Set(std::uint32_t id, DWORD_PTR value) override;
  int Set(std::uint32_t id, BYTE value) override;
  int Set(std::uint32_t id, float value) override;
  int SetFlags(std::uint32_t id, DWORD bits, int mode) override;
  DWORD GetFlags(std::uint32_t id, int remove) override;
  void ClearFlags() override;
  void RemoveFlags(std::uint32_t id) override;
  int HasFlags(std::uint32_t id) override;
  int CopyFlagsTo(IPropertySet* target, std::uint32_t id) override;
  int FirstInt(std::uint32_t* id, int* value) override;
  int NextInt(std::uint32_t* id, int* value) override;
  int FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) override;
  int NextString(std::uint32_t* id, wchar_t* buffer, int capacity) override;
  int FirstDWord(std::uint32_t* id, DWORD_PTR* value) override;
  int NextDWord(std::uint32_t* id, DWORD_PTR* value) override;
  int FirstByte(std::uint32_t* id, BYTE* value) override;
  int NextByte(std::uint32_t* id, BYTE* value) override;
  int FirstFloat(std::uint32_t* id, float* value) override;
  int NextFloat(std::uint32_t* id, float* value) override;
  const wchar_t* GetStringPtr(std::uint32_t id) override;

  // The smallest id at least from that holds a text (a double word); false when none does.
  // Lets a reader of a range of ids visit the few present instead of asking for each.
  bool FindStringFrom(std::uint32_t from, std::uint32_t* id) const;
  bool FindDWordFrom(std::uint32_t from, std::uint32_t* id) const;
  // Empties the set as Clear does but keeps the tables and their room, for a set that is
  // filled again at once: the next fill of the same kinds allocates nothing.
  void ClearKeepingRoom();

  // False when the set surely holds no int, text, double word or byte under id; true when it
  // may. Answered from the tables' id bits without a search, so a reader of a list of keys
  // passes the many absent ones by at a few instructions each.
  bool MayHoldPlainValue(std::uint32_t id) const noexcept {
    const std::uint32_t bit = TTable<int>::Bit(id);
    const std::uint32_t word = bit >> 6;
    std::uint64_t stored = 0;
    if (m_pInts != nullptr) stored |= m_pInts->stored[word];
    if (m_pStrings != nullptr) stored |= m_pStrings->stored[word];
    if (m_pDWords != nullptr) stored |= m_pDWords->stored[word];
    if (m_pBytes != nullptr) stored |= m_pBytes->stored[word];
    return (stored >> (bit & 63) & 1) != 0;
  }

 private:
  // The entries of a kind of plain values, kept sorted by id in one array: a set holds tens of
  // entries, so a search stays in a few cache lines, a copy is one allocation and a walk by
  // position is an index. The ordered map's interface, as far as the set uses it.
  template <class T>
  class FlatEntries {
   public:
    using value_type = std::pair<std::uint32_t, T>;
    using iterator = typename std::vector<value_type, Orvic::ModuleStdAllocator<value_type>>::iterator;
    using const_iterator = typename std::vector<value_type, Orvic::ModuleStdAllocator<value_type>>::const_iterator;

    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }
    std::size_t size() const noexcept { return m_items.size(); }
    void clear() noexcept { m_items.clear(); }
    iterator find(std::uint32_t id) noexcept {
      iterator it = LowerBound(id);
      return it != m_items.end() && it->first == id ? it : m_items.end();
    }
    const_iterator lower_bound(std::uint32_t id) const noexcept {
      return std::lower_bound(m_items.begin(), m_items.end(), id, KeyLess{});
    }
    std::size_t count(std::uint32_t id) const noexcept {
      auto it = std::lower_bound(m_items.begin(), m_items.end(), id, KeyLess{});
      return it != m_items.end() && it->first == id ? 1 : 0;
    }
    template <class V>
    void insert_or_assign(std::uint32_t id, V&& value) {
      iterator it = LowerBound(id);
      if (it != m_items.end() && it->first == id) {
        it->second = std::forward<V>(value);
        return;
      }
      // Sets mostly hold a handful to a dozen entries of a kind: the first insertion makes room
      // for several, so filling a set grows its array once or twice instead of at every power
      // of two.
      if (m_items.capacity() == 0) {
        m_items.reserve(kFirstCapacity);
        it = m_items.end();
      }
      // Ids mostly come in rising order (layouts and converters write them so): append then.
      m_items.emplace(it, id, std::forward<V>(value));
    }
    iterator erase(iterator it) { return m_items.erase(it); }
    void erase(std::uint32_t id) {
      iterator it = find(id);
      if (it != m_items.end()) m_items.erase(it);
    }

   private:
    static constexpr std::size_t kFirstCapacity = 8;
    struct KeyLess {
      bool operator()(const value_type& entry, std::uint32_t id) const noexcept { return entry.first < id; }
    };
    iterator LowerBound(std::uint32_t id) noexcept {
      if (m_items.empty() || m_items.back().first < id) return m_items.end();
      return std::lower_bound(m_items.begin(), m_items.end(), id, KeyLess{});
    }
    std::vector<value_type, Orvic::ModuleStdAllocator<value_type>> m_items;
  };

  // A text in one block of module memory: its length, then its characters and terminator.
  // The block stays where it is while the table around it grows, shrinks or reorders, so a
  // pointer GetStringPtr handed out holds until that entry itself is replaced or removed; an
  // entry costs one allocation however long its text.
  class Text {
   public:
    Text() noexcept = default;
    // A copy of size characters of chars; an empty handle (false) when memory runs out.
    static Text Make(const wchar_t* chars, std::size_t size) noexcept;
    // Copies throw std::bad_alloc when memory runs out, as the table copies expect.
    Text(const Text& other);
    Text& operator=(const Text& other);
    Text(Text&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    Text& operator=(Text&& other) noexcept;
    ~Text();
    explicit operator bool() const noexcept { return m_block != nullptr; }
    const wchar_t* c_str() const noexcept { return m_block != nullptr ? Chars(m_block) : L""; }
    std::size_t size() const noexcept { return m_block != nullptr ? m_block->size : 0; }

   private:
    // The characters follow the header in the same block.
    struct Block {
      std::size_t size;
    };
    static wchar_t* Chars(Block* block) noexcept { return reinterpret_cast<wchar_t*>(block + 1); }
    Block* m_block = nullptr;
  };
  template <class T>
  using Entries = FlatEntries<T>;

  // A typed table lives in module memory and stays absent until its kind is first set, so a
  // set that only ever carries ints costs one table. Controls ask sets for many ids they do
  // not hold: a bit per id hash, set when an id is stored (and left when it is removed), lets
  // most such questions be answered without a search.
  template <class T>
  struct TTable : Orvic::ModuleAllocated {
    Entries<T> entries;
    std::uint64_t stored[2] = {0, 0};
    static std::uint32_t Bit(std::uint32_t id) { return (id * 0x9E3779B1u) >> 25; }
    void Mark(std::uint32_t id) { stored[Bit(id) >> 6] |= std::uint64_t{1} << (Bit(id) & 63); }
    bool MayHold(std::uint32_t id) const { return (stored[Bit(id) >> 6] >> (Bit(id) & 63) & 1) != 0; }
  };

  template <class T, class V>
  static int Store(TTable<T>*& table, std::uint32_t id, V&& value);
  template <class T>
  static T Take(TTable<T>* table, std::uint32_t id, int remove);
  template <class T>
  static int Contains(const TTable<T>* table, std::uint32_t id);
  template <class T>
  static void Erase(TTable<T>* table, std::uint32_t id);
  template <class T>
  static void Destroy(TTable<T>*& table);
  template <class T>
  static void Empty(TTable<T>* table);
  template <class T>
  static bool FindFrom(const TTable<T>* table, std::uint32_t from, std::uint32_t* id);
  template <class T>
  static const typename Entries<T>::value_type* EntryAt(const TTable<T>* table, int position);
  template <class T, class Out>
  int Step(const TTable<T>* table, std::uint32_t* id, Out* value);
  int StepString(std::uint32_t* id, wchar_t* buffer, int capacity);
  // Copies a table whole into an absent one; false (nothing kept) when memory runs out.
  template <class T>
  static bool CopyTable(const TTable<T>* from, TTable<T>*& to);
  // Stores every entry of from into to, over what to holds (to is made when absent); an entry
  // memory does not allow is left out.
  template <class T>
  static void MergeTable(const TTable<T>* from, TTable<T>*& to);
  // target as a set of this class, or null when it is another implementation.
  CPropertySet* AsOwnSet(IPropertySet* target);
  // Takes copies of every typed table of from when this set holds none; false otherwise, or
  // when memory runs out (this set then holds none still).
  bool CopyTablesFrom(const CPropertySet& from);

  TTable<int>* m_pInts = nullptr;
  TTable<Text>* m_pStrings = nullptr;
  TTable<DWORD_PTR>* m_pDWords = nullptr;
  TTable<BYTE>* m_pBytes = nullptr;
  TTable<float>* m_pFloats = nullptr;
  // Shared by the First and Next operations of every kind.
  int m_nPosition = 0;
  // Present from construction on; an empty map takes no memory.
  Entries<DWORD> m_flags;
};

// Owns one property set for the code that made it: whoever holds the set ends it.
// The kinds VisitPresentIds walks.
enum class PresentKind { Text, DWord };

// Calls visit(n), in rising order, for each n of 0..last whose id base + n holds a value of
// the kind. A set of this class is walked through the ids it holds; any other set is asked id
// by id. visit may take the entry out of the set.
template <class Visit>
void VisitPresentIds(IPropertySet* set, PresentKind kind, std::uint32_t base, int last, Visit&& visit) {
  auto* own = CachedDynamicCast<CPropertySet>(set);
  const std::uint32_t end = base + static_cast<std::uint32_t>(last);
  for (int n = 0; n <= last; ++n) {
    std::uint32_t key = base + static_cast<std::uint32_t>(n);
    if (own != nullptr) {
      const bool found = kind == PresentKind::Text ? own->FindStringFrom(key, &key) : own->FindDWordFrom(key, &key);
      if (!found || key > end) return;
      n = static_cast<int>(key - base);
    } else if ((kind == PresentKind::Text ? set->HasString(key) : set->HasDWord(key)) == 0) {
      continue;
    }
    visit(n, key);
  }
}

class CPropertySetHolder {
 public:
  CPropertySetHolder() { CreatePropertySet(); }
  ~CPropertySetHolder() { DestroyPropertySet(); }
  CPropertySetHolder(const CPropertySetHolder&) = delete;
  CPropertySetHolder& operator=(const CPropertySetHolder&) = delete;

  // Makes a fresh empty set, ending the one held before; the held pointer is null when memory
  // runs out.
  void CreatePropertySet();
  // Ends the held set, if any, and clears the pointer.
  void DestroyPropertySet();
  // The held set (owned by the holder), or null.
  CPropertySet* Get() const { return m_pSet; }
  CPropertySet* operator->() const { return m_pSet; }
  explicit operator bool() const { return m_pSet != nullptr; }
  // Hands the set over to the caller, who ends it with Release; the holder is empty afterwards.
  CPropertySet* Detach() { return std::exchange(m_pSet, nullptr); }

 private:
  CPropertySet* m_pSet = nullptr;
};

// Lends one set per nesting level of a re-entrant delivery and takes it back emptied with its
// room kept: a delivery that runs for every message then makes no set and no table. Leases
// end in the reverse order of their making, as scopes do; the sets live as long as the stack.
class PropertySetStack {
 public:
  PropertySetStack() = default;
  ~PropertySetStack();
  PropertySetStack(const PropertySetStack&) = delete;
  PropertySetStack& operator=(const PropertySetStack&) = delete;

  class Lease {
   public:
    explicit Lease(PropertySetStack& stack);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // The lent set, empty when lent; null when memory runs out.
    CPropertySet* Get() const { return m_pSet; }
    CPropertySet* operator->() const { return m_pSet; }
    explicit operator bool() const { return m_pSet != nullptr; }

   private:
    PropertySetStack& m_stack;
    CPropertySet* m_pSet = nullptr;
  };

 private:
  std::vector<CPropertySet*, Orvic::ModuleStdAllocator<CPropertySet*>> m_sets;
  std::size_t m_lent = 0;
};

}  // namespace Orvic
