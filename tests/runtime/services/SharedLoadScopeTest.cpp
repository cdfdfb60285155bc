// A batch's keepers: each keeper filed when the outermost batch closes is told once, keepers
// stay filed from batch to batch until taken out, and a keeper that files or takes out keepers
// while it lets go changes who else is told at that close.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/services/SharedLoadScope.h"

namespace {

using Orvic::AddSharedLoadKeeper;
using Orvic::RemoveSharedLoadKeeper;
using Orvic::SharedLoadScope;

struct CountingKeeper final : Orvic::ISharedLoadKeeper {
  int told = 0;
  std::function<void()> onEnd;
  void OnSharedLoadsEnd() override {
    ++told;
    if (onEnd) onEnd();
  }
};

TEST(SharedLoadScope, FiledKeepersAreToldOnceAtEachOutermostCloseUntilTakenOut) {
  CountingKeeper first;
  CountingKeeper second;
  AddSharedLoadKeeper(&first);
  AddSharedLoadKeeper(&first);  // filed twice: told once
  AddSharedLoadKeeper(&second);
  {
    const SharedLoadScope outer;
    { const SharedLoadScope inner; }
    EXPECT_EQ(first.told, 0) << "an inner batch's close tells nobody";
  }
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 1);
  { const SharedLoadScope again; }
  EXPECT_EQ(first.told, 2) << "a keeper stays filed until taken out";
  EXPECT_EQ(second.told, 2);
  RemoveSharedLoadKeeper(&second);
  { const SharedLoadScope last; }
  EXPECT_EQ(first.told, 3);
  EXPECT_EQ(second.told, 2) << "taken out, no longer told";
  RemoveSharedLoadKeeper(&first);
  RemoveSharedLoadKeeper(&first);  // taking out one not filed changes nothing
  { const SharedLoadScope none; }
  EXPECT_EQ(first.told, 3);
}

TEST(SharedLoadScope, AKeeperLettingGoDecidesWhoElseIsToldAtThatClose) {
  struct Case {
    const char* what;
    bool removeLater;     // the first keeper takes out the one filed after it
    bool removeItself;    // the first keeper takes itself out, as a batch's state does
    bool fileNew;         // the first keeper files one more
    int laterTold;        // how often the one filed after it is told at this close
    int newToldNextClose; // how often the new one is told at the next close
  };
  const Case cases[] = {
      {"takes out the next", true, false, false, 0, 0},
      {"takes itself out", false, true, false, 1, 0},
      {"files a new one", false, false, true, 1, 1},
      {"all at once", true, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingKeeper first;
    CountingKeeper later;
    CountingKeeper added;
    first.onEnd = [&] {
      if (c.removeLater) RemoveSharedLoadKeeper(&later);
      if (c.removeItself) RemoveSharedLoadKeeper(&first);
      if (c.fileNew) AddSharedLoadKeeper(&added);
    };
    AddSharedLoadKeeper(&first);
    AddSharedLoadKeeper(&later);
    { const SharedLoadScope batch; }
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(later.told, c.laterTold);
    EXPECT_EQ(added.told, 0) << "filed while the batch closed: not told at that close";
    first.onEnd = nullptr;
    { const SharedLoadScope next; }
    EXPECT_EQ(first.told, c.removeItself ? 1 : 2);
    EXPECT_EQ(added.told, c.newToldNextClose);
    RemoveSharedLoadKeeper(&first);
    RemoveSharedLoadKeeper(&later);
    RemoveSharedLoadKeeper(&added);
  }
}

}  // namespace
