// Controls driven by input no one planned. The input is
//   [family byte] operations...
// The family byte picks a small page of one control family, which is restored into a window at
// the screen's origin; then each operation takes its opcode byte and its argument bytes (bytes
// past the end read as 0) and acts as a user, a host or a script would:
//   pointer moves, presses, releases, clicks, double clicks, drags and wheel turns at points
//   of the page, queued as the mouse gives them; key presses and releases and characters,
//   queued for the window with the keyboard focus; clock steps; resizes of a control or of
//   the page's window; a property of a control set by name (a name of the control's class,
//   a value from a table of texts or from the input); content handed to a control through
//   its interface (markup, text, items, rows); a control of the page (a part of a composite
//   included) destroyed by name; the page cleared and restored; the page drawn.
// A control is picked by the operation's pick byte: with its high bit one of the objects the
// page names, else any control of the page's tree at that moment (parts of composites too).
// With ORVIC_FUZZ_TRACE set, the operations and the controls they picked are written out.
// Besides the sanitizers and the page's own checks (no debug break, no message loop that
// never settles), clearing the page must leave the live component count where it was before
// the page was restored.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/PropertyTableData.h"
#include "orvic/IComboBox.h"
#include "orvic/IHeader.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IListBox.h"
#include "orvic/IMenu.h"
#include "orvic/IRichEdit.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IScrollBar.h"
#include "orvic/ISlider.h"
#include "orvic/ISoftKeyboard.h"
#include "orvic/ITable.h"
#include "orvic/ITree.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "targets/FuzzTargets.h"
#include "targets/LivePage.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "control_input";
constexpr std::size_t kMaxOperations = 96;
constexpr int kPageWidth = 240;
constexpr int kPageHeight = 180;
constexpr std::size_t kMaxTreeControls = 256;
constexpr int kMaxTreeDepth = 32;
constexpr std::size_t kMaxRawValueBytes = 24;

// ---------------------------------------------------------------------------------------
// The pages
// ---------------------------------------------------------------------------------------

