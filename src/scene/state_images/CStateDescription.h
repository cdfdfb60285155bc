// One state's image description as a control's properties give it, shared by every state image
// whose properties describe that state alike. A page of buttons of one style describes the same
// hover, pressed and disabled pictures a thousand times; each button keeps only a reference
// until the state is first shown, and then makes its own image from a copy of the shared bag.
// A description never changes once made: a state image whose properties change describes the
// state again and takes the description of the new key.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvic/IPropertySet.h"

namespace Orvic {

class CStateDescription {
 public:
  CStateDescription(const CStateDescription&) = delete;
  CStateDescription& operator=(const CStateDescription&) = delete;

  // The live description with this key, with a reference added for the caller; null when none
  // lives. slot (a state, below kRecentSlots) names the recent find or add compared first: the
  // controls of a page ask for their states in turn, and mostly for the same descriptions.
  static CStateDescription* Find(std::wstring_view key, std::size_t slot);
  // Files the description of bag (which it takes over and ends with its last reference) under
  // key and returns it with one reference for the caller; when another caller filed the key
  // first, bag is ended and that description is returned. Null when memory runs out (bag is
  // ended then too). The description becomes the slot's recent one.
  static CStateDescription* Add(std::wstring_view key, std::size_t slot, int kind, bool partsGiven, IPropertySet* bag);
  // The slots of recent descriptions.
  static constexpr std::size_t kRecentSlots = 4;
  // Drops one reference; the last one takes the description out of the table and ends its bag.
  void Release();

  int GetKind() const { return m_nKind; }
  // Whether a colour or a picture was given: an image that comes to nothing is then dropped.
  bool PartsGiven() const { return m_bPartsGiven; }
  // The description to copy from; never handed to an image itself, which may write to it.
  IPropertySet* GetBag() const { return m_pBag; }

  // Inspection for tests: the descriptions alive now.
  static std::size_t LiveCount();

 private:
  CStateDescription(int kind, bool partsGiven, IPropertySet* bag) : m_nKind(kind), m_bPartsGiven(partsGiven), m_pBag(bag) {}
  ~CStateDescription();

  int m_nKind = 0;
  bool m_bPartsGiven = false;
  IPropertySet* m_pBag = nullptr;
  // Raised under the table's lock; lowered without it while other references remain, so that
  // only the last one's going, under the lock, can meet a finder taking it again.
  std::atomic<std::size_t> m_nRefs{1};
  // The table node's own key.
  std::wstring_view m_key;
};

// Drops a reference held by a smart pointer.
struct ReleaseStateDescription {
  void operator()(CStateDescription* description) const { description->Release(); }
};

}  // namespace Orvic
