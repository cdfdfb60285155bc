/*
 * Builds the bytes in two stages. Begin, Property and End grow a tree of records in memory, in
 * which each record keeps its properties already encoded; Bytes and RecordOffset then walk that
 * tree through Write. m_open is the path from the root to the record open now, and its last entry
 * receives the properties. The walk changes nothing in the tree, so both readers can be called at
 * any time and agree with each other.
 */
#include "BinaryLayoutBuilder.h"

#include <cstring>

#include "orvic/IPropertySet.h"
#include "platform/Kernel.h"

namespace OrvicTest {

namespace {

// Low byte first, so 0x0122 becomes 22 01. Higher bits are dropped: 65536 would be written as 0.
void PutU16(std::string& out, std::size_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length in front counts bytes, not characters: "AB" is preceded by 4.
void PutString(std::string& out, const std::wstring& text) {
  const std::string bytes = plat::WideToUtf16LeBytes(text);
  PutU16(out, bytes.size());
  out += bytes;
}

}  // namespace

struct BinaryLayoutBuilder::Record {
  std::uint32_t typeId = 0;
  std::wstring name;
  std::string properties;
  // Kept apart because text records vary in length, so the count cannot be told from the size of
  // the encoded bytes.
  std::size_t propertyCount = 0;
  std::vector<std::unique_ptr<Record>> children;
};

// Constructor and destructor are defined below Record because unique_ptr needs the complete type
// to delete one.
BinaryLayoutBuilder::BinaryLayoutBuilder() = default;
BinaryLayoutBuilder::~BinaryLayoutBuilder() = default;

BinaryLayoutBuilder& BinaryLayoutBuilder::Header(const std::wstring& colorLib, const std::wstring& scriptFile) {
  m_colorLib = colorLib;
  m_scriptFile = scriptFile;
  return *this;
}

BinaryLayoutBuilder& BinaryLayoutBuilder::Begin(std::uint32_t typeId, const std::wstring& name) {
  auto record = std::make_unique<Record>();
  record->typeId = typeId;
  record->name = name;
  // The pointer stays good after the move and when the parent's list grows, since only the owning
  // unique_ptr moves, not the record.
  Record* made = record.get();
  if (m_open.empty()) {
    // With nothing open the new record becomes the root and replaces any earlier tree.
    m_root = std::move(record);
  } else {
    m_open.back()->children.push_back(std::move(record));
  }
  m_open.push_back(made);
  return *this;
}

BinaryLayoutBuilder& BinaryLayoutBuilder::End() {
  // A surplus End does nothing. A missing one does no harm to the output, as records join the tree
  // in Begin.
  if (!m_open.empty()) m_open.pop_back();
  return *this;
}

BinaryLayoutBuilder& BinaryLayoutBuilder::Property(std::uint16_t kind, std::uint32_t id, std::uint32_t value) {
  if (m_open.empty()) return *this;
  Record& record = *m_open.back();
  PutU16(record.properties, kind);
  PutU32(record.properties, id);
  PutU32(record.properties, value);
  ++record.propertyCount;
  return *this;
}

BinaryLayoutBuilder& BinaryLayoutBuilder::Text(std::uint32_t id, const std::wstring& text) {
  if (m_open.empty()) return *this;
  const std::string bytes = plat::WideToUtf16LeBytes(text);
  // The value field carries the byte length and the text follows it directly; both together count
  // as one property.
  Property(1, id, static_cast<std::uint32_t>(bytes.size()));
  m_open.back()->properties += bytes;
  return *this;
}

BinaryLayoutBuilder& BinaryLayoutBuilder::Values(IPropertySet& bag) {
  // Record kinds of the binary form.
  constexpr std::uint16_t kInt = 0;
  constexpr std::uint16_t kDWord = 2;
  constexpr std::uint16_t kByte = 3;
  constexpr std::uint16_t kFloat = 4;
  constexpr int kTextChars = 1024;
  std::uint32_t id = 0;
  int number = 0;
  for (int more = bag.FirstInt(&id, &number); more; more = bag.NextInt(&id, &number)) {
    Property(kInt, id, static_cast<std::uint32_t>(number));
  }
  DWORD_PTR dword = 0;
  for (int more = bag.FirstDWord(&id, &dword); more; more = bag.NextDWord(&id, &dword)) {
    Property(kDWord, id, static_cast<std::uint32_t>(dword));
  }
  BYTE byte = 0;
  for (int more = bag.FirstByte(&id, &byte); more; more = bag.NextByte(&id, &byte)) Property(kByte, id, byte);
  float real = 0.0f;
  for (int more = bag.FirstFloat(&id, &real); more; more = bag.NextFloat(&id, &real)) {
    std::uint32_t bits = 0;
    // Copies the bit pattern, so 1.0f is stored as 0x3F800000; a cast would store 1.
    std::memcpy(&bits, &real, sizeof bits);
    Property(kFloat, id, bits);
  }
  std::vector<wchar_t> text(kTextChars, L'\0');
  for (int more = bag.FirstString(&id, text.data(), kTextChars); more;
       more = bag.NextString(&id, text.data(), kTextChars)) {
    Text(id, text.data());
  }
  return *this;
}

void BinaryLayoutBuilder::Write(const Record& record, std::string& out, std::vector<std::size_t>& offsets) const {
  // Noted before the record's own bytes and before its children, which makes the list index the
  // depth-first index.
  offsets.push_back(out.size());
  const std::string name = plat::WideToUtf16LeBytes(record.name);
  PutU32(out, record.typeId);
  PutU16(out, name.size());
  PutU16(out, record.propertyCount);
  // The fixed part ends here after 4 + 2 + 2 + 2 = 10 bytes; name, properties and children follow.
  PutU16(out, record.children.size());
  out += name;
  out += record.properties;
  for (const auto& child : record.children) Write(*child, out, offsets);
}

std::string BinaryLayoutBuilder::Bytes() const {
  std::string out;
  PutString(out, m_colorLib);
  PutString(out, m_scriptFile);
  std::vector<std::size_t> offsets;
  if (m_root) Write(*m_root, out, offsets);
  return out;
}

std::size_t BinaryLayoutBuilder::RecordOffset(std::size_t index) const {
  std::string out;
  PutString(out, m_colorLib);
  PutString(out, m_scriptFile);
  std::vector<std::size_t> offsets;
  if (m_root) Write(*m_root, out, offsets);
  // With empty header strings the root starts at 4, and its first child at 4 + 10 + 2 = 16 if the
  // root has a one-letter name and no properties. An index past the last record gives the total
  // size.
  return index < offsets.size() ? offsets[index] : out.size();
}

}  // namespace OrvicTest