// A family: the page file's name and the objects on it.
struct Family {
  const wchar_t* file;
  std::vector<LivePageControl> controls;
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {L"input_chat.xml",
       // A chat line of one row: a link across most of it and a picture; whatever comes
       // next pushes them out.
       {{"RichTextBox", "Chat", 10, 10, 200, 60,
         "<Property Name=\"MaxWidth\" Value=\"200\"/><Property Name=\"WordBreak\" Value=\"true\"/>"
         "<Property Name=\"MaxLineCount\" Value=\"1\"/><Property Name=\"SelectEnable\" Value=\"true\"/>"
         "<Property Name=\"UseTextCaption\" Value=\"false\"/>" +
             LivePageProperty("Caption", XmlAttributeText(L"<a id=\"5\" name=\"home\" tip=\"t\">link link link link</a><img src=\"" +
                                                          LivePagePicturePath() +
                                                          L"\" id=\"2\" tip=\"i\" width=\"12\" height=\"12\"></img>"))},
        {"ScrollBar", "Bar", 220, 10, 16, 150, "<Property Name=\"UpperRange\" Value=\"50\"/>"},
        {"StaticText", "Note", 10, 80, 200, 20, "<Property Name=\"Caption\" Value=\"note\"/>"}}},
      {L"input_editors.xml",
       {{"RichEdit2", "Editor", 10, 10, 200, 60,
         "<Property Name=\"UseTextCaption\" Value=\"false\"/><Property Name=\"InputMaxCharacters\" Value=\"200\"/>"
         "<Property Name=\"Caption\" Value=\"&lt;font bold=&quot;1&quot;&gt;Hi&lt;/font&gt; there &lt;a id=&quot;7&quot;&gt;link&lt;/a&gt;\"/>"},
        {"Edit", "Field", 10, 90, 200, 22, "<Property Name=\"Caption\" Value=\"text\"/>"},
        {"CheckBox", "Check", 10, 130, 100, 20, "<Property Name=\"Caption\" Value=\"check\"/>"}}},
      {L"input_news.xml",
       {{"RichEdit", "News", 10, 10, 220, 100,
         "<Property Name=\"MaxLineCount\" Value=\"3\"/><Property Name=\"SelectEnable\" Value=\"true\"/>"
         "<Property Name=\"WordBreak\" Value=\"true\"/><Property Name=\"OneByOneShowTime\" Value=\"10\"/>"
         "<Property Name=\"UseTextCaption\" Value=\"false\"/>"
         "<Property Name=\"Caption\" Value=\"Top &lt;a id=&quot;1&quot; tip=&quot;t&quot; href=&quot;h&quot;&gt;more&lt;/a&gt;&lt;br&gt;"
         "&lt;a id=&quot;2&quot; mc=&quot;0x2040C0,0x20A0E0&quot; ft=&quot;40&quot;&gt;flash&lt;/a&gt;&lt;br&gt;end\"/>"}}},
      {L"input_lists.xml",
       {{"ListBox", "List", 10, 10, 120, 100,
         "<Property Name=\"ItemHeight\" Value=\"20\"/><Property Name=\"EnableKey\" Value=\"true\"/>"
         "<Property Name=\"HoverBackground\" Value=\"COLOR:RGB:200,220,255;\"/>"
         "<Property Name=\"Content\" Value=\"a,b,c,d,e,f\"/>"}}},
      {L"input_header.xml",
       {{"Header", "Columns", 10, 10, 220, 26,
         "<Property Name=\"HeaderInitParam\" Value=\"Name, ,0,80,Left,30,0, ,Size, ,0,60,Right,20,1, ,Type, ,0,60,Center,20,0,\"/>"}}},
      {L"input_table.xml",
       {{"Table", "Grid", 10, 10, 220, 120,
         "<Property Name=\"TableRowHeight\" Value=\"20\"/><Property Name=\"EnableKey\" Value=\"true\"/>"
         "<Property Name=\"TableInitParam\" Value=\"70,70,70:a,,b,,c,,d,,e,,f,,g,,h,,i,\"/>"}}},
      {L"input_tree.xml",
       {{"Tree", "Folders", 10, 10, 200, 140, "<Property Name=\"ItemHeight\" Value=\"20\"/><Property Name=\"IndentLength\" Value=\"16\"/>"}}},
      {L"input_menu.xml",
       {{"Menu", "Popup", 10, 10, 100, 20,
         "<Property Name=\"ItemHeight\" Value=\"20\"/><Property Name=\"ItemSet\" Value=\"Str:Open;Str:Save;Sep;Str:Exit\"/>"},
        {"Button", "Open", 10, 140, 80, 24, "<Property Name=\"Caption\" Value=\"open\"/>"}}},
      {L"input_choices.xml",
       {{"ComboBox", "Choice", 10, 10, 120, 24, "<Property Name=\"Content\" Value=\"one,two,three,four,five\"/>"},
        {"Slider", "Volume", 10, 60, 200, 16, "<Property Name=\"UpperRange\" Value=\"100\"/><Property Name=\"CurrentPosition\" Value=\"40\"/>"},
        {"ScrollBar", "Down", 220, 10, 16, 150, "<Property Name=\"UpperRange\" Value=\"10\"/><Property Name=\"CurrentPosition\" Value=\"3\"/>"}}},
      {L"input_icons.xml",
       {{"IconBoxGrid", "Icons", 10, 10, 150, 100,
         "<Property Name=\"IconboxWidth\" Value=\"40\"/><Property Name=\"IconboxHeight\" Value=\"40\"/>"
         "<Property Name=\"IconboxCount\" Value=\"6\"/><Property Name=\"ColSpace\" Value=\"5\"/>"},
        {"SoftKeyboard", "Keys", 10, 120, 220, 50, "",
         "<UIObject Type=\"Button\" Name=\"q\"><Properties><Property Name=\"Width\" Value=\"18\"/><Property Name=\"Height\" Value=\"18\"/></Properties></UIObject>"
         "<UIObject Type=\"Button\" Name=\"1!\"><Properties><Property Name=\"XOffset\" Value=\"20\"/><Property Name=\"Width\" Value=\"18\"/>"
         "<Property Name=\"Height\" Value=\"18\"/></Properties></UIObject>"
         "<UIObject Type=\"Button\" Name=\"Backspace\"><Properties><Property Name=\"XOffset\" Value=\"40\"/><Property Name=\"Width\" Value=\"18\"/>"
         "<Property Name=\"Height\" Value=\"18\"/></Properties></UIObject>"
         "<UIObject Type=\"CheckBox\" Name=\"Shift\"><Properties><Property Name=\"XOffset\" Value=\"60\"/><Property Name=\"Width\" Value=\"18\"/>"
         "<Property Name=\"Height\" Value=\"18\"/></Properties></UIObject>"
         "<UIObject Type=\"CheckBox\" Name=\"CapsLock\"><Properties><Property Name=\"XOffset\" Value=\"80\"/><Property Name=\"Width\" Value=\"18\"/>"
         "<Property Name=\"Height\" Value=\"18\"/></Properties></UIObject>"}}},
  };
  return families;
}

