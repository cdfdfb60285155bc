# The fuzz entries and their support, shared by the fuzz programs (fuzz/CMakeLists.txt) and
# the replay test (tests/CMakeLists.txt), which compile the same sources.
set(ORVIC_FUZZ_TARGETS
  behaviour_texts ini_reader layout_parser layout_roundtrip letter_pair_decoder path_data
  style_parser value_converters xml_document xmlz_decrypt zubx_reader image_decoder cursor_icon image_description
  rich_text_markup control_texts control_input)
set(ORVIC_FUZZ_TARGET_SOURCES)
foreach(f BehaviourTextsTarget FuzzControlLib FuzzSupport FuzzTargets IniReaderTarget
    LayoutFuzzSetup LayoutParserTarget LayoutRoundtripTarget LetterPairTarget PathDataTarget
    StyleParserTarget ValueConverterTarget XmlDocumentTarget XmlWalk XmlzDecryptTarget
    ZubxReaderTarget ImageDecoderTarget CursorIconTarget ImageFuzzDrawing ImageDescriptionTarget
    LivePage MarkupRuns RichTextMarkupTarget ControlTextsTarget
    ControlInputTarget)
  list(APPEND ORVIC_FUZZ_TARGET_SOURCES ${CMAKE_SOURCE_DIR}/fuzz/targets/${f}.cpp)
endforeach()
set(ORVIC_FUZZ_INCLUDE_DIR ${CMAKE_SOURCE_DIR}/fuzz)
