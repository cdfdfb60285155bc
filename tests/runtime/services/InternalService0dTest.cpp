// The forwarding service: non-zero values go to the handler, everything else answers -1.
#include <gtest/gtest.h>

#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IImplementationSelectors.h"
#include "support/RecordingServiceHandler.h"

namespace {

using OrvicTest::RecordingServiceHandler;
using OrvicTest::StandInServiceTest;

// Checks that the service passes non-zero values to its handler and returns the handler's answer.
// The recording handler answers with twice the value and logs it, so tests see both the result and
// whether it was called. After ReleaseSingletons the cached pointer must be cleared, so that
// Service() fetches a new instance.
class InternalService0dTest : public StandInServiceTest {
 protected:
  IInternalService0d* Service() {
    if (m_service == nullptr) m_service = Make<IInternalService0d>(kInternalService0dId);
    return m_service;
  }

  IInternalService0d* m_service = nullptr;
};

TEST_F(InternalService0dTest, NonZeroValuesReachTheHandler) {
  RecordingServiceHandler handler;
  EXPECT_EQ(Service()->SetHandler(&handler), &handler);
  EXPECT_EQ(Service()->Invoke(21), 42);
  EXPECT_EQ(Service()->Invoke(-4), -8);
  EXPECT_EQ(handler.Values(), (std::vector<int>{21, -4}));
}

TEST_F(InternalService0dTest, ZeroOrNoHandlerAnswersMinusOne) {
  EXPECT_EQ(Service()->Invoke(5), -1);
  RecordingServiceHandler handler;
  Service()->SetHandler(&handler);
  EXPECT_EQ(Service()->Invoke(0), -1);
  EXPECT_EQ(Service()->SetHandler(nullptr), nullptr);
  EXPECT_EQ(Service()->Invoke(5), -1);
  // The empty log shows that the zero was stopped before the handler, and that clearing the
  // handler cut it off.
  EXPECT_TRUE(handler.Values().empty());
}

TEST_F(InternalService0dTest, TheHandlerIsNotOwned) {
  // The handler is a local object, so a service that deleted it would destroy it a second time.
  RecordingServiceHandler handler;
  Service()->SetHandler(&handler);
  ReleaseSingletons();  // the service ends; the handler is the test's to end
  m_service = nullptr;
  EXPECT_EQ(Service()->Invoke(3), -1) << "a new instance starts without a handler";
}

}  // namespace