const std::vector<LivePageFile>& PageFiles() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const Family& family : Families()) all.push_back(LivePageText(kPageWidth, kPageHeight, family.controls));
    return all;
  }();
  static const std::vector<LivePageFile> files = [] {
    std::vector<LivePageFile> all;
    for (std::size_t i = 0; i < Families().size(); ++i) all.push_back({Families()[i].file, texts[i].c_str()});
    return all;
  }();
  return files;
}

// ---------------------------------------------------------------------------------------
// The tables the operations pick from
// ---------------------------------------------------------------------------------------

constexpr UINT kKeys[] = {
    plat::VK_LEFT,  plat::VK_RIGHT, plat::VK_UP,     plat::VK_DOWN,   plat::VK_HOME,  plat::VK_END,
    plat::VK_PRIOR, plat::VK_NEXT,  plat::VK_RETURN, plat::VK_BACK,   plat::VK_DELETE, plat::VK_TAB,
    plat::VK_ESCAPE, plat::VK_SPACE, plat::VK_SHIFT, plat::VK_CONTROL, plat::VK_MENU, plat::VK_INSERT,
    'A', 'C', 'V', 'X', 'Z', '1', plat::VK_F1, plat::VK_F4, plat::VK_APPS,
};

constexpr wchar_t kCharacters[] = {L'a', L'Z', L'0', L' ', L'<', L'>', L'&', L'"', L'=', L';', L',',
                                   L'\t', L'\r', L'\n', L'\b', L'\x7F', L'\x4E00', L'\xE9', L'\xFFFD'};

// Content: markup for the rich text controls, text for the rest.
constexpr const wchar_t* kTexts[] = {
    L"plain words that wrap across the row",
    L"<a id=\"3\" name=\"n\" tip=\"tip\">a link</a> after",
    L"<img src=\"x.png\" id=\"4\" name=\"m\" tip=\"i\" width=\"12\" height=\"9\"></img>",
    L"<br><br>two rows<br>",
    L"<font color=\"0xff\" size=\"20\" bold=\"1\" alpha=\"100\" ef=\"Border:ff,ff,1;\">big</font>",
    L"<xmp><b>&lt;</xmp>",
    L"&lt;&gt;&blank;&equal;&quot;",
    L"",
    L"a,b,,c",
    L"Str:One;Sep;Str:Two",
    L"\x4E00\x4E8C\x4E09 wide",
    L"a very long line without a single break in it that goes on past the width of the control",
};

// Values a property may take beside raw input; the ends of the int range and numbers far past
// any screen among them, as a careless layout or script gives them.
constexpr const wchar_t* kValues[] = {
    L"0", L"1", L"-1", L"2", L"7", L"20", L"100", L"300", L"-300", L"9999", L"-9999",
    L"2147483647", L"-2147483648", L"99999999", L"-99999999", L"1073741824", L"4294967295",
    L"2147483647,2147483647,2147483647,2147483647", L"-2147483648,0,2147483647,99999999",
    L"true", L"false", L"RGB:255,0,0", L"0x00ff00", L"INDEX:1", L"COLOR:RGB:64,64,255;",
    L"ONEIMAGE:x.png?0,0,4,4;Tile", L"1,2,3,4", L"-5,0,300,2", L"", L"a,b,c", L"Str:a;Sep;Str:b",
    L"-13;0;0;0;700;1;1;0;0;0;0;0;0;TestFixed", L"<font color=\"0xff\">x</font><br><a id=\"1\">l</a>",
    L"Left", L"Center", L"Right", L"Up", L"Down", L"win",
};

