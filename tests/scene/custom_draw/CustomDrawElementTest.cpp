// The custom-draw element: its listener registry, the listener pass over a copy of the map in
// key order, drawing through the listeners only, and its own 40-byte paint record with or
// without an owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/ICustomDrawElement.h"
#include "runtime/StandInServiceFixture.h"
#include "scene/custom_draw/CCustomDrawElement.h"
#include "scene/painting/PaintRecordList.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingCanvas;

// Notes each call as "<name>:draw" or "<name>:paint" with what it was handed; onCall runs
// inside the call.
struct NotingSink final : ICustomDrawSink {
  // The log is borrowed and shared by several sinks, so its order is the order of calls across all
  // of them. It must outlive each sink.
  NotingSink(std::string sinkName, std::vector<std::string>* sinkLog) : name(std::move(sinkName)), log(sinkLog) {}
  int IsAlive() override { return 1; }
  void OnCustomDraw(CustomDrawRecord record) override {
    // The record and the log entry are stored before onCall runs, so a callback that changes the
    // registry cannot lose the call that triggered it.
    records.push_back(record);
    log->push_back(name + ":draw");
    // Calling an empty std::function throws, hence the test first.
    if (onCall) onCall();
  }
  void OnCustomPaint(CustomDrawRecord record) override {
    records.push_back(record);
    log->push_back(name + ":paint");
    if (onCall) onCall();
  }
  // Not const, because RegisterOrdered may swap the names of two sinks.
  std::string name;
  std::vector<std::string>* log;
  std::vector<CustomDrawRecord> records;
  std::function<void()> onCall;
};

// A scene whose layer cookies are 100 + the layer index; notes every index asked for.
struct CookieScene final : OrvicTest::NullScene {
  int GetLayerCookie(int layerIndex) override {
    asked.push_back(layerIndex);
    return 100 + layerIndex;
  }
  std::vector<int> asked;
};

class CustomDrawElementTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_face = Make<ICustomDrawElement>(kCustomDrawElementId);
    // Both pointers refer to one object: the face for its interface operations and the class for
    // the rest. Only one of them is released.
    m_element = dynamic_cast<CCustomDrawElement*>(m_face);
    ASSERT_NE(m_element, nullptr);
  }
  void TearDown() override {
    // A fatal failure in SetUp skips the test body but not TearDown, so the element may still be
    // null here.
    if (m_element != nullptr) m_element->Release(0);
    StandInServiceTest::TearDown();
  }
  // Two sinks registered so that "a" comes first in key (address) order.
  void RegisterOrdered(NotingSink* first, NotingSink* second) {
    // Local objects have no fixed address order, so the names are swapped, not the sinks.
    // Whichever sink has the lower ICallbackBase address ends up as "a", and the expected log
    // stays the same on every run.
    if (static_cast<ICallbackBase*>(second) < static_cast<ICallbackBase*>(first)) std::swap(first->name, second->name);
    m_element->AddListener(first, 1);
    m_element->AddListener(second, 2);
  }

  ICustomDrawElement* m_face = nullptr;
  CCustomDrawElement* m_element = nullptr;
  RecordingCanvas m_canvas{1};
  std::vector<std::string> m_log;
};

TEST_F(CustomDrawElementTest, TheIdMakesTheCustomDrawElementWithItsFaces) {
  ASSERT_NE(m_face, nullptr);
  EXPECT_EQ(m_face->GetComponentId(), kCustomDrawElementId);
  EXPECT_EQ(m_face->GetVersion(), 1);
  // The casts matter: each base has its own address inside the object, so the faces are compared
  // as the same base type.
  EXPECT_EQ(m_face->GetElement(), static_cast<IVisualElement*>(m_element));
  EXPECT_EQ(m_face->GetListenerRegistry(), static_cast<IListenerRegistry*>(m_element));
  EXPECT_NE(m_element->GetRecordDrawer(), nullptr);
}

