// Builds ".zubx" layout bytes for tests: a header (colour library, script files) and one tree
// of control records, written depth first with their counts filled in. Records are opened with
// Begin and closed with End; properties go to the record open last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IPropertySet;

namespace OrvicTest {

class BinaryLayoutBuilder {
 public:
  BinaryLayoutBuilder();
  ~BinaryLayoutBuilder();
  BinaryLayoutBuilder(const BinaryLayoutBuilder&) = delete;
  BinaryLayoutBuilder& operator=(const BinaryLayoutBuilder&) = delete;

  // The header strings (empty: length 0).
  BinaryLayoutBuilder& Header(const std::wstring& colorLib, const std::wstring& scriptFile);
  // Opens a record under the record open now (the first one is the root).
  BinaryLayoutBuilder& Begin(std::uint32_t typeId, const std::wstring& name);
  // Closes the record open now.
  BinaryLayoutBuilder& End();
  // A property record of the record open now; Text writes kind 1 with the text's byte length.
  BinaryLayoutBuilder& Property(std::uint16_t kind, std::uint32_t id, std::uint32_t value);
  BinaryLayoutBuilder& Text(std::uint32_t id, const std::wstring& text);
  // Every integer, DWORD (cut to 32 bits), byte, float and text value of the bag, as records of
  // the record open now: what a layout writer stores for converted property texts.
  BinaryLayoutBuilder& Values(IPropertySet& bag);

  // The file's bytes.
  std::string Bytes() const;
  // Byte offset at which the record at the index (depth-first order, root 0) starts.
  std::size_t RecordOffset(std::size_t index) const;

 private:
  struct Record;
  void Write(const Record& record, std::string& out, std::vector<std::size_t>& offsets) const;

  std::wstring m_colorLib;
  std::wstring m_scriptFile;
  std::unique_ptr<Record> m_root;
  std::vector<Record*> m_open;
};

}  // namespace OrvicTest
