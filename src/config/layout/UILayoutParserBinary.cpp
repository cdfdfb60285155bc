// The layout parser's ".zubx" form: a header (colour library, scripts) and one tree of
// control records whose class names and property texts were resolved when the file was made,
// so records go straight into the bag. The whole file is read once per operation and parsed
// from memory.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "config/layout/BinaryLayoutPositionCache.h"
#include "config/layout/UILayoutParser.h"
#include "platform/Kernel.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Characters of the formatted log lines (the success line carries the path text).
constexpr int kBinaryLogLineChars = 128;

// The success line, without a fixed limit on the path text.
std::wstring FormatSuccessLine(const wchar_t* path, int milliseconds) {
  std::wstring line = Orvic::kBinaryLayoutSuccessPrefix;
  line += path;
  line += Orvic::kBinaryLayoutSuccessSuffix;
  line += std::to_wstring(milliseconds);
  return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Reading primitives
// ---------------------------------------------------------------------------------------

bool UILayoutParser::ReadFile(const std::wstring& fileName) {
  FreeBinaryBuffer();
  m_binaryPosition = 0;
  m_binaryDataOk = true;
  ZUBFile file(fileName.c_str(), kLayoutRootPathId);
  const std::uint8_t* data = file.GetData();
  if (data == nullptr) return false;
  const std::uint32_t size = file.GetSize();
  // The loader's block already ends in the terminator the readers rely on: it is kept as it
  // is rather than copied.
  m_binary = file.TakeData();
  m_binaryLength = size;
  m_binaryLoaded = true;
  return true;
}

void UILayoutParser::FreeBinaryBuffer() {
  m_binary.reset();
  std::wstring().swap(m_binaryText);
  m_binaryLength = 0;
  m_binaryLoaded = false;
}

bool UILayoutParser::SkipBytes(std::uint32_t n) {
  if (FieldFits(n)) {
    m_binaryPosition += n;
    return true;
  }
  MarkBinaryDataError(n);
  return false;
}

void UILayoutParser::MarkBinaryDataError(std::uint32_t needToRead) {
  if (!m_binaryDataOk) return;
  m_binaryDataOk = false;
  wchar_t line[kBinaryLogLineChars] = {};
  std::swprintf(line, kBinaryLogLineChars, Orvic::kBinaryLayoutDataErrorFormat, static_cast<int>(m_binaryLength),
                static_cast<int>(m_binaryPosition), static_cast<int>(needToRead));
  Orvic::LogToSharedLogger(line, Orvic::kLayoutFailureLevel);
}

bool UILayoutParser::ReadBytes(void* destination, std::uint32_t n) {
  const std::uint32_t start = m_binaryPosition;
  if (!SkipBytes(n)) return false;
  if (n != 0) std::memcpy(destination, m_binary.get() + start, n);
  return true;
}

UILayoutParser::BinaryRecordHead UILayoutParser::ReadRecordHead() {
  BinaryRecordHead head;
  head.typeId = ReadU32();
  head.nameBytes = ReadU16();
  head.properties = ReadU16();
  head.children = ReadU16();
  return head;
}

std::uint16_t UILayoutParser::SkipRecordHead() {
  const BinaryRecordHead head = ReadRecordHead();
  SkipBytes(head.nameBytes);
  SkipBinaryProperties(head.properties);
  return head.children;
}

std::wstring UILayoutParser::ReadText(std::uint32_t byteCount, int maxChars) {
  return ReadTextInPlace(byteCount, maxChars);
}

const std::wstring& UILayoutParser::ReadTextInPlace(std::uint32_t byteCount, int maxChars) {
  const std::uint32_t start = m_binaryPosition;
  m_binaryText.clear();
  // The whole field is passed over even when only its start fits, so the next field is read
  // from where it really begins.
  if (byteCount == 0 || !SkipBytes(byteCount)) return m_binaryText;
  const std::uint32_t fits = static_cast<std::uint32_t>(maxChars - 1) * 2;
  plat::Utf16LeToWide(m_binary.get() + start, byteCount < fits ? byteCount : fits, m_binaryText);
  return m_binaryText;
}

void UILayoutParser::ReadBinaryProperties(std::uint32_t count, IPropertySet* bag) {
  for (std::uint32_t i = 0; i < count && m_binaryDataOk; ++i) {
    const std::uint16_t kind = ReadU16();
    const std::uint32_t id = ReadU32();
    const std::uint32_t value = ReadU32();
    if (kind == static_cast<std::uint16_t>(Orvic::PropertyValueKind::Text)) {
      const std::wstring& text = ReadTextInPlace(value, Orvic::kLayoutValueChars);
      if (bag != nullptr && m_binaryDataOk) bag->SetString(id, text.c_str());
      continue;
    }
    if (bag == nullptr || !m_binaryDataOk) continue;
    switch (static_cast<Orvic::PropertyValueKind>(kind)) {
      case Orvic::PropertyValueKind::Int:
        bag->SetInt(id, static_cast<std::int32_t>(value));
        break;
      case Orvic::PropertyValueKind::DWord:
        bag->SetDWord(id, value);
        break;
      case Orvic::PropertyValueKind::Byte:
        bag->SetByte(id, static_cast<BYTE>(value & 0xFF));
        break;
      case Orvic::PropertyValueKind::Float: {
        float real = 0.0f;
        std::memcpy(&real, &value, sizeof real);
        bag->SetFloat(id, real);
        break;
      }
      default:
        // Kinds this reader does not know are passed over.
        break;
    }
  }
}

void UILayoutParser::SkipBinaryProperties(std::uint32_t count) {
  for (std::uint32_t i = 0; i < count && m_binaryDataOk; ++i) {
    const std::uint16_t kind = ReadU16();
    SkipBytes(4);
    const std::uint32_t value = ReadU32();
    if (kind == static_cast<std::uint16_t>(Orvic::PropertyValueKind::Text)) SkipBytes(value);
  }
}

void UILayoutParser::SkipBinaryRecord() {
  // Records still to pass over at any depth; a loop rather than recursion, so nesting depth
  // costs no stack.
  std::uint64_t pending = 1;
  while (pending > 0 && m_binaryDataOk) {
    --pending;
    pending += SkipRecordHead();
  }
}

bool UILayoutParser::CheckBinaryDepth(int depth) {
  if (depth <= Orvic::kBinaryLayoutMaxDepth) return true;
  // Reported as the data error it is: the record cannot be read within the reader's bounds.
  MarkBinaryDataError(Orvic::kBinaryLayoutRecordBytes);
  return false;
}

// ---------------------------------------------------------------------------------------
// Opening and node search
// ---------------------------------------------------------------------------------------

int UILayoutParser::OpenBinaryFile(const wchar_t* path, BOOL useCache) {
  FreeBinaryBuffer();
  if (path == nullptr) return 0;
  const std::wstring_view text(path);
  const std::size_t dot = text.find(L'.');
  if (dot == std::wstring_view::npos) return 0;
  std::wstring fileName(text.substr(0, dot));
  fileName += Orvic::kBinaryLayoutExtension;
  std::wstring_view nodePath;
  const std::size_t slash = text.find(Orvic::kLayoutPathSeparator, dot);
  if (slash != std::wstring_view::npos) nodePath = text.substr(slash);

  // A layout path that does not fit its 260 characters would name another file.
  std::size_t fullLength = fileName.size();
  if (!Orvic::IsAbsolutePath(fileName)) {
    wchar_t root[Orvic::kLayoutPathChars] = {};
    if (m_config) m_config->GetLayoutRootPath(root, Orvic::kLayoutPathChars);
    fullLength += std::wcslen(root);
  }
  if (fullLength >= static_cast<std::size_t>(Orvic::kLayoutPathChars)) return 0;
  if (!ReadFile(fileName)) return 0;

  if (nodePath.size() <= Orvic::kBinaryLayoutRootPathChars) {
    const std::uint16_t colorLibBytes = ReadU16();
    if (colorLibBytes > 0) {
      const std::wstring colorLib = ReadText(colorLibBytes, Orvic::kLayoutPathChars);
      if (m_colorLib) {
        m_colorLib->SetFile(colorLib.c_str());
        m_colorLib->Load();
      }
    }
    const std::uint16_t scriptBytes = ReadU16();
    if (scriptBytes > 0) LoadScriptFiles(ReadText(scriptBytes, Orvic::kLayoutPathChars));
    return 1;
  }

  BinaryLayoutPositionCache& cache = BinaryLayoutPositionCache::Instance();
  std::uint32_t cached = 0;
  if (useCache && cache.Find(text, m_binaryLength, cached)) {
    m_binaryPosition = cached;
    return 1;
  }
  if (!GotoXMLNode(nodePath)) return 0;
  if (useCache) cache.Store(text, m_binaryPosition, m_binaryLength);
  return 1;
}

bool UILayoutParser::GotoXMLNode(std::wstring_view nodePath) {
  ++m_binarySearches;
  m_binaryPosition = 0;
  SkipBytes(ReadU16());
  SkipBytes(ReadU16());

  std::vector<std::size_t> steps;
  for (std::size_t at = nodePath.find(Orvic::kBinaryLayoutChildStep); at != std::wstring_view::npos;
       at = nodePath.find(Orvic::kBinaryLayoutChildStep, at + Orvic::kBinaryLayoutChildStep.size())) {
    steps.push_back(at);
  }

  for (std::size_t i = 0; i < steps.size() && m_binaryDataOk; ++i) {
    // The current record's header and properties: the position is then at its first child.
    const std::uint16_t children = SkipRecordHead();
    if (!m_binaryDataOk) return false;

    const std::size_t afterStep = steps[i] + Orvic::kBinaryLayoutChildStep.size();
    const bool named = afterStep < nodePath.size() && nodePath[afterStep] == Orvic::kLayoutNodeNameMark;
    std::wstring_view wanted;
    if (named) {
      const std::size_t end = i + 1 < steps.size() ? steps[i + 1] : nodePath.size();
      wanted = nodePath.substr(afterStep + 1, end - afterStep - 1);
    }
    // A step without a name selects the first child, as the XML form's plain element step does.
    bool matched = !named && children > 0;
    for (std::uint16_t child = 0; child < children && named && m_binaryDataOk; ++child) {
      const std::uint32_t start = m_binaryPosition;
      const BinaryRecordHead childHead = ReadRecordHead();
      const std::wstring name = ReadText(childHead.nameBytes, Orvic::kLayoutPathChars);
      if (m_binaryDataOk && name == wanted) {
        m_binaryPosition = start;
        matched = true;
        break;
      }
      SkipBinaryProperties(childHead.properties);
      // The rest of the child's subtree, record by record.
      SkipBinaryRecords(childHead.children);
    }
    if (!m_binaryDataOk) return false;
    if (!matched) {
      std::wstring line = Orvic::kBinaryLayoutNotFoundPrefix;
      line += nodePath;
      line += Orvic::kBinaryLayoutNotFoundMiddle;
      line += wanted;
      line += Orvic::kBinaryLayoutNotFoundSuffix;
      Orvic::LogToSharedLogger(line, Orvic::kLayoutFailureLevel);
      return false;
    }
  }
  return m_binaryDataOk;
}

// ---------------------------------------------------------------------------------------
// Creation and re-application
// ---------------------------------------------------------------------------------------

int UILayoutParser::CreateBinaryControl(const ObjectPlace& place, int depth) {
  if (!CheckBinaryDepth(depth)) return 0;
  const int parentId = place.parentId;
  IPropertySet* bag = m_bag.Get();
  // Every record fills the bag again at once with much the same kinds of values.
  if (bag != nullptr) m_bag->ClearKeepingRoom();
  const BinaryRecordHead head = ReadRecordHead();
  const std::uint32_t typeId = head.typeId;
  const std::uint16_t children = head.children;
  std::wstring name = ReadText(head.nameBytes, Orvic::kLayoutPathChars);
  ReadBinaryProperties(head.properties, bag);
  if (!m_binaryDataOk || bag == nullptr) return 0;

  bag->SetDWord(Orvic::kServiceKeyTypeId, typeId);
  if (parentId == 0 || place.top) bag->SetInt(Orvic::kServiceKeySubRoot, 1);
  int controlId = 0;
  if (m_uilib != nullptr && typeId != 0) {
    if (place.clone) {
      name += L'_';
      name += std::to_wstring(place.cloneIndex);
      if (name.size() >= static_cast<std::size_t>(Orvic::kLayoutPathChars)) name.resize(Orvic::kLayoutPathChars - 1);
    }
    bool ended = false;
    controlId = CreateInPage(bag, name.c_str(), place, ended);
    if (m_pageEnded) return 0;
    // Nothing more of a record whose parent, or which itself, ended is made; the records after
    // it are read on.
    if (ended || place.parent.Ended()) {
      SkipBinaryRecords(children);
      return 0;
    }
    if (controlId == 0) {
      wchar_t line[kBinaryLogLineChars] = {};
      std::swprintf(line, kBinaryLogLineChars, Orvic::kBinaryLayoutCreateFailedFormat, static_cast<int>(typeId));
      Orvic::LogToSharedLogger(line, Orvic::kLayoutFailureLevel);
    } else {
      m_binaryCreated.push_back(MadeControl{controlId, parentId, RefOf(controlId)});
    }
  }
  ObjectPlace child;
  child.parentId = controlId;
  child.parent = RefOf(controlId);
  const bool rootUpdate = parentId == 0 && m_uilib != nullptr;
  if (rootUpdate) m_uilib->BeginRootUpdate();
  for (std::uint16_t i = 0; i < children && m_binaryDataOk && !Stopped(); ++i) {
    if (child.parent.Ended()) {
      SkipBinaryRecords(children - i);
      break;
    }
    CreateBinaryControl(child, depth + 1);
  }
  // The update began on the page's root: another page's root of that id has none.
  if (rootUpdate && m_uilib != nullptr && !m_pageEnded) m_uilib->EndRootUpdate();
  return m_pageEnded || child.parent.Ended() ? 0 : controlId;
}

void UILayoutParser::SkipBinaryRecords(std::uint32_t count) {
  for (std::uint32_t i = 0; i < count && m_binaryDataOk; ++i) SkipBinaryRecord();
}

int UILayoutParser::ApplyBinaryRecord(int controlId, bool findByName, int depth) {
  if (!CheckBinaryDepth(depth)) return 0;
  IPropertySet* bag = m_bag.Get();
  if (bag == nullptr || m_uilib == nullptr) return 0;
  bag->Clear();
  const BinaryRecordHead head = ReadRecordHead();
  const std::uint16_t children = head.children;
  const std::wstring name = ReadText(head.nameBytes, Orvic::kLayoutPathChars);
  ReadBinaryProperties(head.properties, bag);
  // A record cut short is not applied half-read.
  if (!m_binaryDataOk) return 0;
  if (findByName) controlId = m_uilib->FindControlByPath(name.c_str(), controlId);
  if (controlId == 0) return 0;
  // The properties may reach handlers (a control hidden) that end the page: the rest of the
  // records is the ended page's, and names none of the next page's controls by its ids.
  const Orvic::ControlRef applied = RefOf(controlId);
  m_uilib->SetControlProperty(controlId, bag);
  for (std::uint16_t i = 0; i < children; ++i) {
    if (WalkStops(applied) || ApplyBinaryRecord(controlId, true, depth + 1) == 0) return 0;
  }
  return m_binaryDataOk ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Interface operations
// ---------------------------------------------------------------------------------------

int UILayoutParser::LoadBinaryFile(int parentId, const wchar_t* path, int clone, int cloneIndex, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered()) return 0;
  const DWORD started = plat::GetTickCount();
  int result = 0;
  if (OpenBinaryFile(path, useCache) && m_binaryLoaded) {
    m_binaryCreated.clear();
    BeginPage(parentId);
    ObjectPlace top;
    top.parentId = parentId;
    top.parent = m_page;
    top.top = true;
    top.clone = clone != 0;
    top.cloneIndex = cloneIndex;
    result = CreateBinaryControl(top, 0);
    if (m_pageEnded) {
      // What it made went with the page; the ids it noted may name another page's controls.
      result = 0;
    } else if (!m_binaryDataOk) {
      result = 0;
      if (m_uilib != nullptr && !Abandoned()) {
        if (parentId == 0) {
          m_uilib->clearall();
        } else {
          // Under an existing parent only this load's controls go; the parent's other
          // children were not made here. Each control whose parent this load did not make is
          // destroyed with its subtree, which holds the rest.
          // Over a copy: a destroy's handlers may load with this parser again.
          const std::vector<MadeControl> created = m_binaryCreated;
          for (const MadeControl& made : created) {
            const bool underMade = std::any_of(created.begin(), created.end(),
                                               [&](const MadeControl& other) { return other.id == made.parentId; });
            // One destroyed before may have taken it along, or its handlers another page's
            // control of that id.
            if (!underMade && !made.control.Ended()) m_uilib->DestroyControl(made.id);
          }
        }
      }
    } else if (clone != 0 && result != 0 && m_uilib != nullptr && !Abandoned()) {
      if (IPropertySet* bag = m_bag.Get()) {
        bag->Clear();
        bag->SetInt(Orvic::kServiceKeyLayoutContext, cloneIndex);
        m_uilib->SetControlProperty(result, bag);
      }
    }
    m_binaryCreated.clear();
  }
  FreeBinaryBuffer();
  if (result != 0) {
    const int elapsed = static_cast<int>(plat::GetTickCount() - started);
    Orvic::LogToSharedLogger(FormatSuccessLine(path, elapsed), Orvic::kBinaryLayoutSuccessLevel);
  }
  return result;
}

int UILayoutParser::ApplyBinaryNode(int controlId, const wchar_t* path, BOOL useCache) {
  const ComponentCallGuard guard(this);
  const SharedLoadScope batch;
  if (!guard.Entered()) return 0;
  int result = 0;
  if (OpenBinaryFile(path, useCache) && m_binaryLoaded) {
    // As an XML apply does: the walk stops once the page it applies to ended.
    BeginPage(controlId);
    result = ApplyBinaryRecord(controlId, controlId == 0, 0);
  }
  FreeBinaryBuffer();
  return result;
}

int UILayoutParser::GetBinaryNodeName(const wchar_t* path, wchar_t* buffer, int count, BOOL useCache) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || buffer == nullptr) return 0;
  int result = 0;
  if (OpenBinaryFile(path, useCache) && m_binaryLoaded) {
    SkipBytes(4);
    const std::uint16_t nameBytes = ReadU16();
    SkipBytes(4);
    // The byte length is compared with the character count, which leaves room for the
    // terminator whatever the name holds.
    if (nameBytes != 0 && static_cast<int>(nameBytes) < count) {
      const std::wstring name = ReadText(nameBytes, count);
      if (m_binaryDataOk) {
        const std::size_t length = std::min(name.size(), static_cast<std::size_t>(count - 1));
        name.copy(buffer, length);
        buffer[length] = L'\0';
        result = 1;
      }
    }
  }
  FreeBinaryBuffer();
  return result;
}

}  // namespace Orvic