TEST_F(CustomDrawElementTest, TheRegistryKeepsOneEntryPerListenerWithTheLastValue) {
  NotingSink sink("a", &m_log);
  NotingSink never("b", &m_log);
  m_element->AddListener(&sink, 5);
  // Adding a known listener replaces its value, 5 by 9, and the count stays at 1. The null
  // listener on the next line adds nothing.
  m_element->AddListener(&sink, 9);
  m_element->AddListener(nullptr, 3);
  EXPECT_EQ(m_element->GetListenerCount(), 1);
  EXPECT_EQ(m_element->GetListenerValue(&sink), 9u);
  EXPECT_EQ(m_element->RemoveListener(&never), 0);
  EXPECT_EQ(m_element->RemoveListener(nullptr), 0);
  EXPECT_EQ(m_element->RemoveListener(&sink), 1);
  EXPECT_EQ(m_element->RemoveListener(&sink), 0);
}

TEST_F(CustomDrawElementTest, DrawHandsEveryListenerTheCanvasPositionAlphaAndClipAndDrawsNothing) {
  NotingSink a("a", &m_log);
  NotingSink b("b", &m_log);
  RegisterOrdered(&a, &b);
  // The alpha reaches the listeners in the record's flag member, checked below as 77.
  m_element->SetAlpha(77);
  const RECT clip{1, 2, 30, 40};
  EXPECT_EQ(m_element->Draw(&m_canvas, 5, 6, &clip), 1);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:draw", "b:draw"}));
  ASSERT_EQ(a.records.size(), 1u);
  const CustomDrawRecord& r = a.records[0];
  EXPECT_EQ(r.canvas, &m_canvas);
  EXPECT_EQ(r.x, 5);
  EXPECT_EQ(r.y, 6);
  EXPECT_EQ(r.flag, 77);
  EXPECT_EQ(r.rect.left, 1);
  EXPECT_EQ(r.rect.bottom, 40);
  EXPECT_TRUE(m_canvas.Calls().empty());
}

