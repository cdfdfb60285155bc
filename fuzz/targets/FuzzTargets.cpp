/*
 * Pairs each fuzz entry with its text name in one constant table, so a caller can walk them all or
 * pick one by name.
 */
#include "targets/FuzzTargets.h"

namespace OrvicTest {

std::span<const FuzzTarget> GetFuzzTargets() {
  // Static because the returned span only points at these rows; an automatic array would leave it
  // dangling.
  static constexpr FuzzTarget kTargets[] = {
      {"ini_reader", &FuzzIniReader},
      {"xml_document", &FuzzXmlDocument},
      {"xmlz_decrypt", &FuzzXmlzDecrypt},
      {"letter_pair_decoder", &FuzzLetterPairDecoder},
      {"value_converters", &FuzzValueConverters},
      {"layout_parser", &FuzzLayoutParser},
      {"style_parser", &FuzzStyleParser},
      {"zubx_reader", &FuzzZubxReader},
      {"layout_roundtrip", &FuzzLayoutRoundtrip},
      {"path_data", &FuzzPathData},
      {"behaviour_texts", &FuzzBehaviourTexts},
      {"image_decoder", &FuzzImageDecoder},
      {"cursor_icon", &FuzzCursorIcon},
      {"image_description", &FuzzImageDescription},
      {"rich_text_markup", &FuzzRichTextMarkup},
      {"control_texts", &FuzzControlTexts},
      {"control_input", &FuzzControlInput},
  };
  // The span takes its length from the array type, so a new row needs no count changed.
  return kTargets;
}

}  // namespace OrvicTest
