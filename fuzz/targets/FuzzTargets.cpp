#include "targets/FuzzTargets.h"

namespace OrvicTest {

std::span<const FuzzTarget> GetFuzzTargets() {
  static constexpr FuzzTarget kTargets[] = {
      {"ini_reader", &FuzzIniReader},
      {"xml_document", &FuzzXmlDocument},
      {"xmlz_decrypt", &FuzzXmlzDecrypt},
      {"letter_pair_decoder", &FuzzLetterPairDecoder},
      {"value_converters", &FuzzValueConverters},
  };
  return kTargets;
}

}  // namespace OrvicTest
