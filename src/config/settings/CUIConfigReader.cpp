// Reading "uiconfig.xml". Sections and keys are looked up in a fixed order, each lookup going
// on after the element found last at its level; an element that stands before one already read
// is not seen. Missing sections and keys leave their settings as they are; an absent attribute
// reads as empty text.
#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

#include "config/settings/CUIConfig.h"
#include "config/xml/XmlDocument.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"

namespace Orvic {

namespace {

constexpr const wchar_t* kRootElement = L"root";
constexpr const wchar_t* kValueAttribute = L"value";
constexpr const wchar_t* kUseVfsAttribute = L"usevfs";
// The vfs attributes compare with this exact text, so "true" leaves them off, just as "1" counts
// as off for the settings that expect kTrueText.
constexpr const wchar_t* kSwitchedOn = L"1";
constexpr const wchar_t* kTrueText = L"true";
constexpr wchar_t kFontFieldSeparator = L';';
// Five numbers, eight byte-sized values and the face name.
constexpr std::size_t kFontFieldCount = 14;
constexpr std::size_t kFontNumberFields = 5;
// Attribute buffers: most values fit the first; a longer one is read again into the second so
// that an oversized path reaches its setter and is refused there rather than read as empty.
constexpr int kAttributeChars = 1024;
constexpr int kLongAttributeChars = 65536;

// Reads the child element's attribute; false (out empty) when it is absent.
bool ReadChildAttribute(XmlDocument& document, const wchar_t* name, std::wstring& out) {
  // An absent attribute simply fails both rounds. A value too long even for the second buffer ends
  // the same way, as false with empty text.
  for (const int chars : {kAttributeChars, kLongAttributeChars}) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(chars), L'\0');
    if (document.GetChildAttribute(name, buffer.data(), chars)) {
      out.assign(buffer.data());
      return true;
    }
  }
  out.clear();
  return false;
}

// For keys where absent and empty may be treated alike; a caller that has to tell them apart uses
// ReadChildAttribute.
std::wstring ChildAttribute(XmlDocument& document, const wchar_t* name) {
  std::wstring value;
  ReadChildAttribute(document, name, value);
  return value;
}