enum Operation : std::uint8_t {
  kMove, kPress, kRelease, kClick, kDoubleClick, kDrag, kWheel, kKey, kChar, kClock, kResize,
  kSetProperty, kContent, kDestroy, kRestore, kPresent, kOperationCount
};

// Reads the operation bytes; past the end every byte is 0.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool AtEnd() const { return m_at >= m_size; }
  std::uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
  int X() { return Next() * kPageWidth / 256; }
  int Y() { return Next() * kPageHeight / 256; }
  // Up to most bytes of raw text, their count first.
  std::wstring Text(std::size_t most) {
    const std::size_t count = std::min<std::size_t>(Next() % (most + 1), m_size - std::min(m_at, m_size));
    std::string bytes(reinterpret_cast<const char*>(m_data + std::min(m_at, m_size)), count);
    m_at += count;
    std::wstring text = plat::Utf8ToWide(bytes);
    text.resize(std::wcslen(text.c_str()));
    return text;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// The page's controls in tree order (the root first), parts of composites included.
std::vector<int> ControlTree(LivePage& page) {
  std::vector<int> ids;
  IControl* root = page.Lib() != nullptr ? page.Lib()->GetRootControl() : nullptr;
  std::vector<std::pair<IControl*, int>> pending;
  if (root != nullptr) pending.emplace_back(root, 0);
  while (!pending.empty() && ids.size() < kMaxTreeControls) {
    auto [control, depth] = pending.back();
    pending.pop_back();
    ids.push_back(control->GetControlID());
    if (depth >= kMaxTreeDepth) continue;
    for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
      pending.emplace_back(child, depth + 1);
  }
  return ids;
}

// The property names of a control class: the common rows, then the class's groups and rows.
std::vector<const PropertyRowData*> PropertyRows(std::uint32_t classId) {
  std::vector<const PropertyRowData*> rows;
  for (const PropertyRowData& row : GetCommonPropertyRows()) rows.push_back(&row);
  for (const ClassTableData& table : GetClassTableData()) {
    if (static_cast<std::uint32_t>(table.classId) != classId) continue;
    for (std::span<const PropertyRowData> group : table.groups) {
      for (const PropertyRowData& row : group) rows.push_back(&row);
    }
    for (const PropertyRowData& row : table.rows) rows.push_back(&row);
  }
  return rows;
}

// A keyword of the enumeration the row reads, else a value of the table.
std::wstring ValueFor(const PropertyRowData& row, std::uint8_t pick) {
  if (row.kind == kTextKindEnum) {
    for (const EnumerationData& enumeration : GetEnumerationData()) {
      if (std::find(enumeration.propertyIds.begin(), enumeration.propertyIds.end(), row.id) == enumeration.propertyIds.end())
        continue;
      if (!enumeration.keywords.empty() && pick % 2 == 0)
        return enumeration.keywords[(pick / 2) % enumeration.keywords.size()].keyword;
    }
  }
  return kValues[pick % std::size(kValues)];
}

// The control an operation acts on: with the pick's high bit, one of the objects the family's
// page names (what a host or a script would hold); otherwise any control of the page's tree,
// the parts of composites included.
int Pick(LivePage& page, const Family& family, std::uint8_t pick) {
  if ((pick & 0x80) != 0) {
    const LivePageControl& named = family.controls[(pick & 0x7F) % family.controls.size()];
    if (const int id = page.Find(plat::Utf8ToWide(named.name).c_str())) return id;
  }
  const std::vector<int> ids = ControlTree(page);
  return ids.empty() ? 0 : ids[pick % ids.size()];
}

// With ORVIC_FUZZ_TRACE set, each operation and the control it picked are written to standard
// error, to read a finding by.
constexpr const char* kOperationNames[] = {"move", "press/release", "press/release", "click", "double click",
                                           "drag", "wheel", "key", "char", "clock", "resize", "property",
                                           "content", "destroy", "restore", "present"};
bool Tracing() {
  static const bool tracing = std::getenv("ORVIC_FUZZ_TRACE") != nullptr;
  return tracing;
}
void Trace(LivePage& page, Operation operation, int id) {
  if (!Tracing()) return;
  wchar_t name[64] = {};
  IControl* control = page.Control(id);
  if (control != nullptr) control->GetName(name, 64);
  const std::string picked =
      control != nullptr ? "\"" + plat::WideToUtf8(name) + "\" (" + std::to_string(control->GetTypeID()) + ")" : "";
  std::fprintf(stderr, "control_input: %s %s\n", kOperationNames[operation], picked.c_str());
}

void SetProperty(LivePage& page, int id, ByteReader& in) {
  IControl* control = page.Control(id);
  const std::uint8_t rowPick = in.Next();
  const std::uint8_t valuePick = in.Next();
  const std::wstring raw = (valuePick & 0x80) != 0 ? in.Text(kMaxRawValueBytes) : std::wstring();
  if (control == nullptr) return;
  const std::vector<const PropertyRowData*> rows = PropertyRows(control->GetTypeID());
  if (rows.empty()) return;
  const PropertyRowData& row = *rows[rowPick % rows.size()];
  const std::wstring value = (valuePick & 0x80) != 0 ? raw : ValueFor(row, valuePick);
  if (Tracing()) std::fprintf(stderr, "  %s=\"%s\"\n", plat::WideToUtf8(row.name).c_str(), plat::WideToUtf8(value).c_str());
  page.SetPropertyText(id, row.name, value.c_str());
}

// Content through the control's own interface, as a host or a script hands it.
void GiveContent(LivePage& page, int id, std::uint8_t what, std::uint8_t which) {
  IControl* control = page.Control(id);
  if (control == nullptr) return;
  const wchar_t* text = kTexts[which % std::size(kTexts)];
  const int number = which;
  if (auto* box = dynamic_cast<IRichTextBox*>(control)) {
    switch (what % 6) {
      case 0: box->AppendHtmlString(text); break;
      case 1: box->AppendText(text); break;
      case 2: box->Clear(); break;
      case 3: box->FindText(L"o"); break;
      case 4: {
        LOGFONTW font{};
        COLORREF color = 0;
        box->GetFont(&font, &color, nullptr, nullptr);
        font.lfHeight = -(8 + number % 20);
        color = static_cast<COLORREF>(number) * 0x10101u;
        box->SetFont(&font, &color, nullptr, nullptr);
        break;
      }
      default: box->SetLinkAsText(number % 2); break;
    }
  } else if (auto* editor = dynamic_cast<IRichEdit2*>(control)) {
    switch (what % 6) {
      case 0: editor->AppendHtmlString(text); break;
      case 1: editor->InsertHtmlString(text); break;
      case 2: editor->InsertText(text); break;
      case 3: editor->DeleteText(number % 7 - 1, number % 11); break;
      case 4: editor->Clear(); break;
      default: editor->AppendText(text); break;
    }
  } else if (auto* news = dynamic_cast<IRichEdit*>(control)) {
    switch (what % 7) {
      case 0: news->PushBackHtmlString(text); break;
      case 1: news->PushBackText(text); break;
      case 2: news->Clear(); break;
      case 3: news->SetScrollMode(number % 2); break;
      case 4: news->ScrollPageDown(number % 200); break;
      case 5: news->ScrollPageUp(number % 200); break;
      default: news->FinishOneByOneShow(); break;
    }
  } else if (auto* list = dynamic_cast<IListBox*>(control)) {
    switch (what % 6) {
      case 0: list->AddString(text); break;
      case 1: list->InsertString(text, number % 16 - 1); break;
      case 2: list->DeleteItem(number % 16 - 1); break;
      case 3: list->DeleteAllItems(); break;
      case 4: list->SetCurSel(number % 16 - 1); break;
      default: list->EnsureVisible(number % 16 - 1); break;
    }
  } else if (auto* header = dynamic_cast<IHeader*>(control)) {
    HeaderItemInfo info{};
    info.pszText = text;
    info.nWidth = number % 90;
    switch (what % 4) {
      case 0: header->AddItem(&info); break;
      case 1: header->InsertItem(&info, number % 5 - 1); break;
      case 2: header->DeleteItem(number % 5 - 1); break;
      default: header->SetScrollOffset(number * 3); break;
    }
  } else if (auto* table = dynamic_cast<ITable*>(control)) {
    switch (what % 7) {
      case 0: table->AppendRow(number, 1); break;
      case 1: table->DeleteRow(number % 8 - 1, 1); break;
      case 2: table->AppendColumnSimple(number % 90, 1); break;
      case 3: table->DeleteColumn(number % 5 - 1, 1); break;
      case 4: table->SetItem(text, nullptr, number % 8, number % 4); break;
      case 5: table->SelectItem(number % 4, number % 8); break;
      default: table->DeleteAllRow(); break;
    }
  } else if (auto* tree = dynamic_cast<ITree*>(control)) {
    const std::uint32_t selected = tree->GetSelectedItem();
    switch (what % 5) {
      case 0: tree->InsertTextItem(text, 0, 0, static_cast<std::uint32_t>(number), selected, 0, TRUE); break;
      case 1: tree->DeleteItem(selected, TRUE); break;
      case 2: tree->Expand(selected, number % 3); break;
      case 3: tree->SelectItem(tree->GetChildItem(tree->GetRootItem())); break;
      default: tree->DeleteAllItems(); break;
    }
  } else if (auto* menu = dynamic_cast<IMenu*>(control)) {
    switch (what % 4) {
      case 0: menu->TrackPopup(number % kPageWidth, number % kPageHeight, 0); break;
      case 1:
        if (IMenuItem* item = menu->CreateItem(number % 2)) {
          item->SetText(text);
          if (!menu->AppendItem(item)) menu->DestroyItem(item);
        }
        break;
      case 2: menu->DeleteItemAt(static_cast<unsigned>(number % 6)); break;
      default: menu->DeleteAllItems(); break;
    }
  } else if (auto* combo = dynamic_cast<IComboBox*>(control)) {
    switch (what % 5) {
      case 0: combo->AddString(text); break;
      case 1: combo->DeleteItem(number % 8 - 1); break;
      case 2: combo->SetCurSel(number % 8 - 1); break;
      case 3: combo->SetText(text); break;
      default: combo->ResetContent(); break;
    }
  } else if (auto* slider = dynamic_cast<ISlider*>(control)) {
    if (what % 2 == 0) {
      slider->SetRange(number % 5 - 2, number * 7, TRUE);
    } else {
      slider->SetPos(number - 20, TRUE);
    }
  } else if (auto* bar = dynamic_cast<IScrollBar*>(control)) {
    if (what % 2 == 0) {
      bar->SetScrollRange(number * 13, number % 50, number % 7, 0, 0);
    } else {
      bar->ScrollBy(number - 128);
    }
  } else if (auto* grid = dynamic_cast<IIconBoxGrid*>(control)) {
    switch (what % 4) {
      case 0: grid->SetIconBoxCount(number % 12); break;
      case 1: grid->SetCenterText(number % 8, text); break;
      case 2: grid->SetLayerImages(number % 8, text); break;
      default: grid->ClearAllImages(); break;
    }
  } else if (auto* keyboard = dynamic_cast<ISoftKeyboard*>(control)) {
    switch (what % 3) {
      case 0: keyboard->ShuffleKeys(); break;
      case 1: keyboard->SetShift(number % 2); break;
      default: keyboard->SetCapsLock(number % 2); break;
    }
  } else {
    control->SetToolTipText(text);
  }
  page.Pump();
}

void Destroy(LivePage& page, int id) {
  IControl* control = page.Control(id);
  if (control == nullptr) return;
  wchar_t name[64] = {};
  if (control->GetName(name, 64) == FALSE) return;
  IControl* parent = control->GetParent();
  const int found = page.Lib()->FindControlByName(name, parent != nullptr ? parent->GetControlID() : 0);
  if (found != 0) page.Lib()->DestroyControl(found);
  page.Pump();
}

void Resize(LivePage& page, int id, int width, int height) {
  IControl* control = page.Control(id);
  if (control == nullptr) return;
  if (control->GetParent() == nullptr) {
    // The user drags the window's frame.
    if (const HWND window = control->GetHostWindow()) plat::MoveWindow(window, 0, 0, width, height, TRUE);
  } else {
    RECT rect{};
    control->GetRect(&rect, FALSE);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    control->SetRect(&rect);
  }
  page.Pump();
}

void Run(LivePage& page, const Family& family, ByteReader& in) {
  using plat::headless::MouseButton;
  for (std::size_t step = 0; step < kMaxOperations && !in.AtEnd(); ++step) {
    const auto operation = static_cast<Operation>(in.Next() % kOperationCount);
    Trace(page, operation, 0);
    switch (operation) {
      case kMove: {
        const int x = in.X();
        const int y = in.Y();
        page.MouseMove(x, y);
        break;
      }
      case kPress:
      case kRelease: {
        const bool down = in.Next() % 2 == 0;
        const auto button = static_cast<MouseButton>(in.Next() % 3);
        const int x = in.X();
        const int y = in.Y();
        page.MouseButton(button, down, x, y);
        break;
      }
      case kClick:
      case kDoubleClick: {
        const int x = in.X();
        const int y = in.Y();
        const int clicks = in.Next() % 2 + 1;
        for (int i = 0; i < clicks; ++i) {
          page.MouseButton(MouseButton::Left, true, x, y);
          page.MouseButton(MouseButton::Left, false, x, y);
        }
        break;
      }
      case kDrag: {
        const int x0 = in.X();
        const int y0 = in.Y();
        const int x1 = in.X();
        const int y1 = in.Y();
        page.MouseMove(x0, y0);
        page.MouseButton(MouseButton::Left, true, x0, y0);
        page.MouseMove((x0 + x1) / 2, (y0 + y1) / 2);
        page.MouseMove(x1, y1);
        page.MouseButton(MouseButton::Left, false, x1, y1);
        break;
      }
      case kWheel: {
        const int delta = static_cast<std::int8_t>(in.Next()) * plat::WHEEL_DELTA / 32;
        const int x = in.X();
        const int y = in.Y();
        page.Wheel(delta, x, y);
        break;
      }
      case kKey: {
        const UINT key = kKeys[in.Next() % std::size(kKeys)];
        switch (in.Next() % 3) {
          case 0: page.Key(key, true); break;
          case 1: page.Key(key, false); break;
          default: page.Key(key, true); page.Key(key, false); break;
        }
        break;
      }
      case kChar: {
        const std::uint8_t pick = in.Next();
        page.Char(pick < 128 ? kCharacters[pick % std::size(kCharacters)] : static_cast<wchar_t>(pick));
        break;
      }
      case kClock:
        page.Advance(static_cast<DWORD>(in.Next()) * 10);
        break;
      case kResize: {
        const int id = Pick(page, family, in.Next());
        Trace(page, operation, id);
        const int width = in.Next() + 1;
        const int height = in.Next() + 1;
        Resize(page, id, width, height);
        break;
      }
      case kSetProperty: {
        const int id = Pick(page, family, in.Next());
        Trace(page, operation, id);
        SetProperty(page, id, in);
        break;
      }
      case kContent: {
        const int id = Pick(page, family, in.Next());
        Trace(page, operation, id);
        const std::uint8_t what = in.Next();
        GiveContent(page, id, what, in.Next());
        break;
      }
      case kDestroy: {
        // Never the page itself: that is what clearing does.
        const std::vector<int> ids = ControlTree(page);
        if (ids.size() > 1) {
          const int id = ids[1 + in.Next() % (ids.size() - 1)];
          Trace(page, operation, id);
          Destroy(page, id);
        }
        break;
      }
      case kRestore:
        page.Clear();
        page.Restore(family.file);
        break;
      case kPresent:
      case kOperationCount:
        page.Present();
        break;
    }
  }
}

}  // namespace

void FuzzControlInput(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  if (size < 1) return;
  const Family& family = Families()[data[0] % Families().size()];
  LivePage page(kTarget, PageFiles());
  if (!FuzzCheck(page.Restore(family.file), page.Fault("the page did not restore"))) return;
  if (Tracing()) {
    for (int id : ControlTree(page)) Trace(page, kPresent, id);
  }
  ByteReader in(data + 1, size - 1);
  Run(page, family, in);
}

}  // namespace OrvicTest
