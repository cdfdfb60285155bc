#include "targets/FuzzTargets.h"

namespace OrvicTest {

std::span<const FuzzTarget> GetFuzzTargets() {
  static constexpr FuzzTarget kTargets[] = {
      {"ini_reader", &FuzzIniReader},
      {"xml_document", &FuzzXmlDocument},
      {"xmlz_decrypt", &FuzzXmlzDecrypt},
  };
  return kTargets;
}

}  // namespace OrvicTest