TEST_F(CustomDrawElementTest, NullCanvasOrClipAnswersZeroAndCallsNoListener) {
  NotingSink a("a", &m_log);
  m_element->AddListener(&a, 0);
  const RECT clip{0, 0, 4, 4};
  EXPECT_EQ(m_element->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(m_element->Draw(&m_canvas, 0, 0, nullptr), 0);
  // The clip is a reference here, so the list is the only argument that can be null.
  EXPECT_EQ(m_element->CollectPaintRecords(nullptr, 0, 0, clip), 0);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(CustomDrawElementTest, AListenerRemovedDuringThePassIsSkippedAndOneAddedWaits) {
  NotingSink a("a", &m_log);
  NotingSink b("b", &m_log);
  NotingSink late("late", &m_log);
  RegisterOrdered(&a, &b);
  // The names may have been swapped during registration, so the sink that is called first has to
  // be found by its name.
  NotingSink* first = a.name == "a" ? &a : &b;
  NotingSink* second = first == &a ? &b : &a;
  // The first listener changes the registry in the middle of the pass. The second is still in the
  // copied map but no longer registered, so it is skipped; the new one is missing from the copy
  // and waits for the next pass.
  first->onCall = [&] {
    m_element->RemoveListener(second);
    m_element->AddListener(&late, 0);
  };
  const RECT clip{0, 0, 10, 10};
  m_element->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(m_log, std::vector<std::string>{"a:draw"});
  m_log.clear();
  first->onCall = nullptr;
  m_element->Draw(&m_canvas, 0, 0, &clip);
  // The second pass reaches the first sink and the late one. Their order depends on their
  // addresses, so the entry is searched for instead of comparing the whole list.
  EXPECT_EQ(m_log.size(), 2u);
  EXPECT_NE(std::find(m_log.begin(), m_log.end(), "late:draw"), m_log.end());
}

TEST_F(CustomDrawElementTest, AListenerThatClearsEveryOtherListenerLeavesThePassSafe) {
  std::vector<NotingSink> sinks;
  sinks.reserve(6);
  for (int i = 0; i < 6; ++i) sinks.emplace_back("s" + std::to_string(i), &m_log);
  // All six sinks exist before the first address is registered, because a growing vector would
  // move them and leave the registry with stale keys.
  for (NotingSink& sink : sinks) {
    m_element->AddListener(&sink, 0);
    sink.onCall = [&] {
      // The loop removes the calling sink too. The five others are then skipped, which leaves one
      // log entry and an empty registry.
      for (NotingSink& other : sinks) m_element->RemoveListener(&other);
    };
  }
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(m_element->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_EQ(m_log.size(), 1u);
  EXPECT_EQ(m_element->GetListenerCount(), 0);
}

TEST_F(CustomDrawElementTest, WithAnOwnerPaintRecordsGoToListenersWithTheLayerCookieAndAppendTheRecord) {
  CookieScene scene;
  NotingSink a("a", &m_log);
  m_element->AddListener(&a, 0);
  m_element->SetOwner(&scene, nullptr);
  m_element->SetLayerIndex(3);
  m_element->SetAlpha(200);
  m_face->SetRecordValue(0x1234);
  Orvic::PaintRecordList list;
  const RECT clip{4, 5, 60, 70};
  EXPECT_EQ(m_element->CollectPaintRecords(&list, 7, 8, clip), 1);
  EXPECT_EQ(scene.asked, std::vector<int>{3});
  ASSERT_EQ(a.records.size(), 1u);
  // In a paint record pass the canvas member carries the layer cookie as a number, 100 + 3 = 103,
  // and not a pointer, so a listener must not dereference it.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(a.records[0].canvas), 103);
  EXPECT_EQ(a.records[0].x, 7);
  EXPECT_EQ(a.records[0].flag, 200);
  EXPECT_EQ(m_log, std::vector<std::string>{"a:paint"});

  ASSERT_EQ(list.GetPairCount(), 1);
  EXPECT_EQ(list.GetPairs()[0].drawer, static_cast<void*>(m_element->GetRecordDrawer()));
  const auto* bytes = static_cast<const std::uint8_t*>(list.GetPairs()[0].record);
  // The expected record is built byte by byte, so the bytes not set below, 0 to 3 and 5 to 7, are
  // also required to be zero.
  std::uint8_t expected[40] = {};
  // The memcpy writes a 4-byte value into the byte array without relying on its alignment.
  auto put = [&expected](int at, std::int32_t value) { std::memcpy(expected + at, &value, 4); };
  expected[4] = 200;
  put(8, 7);
  put(12, 8);
  put(16, 4);
  put(20, 5);
  put(24, 60);
  put(28, 70);
  put(32, -1);
  put(36, 0x1234);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 40), std::vector<std::uint8_t>(expected, expected + 40));
}

// Without an owner there is no scene to ask for a layer cookie, so the listeners are not called,
// yet the record is still appended and the answer is still 1.
TEST_F(CustomDrawElementTest, WithoutAnOwnerOnlyTheRecordIsAppended) {
  NotingSink a("a", &m_log);
  m_element->AddListener(&a, 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(m_element->CollectPaintRecords(&list, 0, 0, RECT{0, 0, 5, 5}), 1);
  EXPECT_TRUE(m_log.empty());
  ASSERT_EQ(list.GetPairCount(), 1);
  EXPECT_EQ(static_cast<const CustomPaintRecord*>(list.GetPairs()[0].record)->marker, kCustomPaintMarker);
}

TEST_F(CustomDrawElementTest, TheSizeComesFromSetSizeAndBoundsTheHitTest) {
  // Before SetSize the area is empty, so even the origin misses.
  EXPECT_EQ(m_element->HitTest(0, 0), 0);
  m_face->SetSize(10, 4);
  EXPECT_EQ(m_element->GetWidth(), 10);
  EXPECT_EQ(m_element->GetHeight(), 4);
  // The right and bottom edges are outside: a 10 by 4 element covers x from 0 to 9 and y from 0 to
  // 3.
  EXPECT_EQ(m_element->HitTest(9, 3), 1);
  EXPECT_EQ(m_element->HitTest(10, 3), 0);
  EXPECT_EQ(m_element->HitTest(-1, 0), 0);
  EXPECT_EQ(m_element->IsTransparentAt(1, 1), 0);
}

}  // namespace
