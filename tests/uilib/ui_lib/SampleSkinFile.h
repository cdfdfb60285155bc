// The sample skin's files (examples/resources), for the page tests that restore its pages.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace OrvicTest {

// The text of a file of the sample skin, by its path below examples/resources; empty when it
// cannot be read.
inline std::string SampleSkinFile(const std::string& relative) {
  std::ifstream in(std::string(ORVIC_SOURCE_DIR) + "/examples/resources/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace OrvicTest
