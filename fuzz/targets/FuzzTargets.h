// The fuzz entries, one per reader of outside input. Each takes the whole input, drives its
// reader through every road the input can reach, and reports faults through FuzzSupport.h.
// The fuzz programs (fuzz/<name>.cpp) and the replay test call the same entries.
//
// Adding a target: an entry here and in the table of FuzzTargets.cpp, its source under
// fuzz/targets/, a two-line program fuzz/<name>.cpp, seeds under fuzz/corpus/<name>/ and a
// dictionary fuzz/dict/<name>.dict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace OrvicTest {

using FuzzEntry = void (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;  // the program's name without "fuzz_", and its corpus folder
  FuzzEntry entry;
};

// The ini file reader of the platform layer: the input is an ini file.
void FuzzIniReader(const std::uint8_t* data, std::size_t size);
// The XML document: the input is XML text, read as 8-bit and as wide text.
void FuzzXmlDocument(const std::uint8_t* data, std::size_t size);
// The encrypted XML form: the input is both a cipher stream and the plain text of one.
void FuzzXmlzDecrypt(const std::uint8_t* data, std::size_t size);
// The letter-pair code: the input is letter text in three forms and bytes to encode.
void FuzzLetterPairDecoder(const std::uint8_t* data, std::size_t size);
// The property registry's value converters: the input picks a class and a row and carries a
// value text (and a name text) converted under every kind of row.
void FuzzValueConverters(const std::uint8_t* data, std::size_t size);
// The XML layout parser: the input is a layout, a style file it may name, flags and node paths.
void FuzzLayoutParser(const std::uint8_t* data, std::size_t size);
// The style parser: the input is a style file and bytes that drive its editing operations.
void FuzzStyleParser(const std::uint8_t* data, std::size_t size);
// The ".zubx" layout reader: the input is the whole binary layout file.
void FuzzZubxReader(const std::uint8_t* data, std::size_t size);
// The layout writer read back by the XML layout parser: the input describes the objects.
void FuzzLayoutRoundtrip(const std::uint8_t* data, std::size_t size);
// Point paths: the input is the whole ".pth" file.
void FuzzPathData(const std::uint8_t* data, std::size_t size);
// The key-frame text: the input is the text (UTF-8), then the clock is run a bounded time.
void FuzzBehaviourTexts(const std::uint8_t* data, std::size_t size);
// The image engine's decoders: the input is an encoded image, decoded and drawn once.
void FuzzImageDecoder(const std::uint8_t* data, std::size_t size);
// Cursor and icon files: the input is a ".cur" or ".ico" file, made into handles and drawn.
void FuzzCursorIcon(const std::uint8_t* data, std::size_t size);
// Image descriptions with frame strips: a description line, then the image file it names.
void FuzzImageDescription(const std::uint8_t* data, std::size_t size);
// Rich text markup: the tokenizer, then appends to a rich text box, a RichEdit2 or the rich
// edit 831 on a live page, written back and read again.
void FuzzRichTextMarkup(const std::uint8_t* data, std::size_t size);
// The texts a skin or a host hands the controls (menu items, table and header set-ups, list
// content, icon box texts, key names, frame animation descriptions), each read by a live
// control on a restored page, which is then drawn and driven with the pointer.
void FuzzControlTexts(const std::uint8_t* data, std::size_t size);
// Input no one planned: a page of one control family restored, then pointer, keys, clock,
// resizes, properties by name, content, destroyed parts and restores replayed from the input;
// clearing the page gives back every component the page made.
void FuzzControlInput(const std::uint8_t* data, std::size_t size);

// Every target, in a fixed order.
std::span<const FuzzTarget> GetFuzzTargets();

}  // namespace OrvicTest
