/*
 * Checks a property set, which maps numeric ids to int, byte, dword, float, string and flag
 * values, with each kind kept apart from the others. Most tests work on one set that the fixture
 * makes anew for each test, and rules shared by the kinds run over a table of small functions, one
 * row per kind. Further tests cover flag merging, copies into other sets or into a recording
 * target, text buffers, and walks in ascending id order that share one position between kinds. The
 * last groups run the module allocator dry, lend sets from a stack and hand a set over through its
 * holder. Shared services must exist before the first set is made, because a set's memory comes
 * from the module allocator.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"
#include "support/RecordingPropertySet.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

// Turns a null pointer into an exception, so callers can bind a reference without a check of their
// own. The fixture needs this because a reference member must be bound during construction, where
// a gtest ASSERT cannot return early. The exception makes the test fail before any null set is
// used.
CPropertySet& Require(CPropertySet* set) {
  if (!set) throw std::runtime_error("the module allocator gave no property set");
  return *set;
}

// A set that ends with the test. Sets live in the module allocator, which draws on the
// process's shared services.
class PropertySetTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so this order matters: services first,
  // then the holder that allocates its set, then the reference into that set. Moving the holder up
  // would allocate before the services are there.
  ISharedServiceHost* m_services = OrvicTest::EnsureSharedServices();
  CPropertySetHolder m_holder;
  // Refers to the set the holder made at construction. A test must not replace or detach that set
  // through m_holder, or this reference would be left behind on the old one.
  CPropertySet& m_set = Require(m_holder.Get());
};

// The typed kinds side by side, so that one rule is checked for every kind at once.
struct KindCase {
  const char* name;
  std::function<int(IPropertySet&, std::uint32_t)> store;        // stores the kind's sample value
  // The last argument is passed on as the getter's remove flag: 0 keeps the entry, non-zero erases
  // it after the read.
  std::function<bool(IPropertySet&, std::uint32_t, int)> reads;  // getter returns the sample value
  std::function<int(IPropertySet&, std::uint32_t)> has;
  std::function<void(IPropertySet&, std::uint32_t)> remove;
  // Gives 1 when the entry was stored in the target, and 0 for a missing id, a null target or a
  // target whose setter answers 0.
  std::function<int(IPropertySet&, IPropertySet*, std::uint32_t)> copy;  // the kind's single copy
};

// The sample values differ from what a missing entry reads as, which is 0 or no text, so a failed
// lookup cannot pass for a hit. Some also catch narrowing: byte 200 would come back as -56 if it
// went through a signed 8-bit type.
std::vector<KindCase> AllKinds() {
  return {
      {"int", [](IPropertySet& s, std::uint32_t id) { return s.SetInt(id, -7); },
       [](IPropertySet& s, std::uint32_t id, int r) { return s.GetInt(id, r) == -7; },
       [](IPropertySet& s, std::uint32_t id) { return s.HasInt(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveInt(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyIntTo(t, id); }},
      {"byte", [](IPropertySet& s, std::uint32_t id) { return s.SetByte(id, 200); },
       [](IPropertySet& s, std::uint32_t id, int r) { return s.GetByte(id, r) == 200; },
       [](IPropertySet& s, std::uint32_t id) { return s.HasByte(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveByte(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyByteTo(t, id); }},
      {"dword", [](IPropertySet& s, std::uint32_t id) { return s.SetDWord(id, 0xFF8040u); },
       [](IPropertySet& s, std::uint32_t id, int r) { return s.GetDWord(id, r) == 0xFF8040u; },
       [](IPropertySet& s, std::uint32_t id) { return s.HasDWord(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveDWord(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyDWordTo(t, id); }},
      {"float", [](IPropertySet& s, std::uint32_t id) { return s.SetFloat(id, 2.5f); },
       [](IPropertySet& s, std::uint32_t id, int r) { return s.GetFloat(id, r) == 2.5f; },
       [](IPropertySet& s, std::uint32_t id) { return s.HasFloat(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveFloat(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyFloatTo(t, id); }},
      {"string", [](IPropertySet& s, std::uint32_t id) { return s.SetString(id, L"abc"); },
       [](IPropertySet& s, std::uint32_t id, int r) {
         // Starts empty because GetString leaves the buffer alone when it finds nothing. The
         // comparison with the sample then fails as it should, instead of reading unset
         // characters.
         wchar_t buf[8] = L"";
         s.GetString(id, buf, 8, r);
         return std::wstring(buf) == L"abc";
       },
       [](IPropertySet& s, std::uint32_t id) { return s.HasString(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveString(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyStringTo(t, id); }},
      {"flags", [](IPropertySet& s, std::uint32_t id) { return s.SetFlags(id, 0x30, 1); },
       [](IPropertySet& s, std::uint32_t id, int r) { return s.GetFlags(id, r) == 0x30u; },
       [](IPropertySet& s, std::uint32_t id) { return s.HasFlags(id); },
       [](IPropertySet& s, std::uint32_t id) { s.RemoveFlags(id); },
       [](IPropertySet& s, IPropertySet* t, std::uint32_t id) { return s.CopyFlagsTo(t, id); }},
  };
}

// Walks each kind through the same life: absent, stored, read without removal, read with removal,
// absent again. Id 40 is used for all of them, so a kind that looked into another kind's table
// would show up here too.
TEST_F(PropertySetTest, GetterWithRemoveAnswersOnceThenZeroForEveryKind) {
  for (const KindCase& kind : AllKinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.has(m_set, 40), 0);
    ASSERT_EQ(kind.store(m_set, 40), 1);
    EXPECT_TRUE(kind.reads(m_set, 40, 0)) << "a plain read keeps the entry";
    EXPECT_EQ(kind.has(m_set, 40), 1);
    EXPECT_TRUE(kind.reads(m_set, 40, 1));
    EXPECT_FALSE(kind.reads(m_set, 40, 1)) << "the second read finds nothing";
    EXPECT_EQ(kind.has(m_set, 40), 0);
  }
}

// Stores all kinds under id 5, then removes them one at a time and checks the whole row after each
// step. After the kind at index 2 is removed, indexes 0 to 2 must answer 0 and indexes 3 to 5 must
// still answer 1.
TEST_F(PropertySetTest, KindsAreIndependentUnderOneId) {
  const auto kinds = AllKinds();
  for (const KindCase& kind : kinds) kind.store(m_set, 5);
  for (std::size_t removed = 0; removed < kinds.size(); ++removed) {
    SCOPED_TRACE(kinds[removed].name);
    kinds[removed].remove(m_set, 5);
    for (std::size_t k = 0; k < kinds.size(); ++k)
      EXPECT_EQ(kinds[k].has(m_set, 5), k > removed ? 1 : 0) << kinds[k].name;
  }
}

TEST_F(PropertySetTest, IntAndStringUnderOneIdBothStay) {
  EXPECT_EQ(m_set.SetInt(5, 1), 1);
  EXPECT_EQ(m_set.SetString(5, L"five"), 1);
  EXPECT_EQ(m_set.GetInt(5, 0), 1);
  EXPECT_STREQ(m_set.GetStringPtr(5), L"five");
  m_set.RemoveInt(5);
  EXPECT_EQ(m_set.HasInt(5), 0);
  EXPECT_STREQ(m_set.GetStringPtr(5), L"five");
}

TEST_F(PropertySetTest, SettersOverwriteAndMissingIdsReadZero) {
  m_set.SetInt(3, 10);
  m_set.SetInt(3, 11);
  EXPECT_EQ(m_set.GetInt(3, 0), 11);
  // A long text is replaced by a one-character text, so the length must follow the new text and
  // not the room the old one took.
  m_set.SetString(3, L"long text first");
  m_set.SetString(3, L"x");
  EXPECT_STREQ(m_set.GetStringPtr(3), L"x");
  EXPECT_EQ(m_set.GetStringLength(3), 1);

  // These reads ask for removal of an id that was never stored. That must do nothing beyond
  // answering zero.
  EXPECT_EQ(m_set.GetInt(99, 1), 0);
  EXPECT_EQ(m_set.GetByte(99, 1), 0);
  EXPECT_EQ(m_set.GetDWord(99, 1), 0u);
  EXPECT_EQ(m_set.GetFloat(99, 1), 0.0f);
  EXPECT_EQ(m_set.GetFlags(99, 1), 0u);
  EXPECT_EQ(m_set.GetStringLength(99), 0);
  // A null pointer is what tells a missing text from an empty one, since the length is 0 in both
  // cases.
  EXPECT_EQ(m_set.GetStringPtr(99), nullptr);
}

TEST_F(PropertySetTest, AmongManyIdsOnlyThoseStoredAndNotRemovedArePresent) {
  // Ids as controls use them: blocks of property, event and sound numbers.
  std::vector<std::uint32_t> ids;
  // Five blocks of 256 ids give 1280 in all. The last two blocks adjoin, so together they form one
  // run of 512 ids.
  for (std::uint32_t base : {0x100000u, 0x200000u, 0x300000u, 0x400000u, 0x400100u})
    for (std::uint32_t n = 0; n < 256; ++n) ids.push_back(base + n);
  for (std::size_t i = 0; i < ids.size(); i += 3) {
    m_set.SetInt(ids[i], static_cast<int>(i) + 1);
    m_set.SetString(ids[i], L"x");
  }
  // Steps of 6 remove every second entry of those stored in steps of 3: indexes 0, 6 and 12 go,
  // while 3, 9 and 15 stay. Of 427 stored entries 213 remain.
  for (std::size_t i = 0; i < ids.size(); i += 6) {
    m_set.RemoveInt(ids[i]);
    m_set.RemoveString(ids[i]);
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const bool present = i % 3 == 0 && i % 6 != 0;
    EXPECT_EQ(m_set.HasInt(ids[i]), present ? 1 : 0) << std::hex << ids[i];
    EXPECT_EQ(m_set.HasString(ids[i]), present ? 1 : 0) << std::hex << ids[i];
    // The value is the index plus one, so it is different for each id and never 0. An entry found
    // under the wrong id, or not found at all, is noticed.
    EXPECT_EQ(m_set.GetInt(ids[i], 0), present ? static_cast<int>(i) + 1 : 0) << std::hex << ids[i];
    // No dword is stored in this test, so ids that hold an int and a string must still have none.
    EXPECT_EQ(m_set.HasDWord(ids[i]), 0);
  }
}

// The argument's type alone picks the table, which is why the calls spell out DWORD_PTR, BYTE and
// the float suffix. A plain literal such as 9 would be an int and go to the int table.
TEST_F(PropertySetTest, OverloadedSetStoresInTheMatchingKind) {
  EXPECT_EQ(m_set.Set(1, -4), 1);
  EXPECT_EQ(m_set.Set(2, L"two"), 1);
  EXPECT_EQ(m_set.Set(3, DWORD_PTR{0xABCDEF}), 1);
  EXPECT_EQ(m_set.Set(4, BYTE{9}), 1);
  EXPECT_EQ(m_set.Set(5, 0.25f), 1);
  // The cast selects the text overload, which refuses null just as SetString does and stores
  // nothing under id 6.
  EXPECT_EQ(m_set.Set(6, static_cast<const wchar_t*>(nullptr)), 0);
  EXPECT_EQ(m_set.GetInt(1, 0), -4);
  EXPECT_STREQ(m_set.GetStringPtr(2), L"two");
  EXPECT_EQ(m_set.GetDWord(3, 0), 0xABCDEFu);
  EXPECT_EQ(m_set.GetByte(4, 0), 9);
  EXPECT_EQ(m_set.GetFloat(5, 0), 0.25f);
  // Has functions answer 0 or 1, so a sum of 0 means that none of the three entries exists. The
  // same trick is used in later tests.
  EXPECT_EQ(m_set.HasInt(2) + m_set.HasString(1) + m_set.HasFloat(4), 0);
}

TEST_F(PropertySetTest, NullTextIsRefusedAndChangesNothing) {
  EXPECT_EQ(m_set.SetString(8, nullptr), 0);
  EXPECT_EQ(m_set.HasString(8), 0);
  m_set.SetString(8, L"kept");
  // The refusal has to come before the old text is touched, otherwise the entry would be lost
  // along with the bad call.
  EXPECT_EQ(m_set.SetString(8, nullptr), 0);
  EXPECT_STREQ(m_set.GetStringPtr(8), L"kept");
}

TEST_F(PropertySetTest, StoredTextIsTheSetsOwnCopy) {
  wchar_t source[] = L"original";
  m_set.SetString(1, source);
  source[0] = L'X';
  EXPECT_STREQ(m_set.GetStringPtr(1), L"original");
}

TEST_F(PropertySetTest, ATextsPointerStaysValidWhileOtherEntriesComeAndGo) {
  // Short texts live inside their entry: a table that moved its entries would move them too.
  m_set.SetString(500, L"ab");
  // The pointer is taken before the other entries arrive and compared afterwards by address. Equal
  // characters alone would not show that the text had stayed in place.
  const wchar_t* held = m_set.GetStringPtr(500);
  for (std::uint32_t id = 1; id < 1000; id += 7) {
    if (id == 500) continue;
    m_set.SetString(id, L"x");
    m_set.SetInt(id, static_cast<int>(id));
  }
  m_set.RemoveString(1);
  EXPECT_EQ(m_set.GetStringPtr(500), held);
  EXPECT_STREQ(held, L"ab");
  // Ids run from 1 in steps of 7, so the last one is 1 + 142 * 7 = 995. Reading it back shows that
  // the table still works after all the growth.
  EXPECT_EQ(m_set.GetInt(995, 0), 995);
}

TEST_F(PropertySetTest, TextsOfEveryLengthKeepTheirCharactersAndPlacesThroughCopiesAndChanges) {
  // The lengths range from empty to 5000 characters, so both short and long texts are covered. The
  // last string has a terminator inside it: it is 9 characters long, but c_str() hands over a text
  // that ends after "nul".
  const std::vector<std::wstring> texts = {L"", L"a", L"abc", L"abcd", std::wstring(200, L'w'),
                                           std::wstring(5000, L'\x263A'), std::wstring(L"nul\0after", 9)};
  std::vector<const wchar_t*> held;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(m_set.SetString(static_cast<std::uint32_t>(100 + i), texts[i].c_str()), 1);
    held.push_back(m_set.GetStringPtr(static_cast<std::uint32_t>(100 + i)));
  }
  // Entries before, between and after the held ones come and go, and one held entry is replaced.
  for (std::uint32_t id = 1; id < 300; id += 3) {
    if (id < 100 || id > 110) m_set.SetString(id, L"filler text that needs a block");
  }
  // Steps of 6 hit every second filler id, so 1, 7 and 13 go while 4, 10 and 16 stay. This leaves
  // gaps between entries, and ids 100 to 110 are spared because the held texts live there.
  for (std::uint32_t id = 1; id < 300; id += 6) {
    if (id < 100 || id > 110) m_set.RemoveString(id);
  }
  ASSERT_EQ(m_set.SetString(102, L"replaced"), 1);

  CPropertySetHolder copy;
  m_set.CopyAllTo(copy.Get(), 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto id = static_cast<std::uint32_t>(100 + i);
    // Only the characters up to the first terminator are the text.
    const std::wstring expected = id == 102 ? std::wstring(L"replaced") : std::wstring(texts[i].c_str());
    SCOPED_TRACE(i);
    // Id 102 was given a longer text, which may need a new place, so only its characters are
    // checked and not its address.
    if (id != 102) {
      EXPECT_EQ(m_set.GetStringPtr(id), held[i]) << "the text did not move";
    }
    EXPECT_EQ(std::wstring(m_set.GetStringPtr(id)), expected);
    EXPECT_EQ(m_set.GetStringLength(id), static_cast<int>(expected.size()));
    EXPECT_EQ(std::wstring(copy->GetStringPtr(id)), expected);
    EXPECT_NE(copy->GetStringPtr(id), m_set.GetStringPtr(id)) << "the copy holds its own characters";
  }
}

// MayHoldPlainValue may err in one direction only. True for an absent id merely costs a search,
// but false for an id that is held would make a caller skip a value that exists.
TEST_F(PropertySetTest, ASetNeverSaysItSurelyLacksAPlainValueItHolds) {
  EXPECT_FALSE(m_set.MayHoldPlainValue(7)) << "an empty set holds nothing";
  m_set.SetFloat(7, 1.0f);
  m_set.SetFlags(7, 1, 1);
  EXPECT_FALSE(m_set.MayHoldPlainValue(7)) << "floats and flags are not plain values a key copy moves";
  const std::vector<std::function<void(std::uint32_t)>> stores = {
      [&](std::uint32_t id) { m_set.SetInt(id, 1); }, [&](std::uint32_t id) { m_set.SetString(id, L"s"); },
      [&](std::uint32_t id) { m_set.SetDWord(id, 1); }, [&](std::uint32_t id) { m_set.SetByte(id, 1); }};
  // The step of 0x101 changes both the low byte and the byte above it, which spreads the 160 ids,
  // 40 for each of the four plain kinds, over a wide range. The probe loop then asks about each id
  // in that range, 41377 in all.
  std::uint32_t id = 0x100000;
  for (const auto& store : stores) {
    for (int n = 0; n < 40; ++n, id += 0x101) store(id);
  }
  int absentSaidAbsent = 0;
  for (std::uint32_t probe = 0x100000; probe < id + 0x101; ++probe) {
    const bool held = m_set.HasInt(probe) + m_set.HasString(probe) + m_set.HasDWord(probe) + m_set.HasByte(probe) != 0;
    if (held) {
      // An ASSERT rather than an EXPECT, because one wrong denial settles the matter and the loop
      // could otherwise print thousands of failures.
      ASSERT_TRUE(m_set.MayHoldPlainValue(probe)) << probe;
    } else if (!m_set.MayHoldPlainValue(probe)) {
      ++absentSaidAbsent;
    }
  }
  // Answering true for everything would also pass the check above, so at least one absent id has
  // to be answered with false.
  EXPECT_GT(absentSaidAbsent, 0) << "some absent ids are answered without a search";
}

TEST_F(PropertySetTest, ClearEmptiesEveryTableAndLookupsCreateNothing) {
  for (const KindCase& kind : AllKinds()) kind.store(m_set, 12);
  m_set.Clear();
  for (const KindCase& kind : AllKinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.has(m_set, 12), 0);
    EXPECT_FALSE(kind.reads(m_set, 12, 0));
  }
  std::uint32_t id = 0;
  int value = 0;
  EXPECT_EQ(m_set.FirstInt(&id, &value), 0);
  // A set cleared twice, or cleared before first use, is still a working set.
  m_set.Clear();
  EXPECT_EQ(m_set.SetInt(12, 3), 1);
  EXPECT_EQ(m_set.GetInt(12, 0), 3);
}

TEST_F(PropertySetTest, EitherClearLeavesASetThatReadsEmptyAndFillsAgain) {
  // Both ways of clearing go through identical steps on a fresh set, so a caller may pick either
  // one and rely on the same visible result.
  struct ClearCase {
    const char* name;
    void (CPropertySet::*clear)();
  };
  for (const ClearCase& clear : {ClearCase{"clear", &CPropertySet::Clear},
                                 ClearCase{"clear keeping room", &CPropertySet::ClearKeepingRoom}}) {
    SCOPED_TRACE(clear.name);
    CPropertySetHolder holder;
    CPropertySet& set = Require(holder.Get());
    for (const KindCase& kind : AllKinds()) kind.store(set, 12);
    set.SetString(40, L"forty");
    std::uint32_t id = 0;
    int value = 0;
    // FirstInt leaves the shared position at 1. After the clear that position points past the end,
    // and the NextInt below must answer 0 instead of reading an entry that is gone.
    ASSERT_EQ(set.FirstInt(&id, &value), 1) << "a walk stands inside the set";
    (set.*clear.clear)();
    for (const KindCase& kind : AllKinds()) {
      SCOPED_TRACE(kind.name);
      EXPECT_EQ(kind.has(set, 12), 0);
      EXPECT_FALSE(kind.reads(set, 12, 0));
    }
    EXPECT_EQ(set.FirstInt(&id, &value), 0);
    EXPECT_EQ(set.NextInt(&id, &value), 0);
    wchar_t text[8] = L"";
    EXPECT_EQ(set.FirstString(&id, text, 8), 0);
    EXPECT_FALSE(set.FindStringFrom(0, &id));
    EXPECT_EQ(set.GetStringPtr(40), nullptr);

    // Filled again, it holds what it is given and nothing from before.
    for (const KindCase& kind : AllKinds()) EXPECT_EQ(kind.store(set, 13), 1) << kind.name;
    for (const KindCase& kind : AllKinds()) {
      SCOPED_TRACE(kind.name);
      EXPECT_TRUE(kind.reads(set, 13, 0));
      EXPECT_EQ(kind.has(set, 12), 0);
    }
    // Only id 13 was stored after the clear, so the walk must give exactly one int. A leftover 12
    // would come first in ascending order and be caught here.
    ASSERT_EQ(set.FirstInt(&id, &value), 1);
    EXPECT_EQ(id, 13u);
    EXPECT_EQ(set.NextInt(&id, &value), 0);

    // A copy into it, and a copy of it into a fresh set, carry exactly its entries.
    (set.*clear.clear)();
    m_set.SetInt(1, 10);
    m_set.SetString(5, L"five");
    m_set.CopyAllTo(&set, 0);
    EXPECT_EQ(set.GetInt(1, 0), 10);
    EXPECT_STREQ(set.GetStringPtr(5), L"five");
    CPropertySetHolder copy;
    set.CopyAllTo(copy.Get(), 0);
    EXPECT_EQ(copy->GetInt(1, 0), 10);
    EXPECT_STREQ(copy->GetStringPtr(5), L"five");
    // Id 13 was stored before the last clear. If the clear had only hidden old entries, the copy
    // could bring them back.
    EXPECT_EQ(copy->HasInt(13) + copy->HasFloat(13) + copy->HasFlags(13), 0);
  }
}

// ---------------------------------------------------------------------------------------
// Flags
// ---------------------------------------------------------------------------------------

TEST_F(PropertySetTest, SetFlagsOrsAndsOrStoresByPresenceAndMode) {
  // Each row seeds the entry when present is true, then applies bits with mode to it. With an
  // entry in place a non-zero mode ors, so 0x0F and 0x30 give 0x3F. Mode 0 ands, so the same pair
  // gives 0x00.
  struct Case {
    const char* name;
    bool present;
    DWORD stored;
    DWORD bits;
    int mode;
    DWORD expected;
  };
  const Case cases[] = {
      {"or into present", true, 0x0F, 0x30, 1, 0x3F},
      {"and with present", true, 0x0F, 0x03, 0, 0x03},
      {"and with disjoint bits clears", true, 0x0F, 0x30, 0, 0x00},
      {"absent, mode 0 still stores", false, 0, 0x10, 0, 0x10},
      {"absent, mode 1 stores", false, 0, 0x10, 1, 0x10},
      {"any non-zero mode ors", true, 0x01, 0x02, -5, 0x03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share id 7, so the entry is dropped between them. Without this the result of one
    // row would count as a present entry in the next, and the rows for an absent id would test
    // nothing.
    m_set.ClearFlags();
    if (c.present) m_set.SetFlags(7, c.stored, 1);
    EXPECT_EQ(m_set.SetFlags(7, c.bits, c.mode), 1);
    EXPECT_EQ(m_set.GetFlags(7, 0), c.expected);
    // Flags with no bits left are still an entry: the row that ands disjoint bits ends with the
    // value 0 and presence 1.
    EXPECT_EQ(m_set.HasFlags(7), 1);
  }
}

TEST_F(PropertySetTest, ClearFlagsLeavesTheTypedTables) {
  m_set.SetFlags(1, 0x1, 1);
  m_set.SetInt(1, 4);
  m_set.ClearFlags();
  EXPECT_EQ(m_set.HasFlags(1), 0);
  EXPECT_EQ(m_set.GetInt(1, 0), 4);
}

TEST_F(PropertySetTest, CopyFlagsToOrsIntoTheTarget) {
  CPropertySetHolder target;
  m_set.SetFlags(9, 0x02, 1);
  target->SetFlags(9, 0x01, 1);
  EXPECT_EQ(m_set.CopyFlagsTo(target.Get(), 9), 1);
  EXPECT_EQ(target->GetFlags(9, 0), 0x03u);
  // Id 10 was never stored, so there is nothing to copy and the answer is 0. The null target on
  // the next line is refused in the same way.
  EXPECT_EQ(m_set.CopyFlagsTo(target.Get(), 10), 0);
  EXPECT_EQ(m_set.CopyFlagsTo(nullptr, 9), 0);
}

// ---------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------

TEST_F(PropertySetTest, CopyAllToOrsFlagsIntoWhatTheTargetHolds) {
  CPropertySetHolder target;
  target->SetFlags(4, 0x01, 1);
  target->SetInt(100, 1);
  m_set.SetFlags(4, 0x02, 1);
  m_set.SetInt(1, 5);
  m_set.CopyAllTo(target.Get(), 0);
  EXPECT_EQ(target->GetFlags(4, 0), 0x03u);
  EXPECT_EQ(target->GetInt(1, 0), 5);
  EXPECT_EQ(target->GetInt(100, 0), 1) << "without clear first the target keeps its entries";

  // With clear first, the 0x03 merged above is dropped before the source's 0x02 arrives, so the
  // result is 0x02 alone. The target's own int 100 goes as well.
  m_set.CopyAllTo(target.Get(), 1);
  EXPECT_EQ(target->GetFlags(4, 0), 0x02u);
  EXPECT_EQ(target->HasInt(100), 0);
}

TEST_F(PropertySetTest, CopyAllToCallsTheTargetsSettersKindByKindInAscendingIds) {
  // Stored out of order, with one id above 2^31 that must sort last.
  m_set.SetFlags(0x80000001u, 0x4, 1);
  m_set.SetFlags(2, 0x1, 0);
  m_set.SetString(7, L"seven");
  m_set.SetString(3, L"three");
  m_set.SetDWord(0x80000000u, 0xAB);
  m_set.SetDWord(6, 0x10);
  m_set.SetFloat(9, 1.5f);
  m_set.SetByte(4, 7);
  m_set.SetByte(1, 8);
  m_set.SetInt(0xFFFFFFFFu, -1);
  m_set.SetInt(2, 22);

  // This target is not a CPropertySet but another implementation of the interface that writes down
  // its calls. It shows the order in which the copy uses the setters, which a finished set would
  // not reveal.
  OrvicTest::RecordingPropertySet target;
  m_set.CopyAllTo(&target, 1);
  // Kinds come in the order int, byte, float, dword, string, flags, with ids ascending as unsigned
  // numbers. Compared as signed, 4294967295 would be -1 and come before 2. Flags are passed with
  // mode 1 whatever mode stored them, so that they merge into what the target holds.
  const std::vector<std::wstring> expected = {
      L"Clear",
      L"SetInt 2 22",
      L"SetInt 4294967295 -1",
      L"SetByte 1 8",
      L"SetByte 4 7",
      L"SetFloat 9 1.500000",
      L"SetDWord 6 0x10",
      L"SetDWord 2147483648 0xab",
      L"SetString 3 three",
      L"SetString 7 seven",
      L"SetFlags 2 0x1 1",
      L"SetFlags 2147483649 0x4 1",
  };
  EXPECT_EQ(target.calls, expected);
}

TEST_F(PropertySetTest, ACopyIntoAnEmptyOrAFilledSetHoldsEveryValueAndStaysApart) {
  m_set.SetInt(1, 10);
  m_set.SetByte(2, 20);
  m_set.SetFloat(3, 3.5f);
  m_set.SetDWord(4, 40);
  m_set.SetString(5, L"five");
  m_set.SetFlags(6, 0x6, 1);
  // An empty target and one that already has an entry must end up with the same copied values. The
  // filled one also keeps its int 9.
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled ? "filled" : "empty");
    CPropertySetHolder holder;
    CPropertySet& copy = Require(holder.Get());
    if (filled) copy.SetInt(9, 90);
    m_set.CopyAllTo(&copy, 0);
    EXPECT_EQ(copy.GetInt(1, 0), 10);
    EXPECT_EQ(copy.GetByte(2, 0), 20);
    EXPECT_EQ(copy.GetFloat(3, 0), 3.5f);
    EXPECT_EQ(copy.GetDWord(4, 0), 40u);
    EXPECT_STREQ(copy.GetStringPtr(5), L"five");
    EXPECT_EQ(copy.GetFlags(6, 0), 0x6u);
    EXPECT_EQ(copy.HasInt(2), 0);
    EXPECT_EQ(copy.GetInt(9, 0), filled ? 90 : 0);
    // Changing the copy afterwards shows that the two sets share no storage: neither the new text
    // nor the removed int may reach the source.
    copy.SetString(5, L"changed");
    copy.RemoveInt(1);
    EXPECT_STREQ(m_set.GetStringPtr(5), L"five") << "the source keeps its own";
    EXPECT_EQ(m_set.GetInt(1, 0), 10);
  }
}

TEST_F(PropertySetTest, CopyAllToNullOrItselfChangesNothing) {
  m_set.SetInt(1, 2);
  m_set.SetString(1, L"t");
  m_set.CopyAllTo(nullptr, 1);
  // Copying a set to itself with clear first would empty the source before it was read, so this
  // case must be caught before anything is cleared.
  m_set.CopyAllTo(&m_set, 1);
  m_set.CopyAllTo(&m_set, 0);
  EXPECT_EQ(m_set.GetInt(1, 0), 2);
  EXPECT_STREQ(m_set.GetStringPtr(1), L"t");
}

TEST_F(PropertySetTest, SingleCopiesMoveOneEntryOfOneKind) {
  for (const KindCase& kind : AllKinds()) {
    SCOPED_TRACE(kind.name);
    CPropertySetHolder target;
    kind.store(m_set, 31);
    EXPECT_EQ(kind.copy(m_set, target.Get(), 31), 1);
    EXPECT_TRUE(kind.reads(*target.Get(), 31, 0));
    EXPECT_EQ(kind.copy(m_set, target.Get(), 32), 0) << "missing id";
    EXPECT_EQ(kind.copy(m_set, nullptr, 31), 0) << "null target";

    OrvicTest::RecordingPropertySet refusing;
    // The target now answers 0 from its setters, and the single copy must pass that on instead of
    // claiming success. The call count of 1 shows that the setter was tried once and that nothing
    // else was called.
    refusing.setterResult = 0;
    EXPECT_EQ(kind.copy(m_set, &refusing, 31), 0) << "a target that cannot store reports failure";
    EXPECT_EQ(refusing.calls.size(), 1u);
  }
}

TEST_F(PropertySetTest, PointersStoredAsDWordsTravelWhole) {
  int anchor = 0;
  const auto pointer = reinterpret_cast<DWORD_PTR>(&anchor);
  // All bits set, less 0x1234, which is 0xFFFFFFFFFFFFEDCB where DWORD_PTR has 64 bits. Storing or
  // copying through a 32-bit type would lose the upper half.
  const DWORD_PTR wide = static_cast<DWORD_PTR>(~DWORD_PTR{0}) - 0x1234;
  m_set.SetDWord(0x300000, pointer);
  m_set.SetDWord(0x300001, wide);
  CPropertySetHolder target;
  m_set.CopyAllTo(target.Get(), 0);
  EXPECT_EQ(reinterpret_cast<int*>(target->GetDWord(0x300000, 0)), &anchor);
  EXPECT_EQ(target->GetDWord(0x300001, 0), wide);
  CPropertySetHolder single;
  m_set.CopyDWordTo(single.Get(), 0x300000);
  EXPECT_EQ(single->GetDWord(0x300000, 0), pointer);
  std::uint32_t id = 0;
  DWORD_PTR value = 0;
  ASSERT_EQ(m_set.FirstDWord(&id, &value), 1);
  EXPECT_EQ(value, pointer);
}

// ---------------------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------------------

TEST_F(PropertySetTest, GetStringCopiesOnlyWhenTheTextFitsWithItsTerminator) {
  m_set.SetString(2, L"hello");  // 5 characters
  struct Case {
    int capacity;
    int remove;
    bool copied;
  };
  // "hello" needs 6 places with its terminator, so capacity 5 is the largest that fails. The order
  // counts: refused reads ask for removal yet must leave the entry for the next row, and the row
  // that really removes it has to stay last.
  const Case cases[] = {{0, 1, false}, {-1, 1, false}, {4, 1, false}, {5, 1, false}, {6, 0, true}, {6, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    wchar_t buffer[8];
    // The marker makes an untouched buffer visible. The buffer is larger than any capacity in the
    // table, so the call is told of no more room than there is.
    std::wmemset(buffer, L'#', 8);
    m_set.GetString(2, buffer, c.capacity, c.remove);
    if (c.copied) {
      EXPECT_STREQ(buffer, L"hello");
    } else {
      EXPECT_EQ(buffer[0], L'#') << "nothing copied";
      EXPECT_EQ(m_set.HasString(2), 1) << "nothing erased";
    }
  }
  EXPECT_EQ(m_set.HasString(2), 0) << "the last case read with remove";
}

TEST_F(PropertySetTest, GetStringWithoutBufferCopiesAndErasesNothing) {
  m_set.SetString(2, L"x");
  m_set.GetString(2, nullptr, 100, 1);
  EXPECT_EQ(m_set.HasString(2), 1);
}

TEST_F(PropertySetTest, EmptyTextIsAPresentEntry) {
  m_set.SetString(6, L"");
  EXPECT_EQ(m_set.HasString(6), 1);
  EXPECT_EQ(m_set.GetStringLength(6), 0);
  // One place is just enough for the terminator of an empty text. The marker shows that the
  // terminator was really written.
  wchar_t buffer[1] = {L'#'};
  m_set.GetString(6, buffer, 1, 0);
  EXPECT_EQ(buffer[0], L'\0');
}

// ---------------------------------------------------------------------------------------
// Iteration
// ---------------------------------------------------------------------------------------

TEST_F(PropertySetTest, FirstNextVisitEveryEntryOnceInAscendingUnsignedOrder) {
  // Stored out of order, with 0x90000000 above the signed range. As a signed number it would be
  // negative and come first instead of last.
  const std::uint32_t ids[] = {0x90000000u, 5, 1, 0x7FFFFFFFu};
  for (std::uint32_t id : ids) {
    m_set.SetInt(id, static_cast<int>(id % 1000));
    m_set.SetByte(id, static_cast<BYTE>(id));
    m_set.SetFloat(id, static_cast<float>(id % 7));
    m_set.SetDWord(id, id + 1);
  }
  const std::vector<std::uint32_t> expected = {1, 5, 0x7FFFFFFFu, 0x90000000u};

  std::vector<std::uint32_t> seen;
  std::uint32_t id = 0;
  int i = 0;
  // First and Next answer 1 while they deliver an entry and 0 at the end, so one loop covers the
  // whole walk. The later loops need no reset, because each First call starts the shared position
  // over.
  for (int more = m_set.FirstInt(&id, &i); more; more = m_set.NextInt(&id, &i)) {
    EXPECT_EQ(i, static_cast<int>(id % 1000));
    seen.push_back(id);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(m_set.NextInt(&id, &i), 0) << "stays at the end";

  seen.clear();
  BYTE b = 0;
  for (int more = m_set.FirstByte(&id, &b); more; more = m_set.NextByte(&id, &b)) {
    EXPECT_EQ(b, static_cast<BYTE>(id));
    seen.push_back(id);
  }
  EXPECT_EQ(seen, expected);

  seen.clear();
  float f = 0;
  for (int more = m_set.FirstFloat(&id, &f); more; more = m_set.NextFloat(&id, &f)) {
    EXPECT_EQ(f, static_cast<float>(id % 7));
    seen.push_back(id);
  }
  EXPECT_EQ(seen, expected);

  seen.clear();
  DWORD_PTR d = 0;
  for (int more = m_set.FirstDWord(&id, &d); more; more = m_set.NextDWord(&id, &d)) {
    EXPECT_EQ(d, DWORD_PTR{id} + 1);
    seen.push_back(id);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(PropertySetTest, StringIterationCopiesTextsInOrder) {
  m_set.SetString(20, L"twenty");
  m_set.SetString(10, L"ten");
  std::uint32_t id = 0;
  wchar_t buffer[16];
  ASSERT_EQ(m_set.FirstString(&id, buffer, 16), 1);
  EXPECT_EQ(id, 10u);
  EXPECT_STREQ(buffer, L"ten");
  ASSERT_EQ(m_set.NextString(&id, buffer, 16), 1);
  EXPECT_EQ(id, 20u);
  EXPECT_STREQ(buffer, L"twenty");
  EXPECT_EQ(m_set.NextString(&id, buffer, 16), 0);
}

TEST_F(PropertySetTest, FirstStringThatDoesNotFitWritesTheIdAndKeepsThePosition) {
  m_set.SetString(10, L"ten");
  m_set.SetString(20, L"x");
  m_set.SetInt(1, 1);
  m_set.SetInt(2, 2);
  int value = 0;
  std::uint32_t id = 0;
  m_set.FirstInt(&id, &value);
  m_set.NextInt(&id, &value);  // the shared position is now 2

  // "ten" needs 4 places with its terminator, so this buffer is one too small. The int walk above
  // moved the shared position to 2, which lets the test see that FirstString puts it back to 0
  // even though it then fails.
  wchar_t buffer[3] = {L'#', L'#', L'#'};
  id = 0;
  EXPECT_EQ(m_set.FirstString(&id, buffer, 3), 0);
  EXPECT_EQ(id, 10u) << "the id is written";
  EXPECT_EQ(buffer[0], L'#') << "the buffer is untouched";
  // Position 0 still names the first text, so a larger buffer now reads it.
  wchar_t large[8];
  ASSERT_EQ(m_set.NextString(&id, large, 8), 1);
  EXPECT_EQ(id, 10u);
  EXPECT_STREQ(large, L"ten");
}

TEST_F(PropertySetTest, FirstStringInsideAnIntLoopRestartsTheSharedPosition) {
  for (std::uint32_t id = 1; id <= 3; ++id) m_set.SetInt(id, static_cast<int>(id) * 10);
  m_set.SetString(50, L"s");
  std::uint32_t id = 0;
  int value = 0;
  std::vector<std::uint32_t> seen;
  wchar_t buffer[4];
  std::uint32_t stringId = 0;
  bool restarted = false;
  // The size limit ends the test if the walk keeps starting over. Ints 1 and 2 bring the position
  // to 2, FirstString sets it to 0 and leaves it at 1, and NextInt then reads index 1 again, which
  // is id 2. That gives 1, 2, 2, 3.
  for (int more = m_set.FirstInt(&id, &value); more && seen.size() < 10; more = m_set.NextInt(&id, &value)) {
    seen.push_back(id);
    // The restart happens once only. Id 2 comes up again because of it, and restarting each time
    // would never let the walk reach 3.
    if (id == 2 && !restarted) {
      restarted = true;
      EXPECT_EQ(m_set.FirstString(&stringId, buffer, 4), 1);  // position 2 -> 0 -> 1
    }
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 2, 3}));
}

TEST_F(PropertySetTest, IterationRefusesMissingTablesAndNullOutputs) {
  // The value 77 is stored nowhere, so finding it unchanged later proves that refused calls wrote
  // no id.
  std::uint32_t id = 77;
  int value = 0;
  wchar_t buffer[4];
  EXPECT_EQ(m_set.FirstInt(&id, &value), 0);
  EXPECT_EQ(m_set.NextInt(&id, &value), 0);
  EXPECT_EQ(m_set.FirstString(&id, buffer, 4), 0);
  EXPECT_EQ(id, 77u);

  m_set.SetInt(1, 1);
  m_set.SetString(1, L"a");
  EXPECT_EQ(m_set.FirstInt(nullptr, &value), 0);
  EXPECT_EQ(m_set.FirstInt(&id, nullptr), 0);
  EXPECT_EQ(m_set.FirstString(&id, nullptr, 4), 0);
  EXPECT_EQ(m_set.FirstString(nullptr, buffer, 4), 0);
  EXPECT_EQ(id, 77u);
  ASSERT_EQ(m_set.FirstInt(&id, &value), 1);
  EXPECT_EQ(id, 1u);
}

TEST_F(PropertySetTest, NextAfterEntriesWereRemovedStopsAtTheNewEnd) {
  for (std::uint32_t id = 1; id <= 4; ++id) m_set.SetInt(id, 0);
  std::uint32_t id = 0;
  int value = 0;
  m_set.FirstInt(&id, &value);
  m_set.NextInt(&id, &value);
  m_set.NextInt(&id, &value);  // position 3
  // The position is an index and not an id. Two removals leave ids 3 and 4 at indexes 0 and 1, so
  // position 3 is past the end and Next stops, although id 4 was never visited. Removing entries
  // during a walk can therefore skip others.
  m_set.RemoveInt(1);
  m_set.RemoveInt(2);
  EXPECT_EQ(m_set.NextInt(&id, &value), 0);
}

// ---------------------------------------------------------------------------------------
// Out of memory
// ---------------------------------------------------------------------------------------

// Runs the module allocator dry: the process allocator refuses, and every small block the pool
// still has is taken. Everything comes back when the fixture ends.
class PropertySetOutOfMemoryTest : public PropertySetTest {
 protected:
  // The order is needed: entries the tests rely on are stored while memory is still available,
  // then the process allocator starts refusing, and only then is the pool emptied.
  void SetUp() override {
    if (Orvic::kSmallBlocksFromSanitizerHeap) {
      GTEST_SKIP() << "small blocks come from the address sanitizer's heap in this build, which a refusing "
                      "process allocator does not run dry";
    }
    // Refusal is switched on in the default services, so it only has an effect if the module is
    // really served by them.
    ASSERT_EQ(m_services, &OrvicTest::DefaultSharedServices()) << "the default host serves the module";
    m_set.SetInt(10, 1);
    m_set.SetString(10, L"kept");
    m_set.SetFlags(10, 0x1, 1);
    // The int and flag arrays are filled to the room their first entry made, so a new entry
    // needs memory; the ids lie above the ones the test asks for.
    for (std::uint32_t id = 100; id < 107; ++id) {
      m_set.SetInt(id, 0);
      m_set.SetFlags(id, 0x1, 1);
    }
    // Must come before the loop below, which takes blocks until ModuleNew gives null. With a
    // willing allocator the pool could keep refilling and the loop would go on taking memory.
    OrvicTest::DefaultSharedServices().DefaultAllocator().SetRefusing(true);
    // Each size class keeps its own free list, so every class is emptied.
    for (std::size_t size = 1; size < 1024; size += 16)
      while (void* block = Orvic::ModuleNew(size)) m_hoard.push_back(block);
  }
  // Gtest also calls this when SetUp skipped or failed; the hoard may then be empty and switching
  // refusal off changes nothing. It runs before the fixture's members are destroyed, so the holder
  // gives up its set with the allocator back to normal.
  void TearDown() override {
    for (void* block : m_hoard) Orvic::ModuleDelete(block);
    OrvicTest::DefaultSharedServices().DefaultAllocator().SetRefusing(false);
  }
  std::vector<void*> m_hoard;
};

TEST(PropertySetStackTest, EachNestedLeaseHasASetOfItsOwnThatComesBackEmpty) {
  ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
  PropertySetStack stack;
  // Kept only to compare addresses between the rounds; it is never read through.
  const IPropertySet* outerSet = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const PropertySetStack::Lease outer(stack);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->HasInt(1) + outer->HasString(2) + outer->HasFlags(3), 0) << "lent empty";
    if (round == 1) {
      EXPECT_EQ(outer.Get(), outerSet) << "the same set, lent again";
    }
    outerSet = outer.Get();
    outer->SetInt(1, 1);
    outer->SetString(2, L"outer");
    outer->SetFlags(3, 0x1, 1);
    {
      // The inner lease ends with this block, before the outer one, as a stack requires. Both hold
      // ids 1 and 2 with different values, so a shared set would show at once.
      const PropertySetStack::Lease inner(stack);
      ASSERT_TRUE(inner);
      EXPECT_NE(inner.Get(), outer.Get());
      EXPECT_EQ(inner->HasInt(1) + inner->HasString(2), 0);
      inner->SetInt(1, 2);
      inner->SetString(2, L"inner");
    }
    EXPECT_EQ(outer->GetInt(1, 0), 1) << "the inner lease leaves the outer set alone";
    EXPECT_STREQ(outer->GetStringPtr(2), L"outer");
  }
}

TEST_F(PropertySetOutOfMemoryTest, SettersAnswerZeroAndLeaveTheSetAsItWas) {
  EXPECT_EQ(m_set.SetFloat(1, 1.0f), 0) << "the float table cannot be made";
  EXPECT_EQ(m_set.SetByte(1, 1), 0);
  EXPECT_EQ(m_set.SetDWord(1, 1), 0);
  EXPECT_EQ(m_set.SetInt(11, 2), 0) << "the int table exists, its new entry cannot";
  EXPECT_EQ(m_set.SetString(11, L"new"), 0);
  EXPECT_EQ(m_set.SetFlags(11, 0x2, 1), 0);
  EXPECT_EQ(m_set.HasFloat(1) + m_set.HasByte(1) + m_set.HasDWord(1), 0);
  EXPECT_EQ(m_set.HasInt(11) + m_set.HasString(11) + m_set.HasFlags(11), 0);

  // Entries already there still change in place.
  EXPECT_EQ(m_set.SetInt(10, 5), 1);
  // Id 10 was stored with 0x1 before memory ran out, and or-ing 0x4 into it gives 0x5 without
  // needing room for a new entry.
  EXPECT_EQ(m_set.SetFlags(10, 0x4, 1), 1);
  EXPECT_EQ(m_set.GetInt(10, 0), 5);
  EXPECT_EQ(m_set.GetFlags(10, 0), 0x5u);
  // The longer text needs memory that is not there. The old text must survive, so it may not be
  // given up before the new one has its place.
  EXPECT_EQ(m_set.SetString(10, L"a longer replacement text"), 0);
  EXPECT_STREQ(m_set.GetStringPtr(10), L"kept");

  CPropertySetHolder none;
  EXPECT_FALSE(none) << "no memory, no set";
}

// A lease can come back without a set, so its user has to test it before going through it.
TEST_F(PropertySetOutOfMemoryTest, ALeaseFromAStackWithNoSetYetIsEmptyHanded) {
  PropertySetStack stack;
  const PropertySetStack::Lease lease(stack);
  EXPECT_FALSE(lease) << "no memory, no set";
  EXPECT_EQ(lease.Get(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Component face and holder
// ---------------------------------------------------------------------------------------

TEST_F(PropertySetTest, ComponentOperationsAreFixed) {
  EXPECT_EQ(m_set.GetComponentId(), 282u);
  EXPECT_EQ(m_set.GetVersion(), 1);
  // The tag is accepted but not kept: GetTag answers 0 afterwards.
  m_set.SetTag(5);
  EXPECT_EQ(m_set.GetTag(), 0);
  m_set.Reserved6();
  m_set.Reserved7();
  m_set.Reserved8();
}

TEST(PropertySetHolderTest, HolderMakesReplacesAndHandsOverSets) {
  // These tests do not use the fixture, so the services have to be set up here, before the
  // holder's constructor asks the allocator for a set.
  ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
  CPropertySetHolder holder;
  ASSERT_TRUE(holder);
  holder->SetInt(1, 1);
  holder.CreatePropertySet();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->HasInt(1), 0) << "a fresh set replaces the old one";

  holder->SetString(1, L"handed over");
  // Detach passes ownership to the caller. The holder is empty from here on and will not free the
  // set, which is why the test releases it itself below.
  IPropertySet* handed = holder.Detach();
  EXPECT_FALSE(holder);
  EXPECT_STREQ(handed->GetStringPtr(1), L"handed over");
  handed->Release(0);

  holder.DestroyPropertySet();  // nothing held: nothing happens
  EXPECT_EQ(holder.Get(), nullptr);
}

}  // namespace
