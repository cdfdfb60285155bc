// A clean exit releases the registered singletons before modules report their leaks. The exit
// can only be watched from outside, so the test runs a small host that sets up one singleton
// and exits.
#include <gtest/gtest.h>

#include <string>

#include "HostTestFiles.h"

namespace {

TEST(FactoryShutdownTest, SingletonsAreReleasedBeforeTheModulesUnloadReport) {
  const std::string command =
      "ORVIC_PROBE_UNLOAD_REPORT=1 \"" + std::string(ORVIC_BIN_DIR) + "/orvic-shutdown-child\" 2>&1";
  const OrvicTest::CommandResult child = OrvicTest::RunCommand(command);
  const std::string& output = child.output;
  ASSERT_EQ(child.exitCode, 0) << output;

  const std::size_t leaving = output.find("child: leaving");
  const std::size_t released = output.find("probe: singleton released");
  const std::size_t report = output.find("probe: unload with 0 live");
  ASSERT_NE(leaving, std::string::npos) << output;
  ASSERT_NE(released, std::string::npos) << output;
  ASSERT_NE(report, std::string::npos) << output;
  EXPECT_LT(leaving, released);
  EXPECT_LT(released, report);
}

}  // namespace