// The fields of a font text; runs of separators count as one, so empty fields drop out.
std::vector<std::wstring_view> SplitFontText(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  std::size_t start = 0;
  // With "a;;b" the first pass takes "a" and moves to 2, the second finds a separator right there
  // and adds nothing, and the third takes "b" and moves past the end. The fields are views into
  // the text, which must outlive them.
  while (start <= text.size()) {
    std::size_t end = text.find(kFontFieldSeparator, start);
    if (end == std::wstring_view::npos) end = text.size();
    if (end > start) fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace

BOOL CUIConfig::LoadConfigFile() {
  XmlDocument document;
  // A file that does not load leaves all settings as they were.
  if (!document.Load(m_szConfigFile)) return FALSE;
  document.ResetCursor();
  if (!document.FindSibling(kRootElement) || !document.EnterChild()) return TRUE;
  // These calls follow the order in which the sections must stand in the file. With PathCfg placed
  // before RenderCfg, finding RenderCfg first would leave PathCfg unseen, so swapping calls
  // changes which files are read in full.
  ReadRenderCfg(document);
  ReadPathCfg(document);
  ReadDefault(document);
  ReadOtherCfg(document);
  ReadFreetype2Cfg(document);
  return TRUE;
}

void CUIConfig::ReadRenderCfg(XmlDocument& document) {
  if (!document.FindSibling(L"RenderCfg")) return;
  struct NumberKey {
    const wchar_t* element;
    int CUIConfig::*setting;
  };
  const auto readNumbers = [&](std::initializer_list<NumberKey> keys) {
    for (const NumberKey& key : keys) {
      // An element that is present sets its number even when its value is missing, since the empty
      // text is parsed too. Only a missing element keeps the setting.
      if (document.FindChild(key.element)) this->*key.setting = Orvic::ParseDecimalInt32(ChildAttribute(document, kValueAttribute));
    }
  };
  readNumbers({{L"Channel4CanvasID", &CUIConfig::m_nChannel4CanvasID},
               {L"NormalCanvasID", &CUIConfig::m_nNormalCanvasID},
               {L"UpdateUIMode", &CUIConfig::m_nUpdateUIMode}});
  if (document.FindChild(L"DirtyRegion")) {
    // Case does not matter here, but any other text, or none, switches the setting off.
    m_bDirtyRegion = Orvic::EqualsIgnoreAsciiCase(ChildAttribute(document, kValueAttribute), kTrueText) ? 1 : 0;
  }
  // A second list because DirtyRegion stands between the two groups; merging them would change the
  // lookup order.
  readNumbers({{L"ImgEngine", &CUIConfig::m_nImgEngine},
               {L"FontEngine", &CUIConfig::m_nFontEngine},
               {L"Img3DEngine", &CUIConfig::m_nImg3DEngine},
               {L"Font3DEngine", &CUIConfig::m_nFont3DEngine}});
}

void CUIConfig::ReadPathSetting(int pathId, const std::wstring& text) {
  // After a refusal the raw text stays in step with the path that was kept.
  if (!ApplyPath(pathId, text.c_str())) return;
  // An accepted text is shorter than a slot, so it fits with its terminator. That holds only for a
  // text without a terminator inside it, because ApplyPath measures up to the first one.
  const std::size_t length = text.size();
  text.copy(m_szRawPaths[pathId], length);
  m_szRawPaths[pathId][length] = L'\0';
}

void CUIConfig::ReadPathCfg(XmlDocument& document) {
  if (!document.FindSibling(L"PathCfg")) return;
  if (document.FindChild(L"vfs")) {
    m_vfsConfig.useVfs = ChildAttribute(document, L"use") == kSwitchedOn ? 1 : 0;
    std::wstring file(m_vfsConfig.file);
    // The copy below makes no length check of its own, so it depends on MakeFilePath accepting
    // only what the field can hold.
    if (Orvic::MakeFilePath(ChildAttribute(document, L"file"), file)) {
      file.copy(m_vfsConfig.file, file.size());
      m_vfsConfig.file[file.size()] = L'\0';
    }
  }

  struct PathKey {
    const wchar_t* element;
    int pathId;
    std::int32_t UIVfsConfig::*usesVfs;  // null when the element has no "usevfs"
  };
  const auto readPaths = [&](std::initializer_list<PathKey> keys) {
    for (const PathKey& key : keys) {
      if (!document.FindChild(key.element)) continue;
      if (key.usesVfs != nullptr) {
        // Set before the path, so a listener called by ReadPathSetting already sees the new flag
        // through GetVfsConfig. The flag also stays when the path is then refused.
        m_vfsConfig.*key.usesVfs = ChildAttribute(document, kUseVfsAttribute) == kSwitchedOn ? 1 : 0;
      }
      ReadPathSetting(key.pathId, ChildAttribute(document, kValueAttribute));
    }
  };
  readPaths({{L"ResRootPath", kResRootPathId, &UIVfsConfig::resRootUsesVfs},
             {L"StyleRootPath", kStyleRootPathId, nullptr},
             {L"LayoutRootPath", kLayoutRootPathId, nullptr},
             {L"LibRootPath", kLibRootPathId, nullptr},
             {L"ScriptRootPath", kScriptRootPathId, &UIVfsConfig::scriptRootUsesVfs}});
  if (document.FindChild(L"Name2IDFileRootPath")) {
    ReadPathSetting(kName2IDFileId, ChildAttribute(document, kValueAttribute));
  } else {
    // Without an entry the raw text is resolved again, at first "config\name2id.xml", which
    // replaces the folder the slot starts with. On a later load this also replaces a path given
    // through the setter, since the setter leaves the raw text alone.
    SetName2IDFilePath(m_szRawPaths[kName2IDFileId]);
  }
  readPaths({{L"CursorConfigFile", kCursorConfigFileId, nullptr},
             {L"CustomEventFile", kCustomEventFileId, nullptr},
             {L"RichEditMacroFile", kRichEditMacroFileId, nullptr},
             {L"LocalizationFile", kLocalizationFileId, nullptr},
             {L"ResReDirPath", kResReDirPathId, nullptr},
             {L"AudioConfigFile", kAudioConfigFileId, nullptr}});
  if (document.FindChild(L"ReadBinaryLayoutFile")) {
    // Case matters here, unlike for DirtyRegion: "True" gives 0.
    m_bReadBinaryLayoutFile = ChildAttribute(document, kValueAttribute) == kTrueText ? 1 : 0;
  }
}

void CUIConfig::ReadDefault(XmlDocument& document) {
  if (!document.FindSibling(L"Default")) return;
  if (document.FindChild(L"Font")) ApplyFontText(ChildAttribute(document, kValueAttribute));
}

void CUIConfig::ApplyFontText(std::wstring_view text) {
  const std::vector<std::wstring_view> fields = SplitFontText(text);
  // Empty fields have already dropped out, so a text with an empty face name counts 13 fields and
  // is turned down as a whole.
  if (fields.size() != kFontFieldCount) return;
  // Filled apart from the member, which then changes in one step.
  LOGFONTW font{};
  LONG* const numbers[kFontNumberFields] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                                            &font.lfWeight};
  BYTE* const bytes[] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                         &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  static_assert(kFontNumberFields + sizeof(bytes) / sizeof(bytes[0]) + 1 == kFontFieldCount);
  std::size_t field = 0;
  for (LONG* number : numbers) *number = Orvic::ParseDecimalInt32(fields[field++]);
  // Keeps the low eight bits: 400 becomes 144 and -1 becomes 255.
  for (BYTE* byte : bytes) *byte = static_cast<BYTE>(Orvic::ParseDecimalInt32(fields[field++]) & 0xFF);
  // The index is now 13, after five numbers and eight bytes, which is the last field.
  Orvic::SetFontFaceName(font, fields[field]);
  m_defaultFont = font;
}

void CUIConfig::ReadOtherCfg(XmlDocument& document) {
  if (!document.FindSibling(L"OtherCfg")) return;
  if (document.FindChild(L"Drag")) {
    // Once the element is there, all five values are replaced; an attribute left out is parsed as
    // empty text and does not keep its old number.
    m_dragConfig.dragMode = Orvic::ParseDecimalInt32(ChildAttribute(document, L"DragMode"));
    m_dragConfig.startMode = Orvic::ParseDecimalInt32(ChildAttribute(document, L"StartMode"));
    m_dragConfig.delayTime = Orvic::ParseDecimalInt32(ChildAttribute(document, L"DelayTime"));
    m_dragConfig.pixelNumber = Orvic::ParseDecimalInt32(ChildAttribute(document, L"PixelNumber"));
    m_dragConfig.dragObjPos = Orvic::ParseDecimalInt32(ChildAttribute(document, L"DragObjPos"));
  }
  std::wstring delimiter;
  // This attribute is spelled "Value", not "value" as elsewhere. When it is absent the delimiter
  // stays in force, which ChildAttribute could not tell from an empty one.
  if (document.FindChild(L"Delimiter") && ReadChildAttribute(document, L"Value", delimiter)) {
    // The field holds four characters; a longer text keeps its first four.
    const std::size_t length = std::min<std::size_t>(delimiter.size(), Orvic::kDelimiterChars - 1);
    delimiter.copy(m_szDelimiter, length);
    m_szDelimiter[length] = L'\0';
  }
  if (document.FindChild(L"IME")) m_nIMEUIDoIt = Orvic::ParseDecimalInt32(ChildAttribute(document, L"UIDoIt"));
  if (document.FindChild(L"Shortcut")) {
    // The file states the opposite of the member: Enable="1" stores 0 and Enable="0" stores 1.
    m_nShortcutDisabled = Orvic::ParseDecimalInt32(ChildAttribute(document, L"Enable")) == 0 ? 1 : 0;
  }
}

void CUIConfig::ReadFreetype2Cfg(XmlDocument& document) {
  if (!document.FindSibling(L"Freetype2Cfg")) return;
  if (document.FindChild(L"FT2Path")) {
    const std::wstring value = ChildAttribute(document, kValueAttribute);
    std::wstring path;
    // An empty value empties the path; one that does not fit keeps it.
    if (Orvic::MakeFilePath(value, path)) m_ft2Path.assign(path.begin(), path.end());
  }
  // Each lookup goes on after the element found last, so the loop visits the entries in turn and
  // ends when none is left. Entries that stand before FT2Path are passed over.
  while (document.FindChild(L"FT2File")) {
    const std::wstring font = ChildAttribute(document, L"font");
    // Kept as written; GetFT2FontFile puts the folder in front at lookup. The map is not emptied
    // between loads, so an entry from an earlier file also wins over a later one.
    const std::wstring file = ChildAttribute(document, L"file");
    // emplace keeps an entry already there: a font's first file wins.
    m_ft2Fonts.emplace(ConfigWString(font.begin(), font.end()), ConfigWString(file.begin(), file.end()));
  }
}

}  // namespace Orvic
