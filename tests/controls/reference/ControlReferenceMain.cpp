// orvic-control-reference: writes the control reference (docs/controls.md) from the control
// descriptors and the sample skin's name-to-id file.
//
//   orvic-control-reference [--names NAME2ID] [--write FILE]
//
// Without --write the page goes to standard output. The names default to the sample skin's
// file in the source tree.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "reference/ControlReference.h"

namespace {

constexpr const char* kSampleNames = "examples/resources/config/name2id.xml";

int Usage(const char* problem) {
  std::fprintf(stderr, "orvic-control-reference: %s\nusage: orvic-control-reference [--names NAME2ID] [--write FILE]\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string names = std::string(ORVIC_SOURCE_DIR) + "/" + kSampleNames;
  std::string target;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--names" || arg == "--write") && i + 1 < argc) {
      (arg == "--names" ? names : target) = argv[++i];
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  std::string error;
  const OrvicTest::Reference::TypeNames typeNames = OrvicTest::Reference::ReadTypeNames(names, error);
  if (typeNames.empty()) return Usage(error.c_str());
  const std::string page = OrvicTest::Reference::WriteModuleControlReference(typeNames, kSampleNames);
  if (target.empty()) {
    std::cout << page;
    return 0;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << page;
  if (!out.flush()) return Usage(("cannot write " + target).c_str());
  std::printf("orvic-control-reference: wrote %s\n", target.c_str());
  return 0;
}
