// The texts a skin or a host hands the controls, each read by a live control on a restored
// page. The input is
//   [reader byte] [parameter byte] text (UTF-8)
// and the reader byte picks the reader:
//   0 a menu's "ItemSet" (set as a property of the shown menu),
//   1 a table's "TableInitParam" and 2 a header's "HeaderInitParam" (in the layout, then set
//     again as a property),
//   3 a list box's "Content" (in the layout: it is read when the list is made),
//   4 the icon box's texts: its icon size, layer list and foreground through their properties,
//     its three texts and their fonts through its interface, cut at each byte 0x01,
//   5 the soft keyboard's key names (one per line; the parameter byte's bits leave out the
//     Shift and CapsLock boxes and the Backspace key), its keys clicked and shuffled,
//   6 a frame animation description ("qmr") played by a frame image animation control.
// After its text, the page is drawn and the pointer moves, presses and turns the wheel over the
// control. What must hold besides the sanitizers: the counts a control answers are not
// negative and every item they count can be read (texts terminated inside their buffer); a
// menu holds exactly the items its text names, with their captions; a text set a second time
// reads the same; a key event carries a character of a key's name; the live component count
// comes back when the page is cleared.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/IHeader.h"
#include "orvic/IIconBox.h"
#include "orvic/IListBox.h"
#include "orvic/IMenu.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/IPropertySet.h"
#include "orvic/ISoftKeyboard.h"
#include "orvic/ITable.h"
#include "platform/Kernel.h"
#include "support/RecordingControlHook.h"
#include "targets/FuzzTargets.h"
#include "targets/LivePage.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "control_texts";
constexpr std::size_t kHeaderBytes = 2;
constexpr wchar_t kPartSeparator = L'\x01';

enum class Reader { MenuItems, TableInit, HeaderInit, ListContent, IconBoxTexts, KeyNames, FrameAnimation, Count };

// The page every reader's control sits on, at the screen's origin.
constexpr int kPageWidth = 240;
constexpr int kPageHeight = 180;
constexpr const wchar_t* kPageFile = L"texts.xml";
constexpr const wchar_t* kAnimationFile = L"anim.qmr";
constexpr const wchar_t* kControlName = L"Subject";

// A page holding one control of the type, at (10, 10) and of the size given, with the
// properties given and the children.
std::string PageText(const char* type, int width, int height, const std::string& properties,
                     const std::string& children = "") {
  const LivePageControl subject{type, "Subject", 10, 10, width, height, properties, children};
  return LivePageText(kPageWidth, kPageHeight, std::span(&subject, 1));
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator, std::size_t most) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < most) {
    const std::size_t end = text.find(separator, start);
    if (end == std::wstring::npos) break;
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Moves over the control's area on a grid, presses and releases at a few of its points and
// turns the wheel, then draws the page.
void Exercise(LivePage& page, RECT area, std::uint8_t parameter) {
  const int stepX = std::max<int>(1, (area.right - area.left) / 4);
  const int stepY = std::max<int>(1, (area.bottom - area.top) / 4);
  for (int y = area.top + stepY / 2; y < area.bottom; y += stepY) {
    for (int x = area.left + stepX / 2; x < area.right; x += stepX) page.MouseMove(x, y);
  }
  const int x = area.left + parameter % std::max<int>(1, area.right - area.left);
  const int y = area.top + (parameter / 8) % std::max<int>(1, area.bottom - area.top);
  page.MouseButton(plat::headless::MouseButton::Left, true, x, y);
  page.MouseMove(x + 3, y + 2);
  page.MouseButton(plat::headless::MouseButton::Left, false, x + 3, y + 2);
  page.Wheel((parameter & 1) != 0 ? -120 : 120, x, y);
  page.Advance(200);
  page.Present();
}

RECT ScreenRectOf(LivePage& page, int id) {
  RECT rect{};
  if (IControl* control = page.Control(id)) control->GetRect(&rect, TRUE);
  return rect;
}

bool RestoreSubject(LivePage& page, const std::string& text) {
  WriteLayoutFile(kPageFile, text);
  return FuzzCheck(page.Restore(kPageFile) && page.Find(kControlName) != 0, page.Fault("the page did not restore"));
}

// What the menu makes of its "ItemSet" text: a text item per "Str:" piece with the rest as
// its caption, a separator per "Sep" piece, nothing for the rest.
struct ExpectedItem {
  bool separator = false;
  std::wstring caption;
};
std::vector<ExpectedItem> ExpectedMenuItems(const std::wstring& text) {
  std::vector<ExpectedItem> items;
  for (const std::wstring& piece : Split(text, L';', text.size() + 1)) {
    if (piece.starts_with(L"Str:")) {
      items.push_back({false, piece.substr(4)});
    } else if (piece.starts_with(L"Sep")) {
      items.push_back({true, {}});
    }
  }
  return items;
}

// Room for any caption a menu text holds (its whole text is at most 1,023 characters).
constexpr int kMenuCaptionRoom = 2048;

std::wstring WithoutLineEnds(std::wstring text) {
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return text;
}

void ReadMenuItems(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  if (!RestoreSubject(page, PageText("Menu", 150, 120, LivePageProperty("ItemHeight", "20")))) return;
  const int id = page.Find(kControlName);
  auto* menu = dynamic_cast<IMenu*>(page.Control(id));
  if (!FuzzCheck(menu != nullptr, page.Fault("the menu is not a menu"))) return;
  page.SetPropertyText(id, L"ItemSet", text.c_str());
  // A text longer than the menu's room is not read at all.
  const std::vector<ExpectedItem> expected =
      text.size() <= 1023 && !text.empty() ? ExpectedMenuItems(text) : std::vector<ExpectedItem>{};
  const int count = menu->GetItemCount();
  if (FuzzCheck(count == static_cast<int>(expected.size()),
                page.Fault("the menu holds " + std::to_string(count) + " items of a text naming " +
                           std::to_string(expected.size())))) {
    for (int i = 0; i < count; ++i) {
      IMenuItem* item = menu->GetItem(static_cast<unsigned>(i));
      if (!FuzzCheck(item != nullptr, page.Fault("menu item " + std::to_string(i) + " is missing"))) continue;
      // The caption's text model keeps line ends its own way.
      const std::wstring caption = WithoutLineEnds(expected[static_cast<std::size_t>(i)].caption);
      std::vector<wchar_t> buffer = MakeFuzzBuffer(kMenuCaptionRoom);
      const int length = item->GetText(buffer.data(), kMenuCaptionRoom);
      const std::wstring held = WithoutLineEnds(length > 0 ? std::wstring(buffer.data(), static_cast<std::size_t>(length)) : L"");
      FuzzCheck(length >= 0 && length < kMenuCaptionRoom && held == caption,
                page.Fault("menu item " + std::to_string(i) + " holds \"" + plat::WideToUtf8(held) +
                           "\" for its caption \"" + plat::WideToUtf8(caption) + "\""));
    }
  }
  menu->TrackPopup(20, 20, 0);
  page.Pump();
  Exercise(page, ScreenRectOf(page, id), parameter);
  // The same text again makes the same items, not more.
  page.SetPropertyText(id, L"ItemSet", text.c_str());
  FuzzCheck(menu->GetItemCount() == static_cast<int>(expected.size()), page.Fault("the menu read its text twice"));
}

void ReadTableInit(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  const std::string properties = LivePageProperty("TableRowHeight", "20") + LivePageProperty("TableInitParam", XmlAttributeText(text));
  if (!RestoreSubject(page, PageText("Table", 200, 140, properties))) return;
  const int id = page.Find(kControlName);
  auto* table = dynamic_cast<ITable*>(page.Control(id));
  if (!FuzzCheck(table != nullptr, page.Fault("the table is not a table"))) return;
  const auto read = [&] {
    const int rows = table->GetRowCount();
    const int columns = table->GetColumnCount();
    FuzzCheck(rows >= 0 && columns >= 0, page.Fault("the table counts a negative number of rows or columns"));
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (const wchar_t* cell = table->GetItemText(row, column)) (void)std::wcslen(cell);
        table->GetItemRect(row, column);
      }
    }
    return std::pair{rows, columns};
  };
  const auto first = read();
  Exercise(page, ScreenRectOf(page, id), parameter);
  page.SetPropertyText(id, L"TableInitParam", text.c_str());
  FuzzCheck(read() == first, page.Fault("the table read its text twice, or differently from the layout"));
  Exercise(page, ScreenRectOf(page, id), static_cast<std::uint8_t>(parameter + 77));
}

void ReadHeaderInit(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  if (!RestoreSubject(page, PageText("Header", 200, 26, LivePageProperty("HeaderInitParam", XmlAttributeText(text))))) return;
  const int id = page.Find(kControlName);
  auto* header = dynamic_cast<IHeader*>(page.Control(id));
  if (!FuzzCheck(header != nullptr, page.Fault("the header is not a header"))) return;
  const auto read = [&] {
    const int count = header->GetItemCount();
    FuzzCheck(count >= 0, page.Fault("the header counts a negative number of items"));
    for (int i = 0; i < count; ++i) {
      FuzzCheck(header->GetItemId(i) >= 0 && header->GetItemWidth(i) >= 0,
                page.Fault("header item " + std::to_string(i) + " has no id or a negative width"));
      header->GetItemPos(i);
    }
    return count;
  };
  const int count = read();
  Exercise(page, ScreenRectOf(page, id), parameter);
  page.SetPropertyText(id, L"HeaderInitParam", text.c_str());
  FuzzCheck(read() == count, page.Fault("the header read its text twice, or differently from the layout"));
  header->SetScrollOffset(parameter);
  Exercise(page, ScreenRectOf(page, id), static_cast<std::uint8_t>(parameter + 77));
}

void ReadListContent(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  const std::string properties = LivePageProperty("ItemHeight", "20") + LivePageProperty("EnableKey", "true") +
                                 LivePageProperty("Content", XmlAttributeText(text));
  if (!RestoreSubject(page, PageText("ListBox", 150, 100, properties))) return;
  const int id = page.Find(kControlName);
  auto* list = dynamic_cast<IListBox*>(page.Control(id));
  if (!FuzzCheck(list != nullptr, page.Fault("the list box is not a list box"))) return;
  const int count = list->GetCount();
  FuzzCheck(count >= 0, page.Fault("the list box counts a negative number of items"));
  for (int i = 0; i < count; ++i) {
    for (int size : kFuzzBufferSizes) {
      std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
      if (list->GetItemText(i, buffer.data(), size) != FALSE) {
        FuzzCheck(std::find(buffer.begin(), buffer.end(), L'\0') != buffer.end(),
                  page.Fault("list item " + std::to_string(i) + " not terminated in a buffer of " + std::to_string(size)));
      }
    }
  }
  if (count > 0) list->SetCurSel(parameter % count);
  Exercise(page, ScreenRectOf(page, id), parameter);
  list->EnsureVisible(count - 1);
  page.Present();
}

void ReadIconBoxTexts(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  if (!RestoreSubject(page, PageText("IconBox", 64, 64, ""))) return;
  const int id = page.Find(kControlName);
  auto* box = dynamic_cast<IIconBox*>(page.Control(id));
  if (!FuzzCheck(box != nullptr, page.Fault("the icon box is not an icon box"))) return;
  const std::vector<std::wstring> parts = Split(text, kPartSeparator, 10);
  const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i].c_str() : L""; };
  page.SetPropertyText(id, L"IconSize", part(0));
  page.SetPropertyText(id, L"MaskImage", part(1));
  page.SetPropertyText(id, (parameter & 1) != 0 ? L"TopscriptAlign" : L"SubscriptAlign", part(2));
  box->SetCenterText(part(3));
  box->SetSubscriptText(part(4));
  box->SetTopscriptText(part(5));
  box->SetCenterTextFont(part(6));
  box->SetSubscriptTextFont(part(7));
  box->SetTopscriptTextFont(part(8));
  box->SetLayerImages(part(9));
  page.SetPropertyText(id, L"ForgroundImage", part(9));
  for (int size : kFuzzBufferSizes) {
    std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
    if (box->GetLayerImages(buffer.data(), size) != FALSE) {
      FuzzCheck(std::find(buffer.begin(), buffer.end(), L'\0') != buffer.end(),
                page.Fault("the layer list is not terminated in a buffer of " + std::to_string(size)));
    }
  }
  for (int layer = -1; layer <= 14; ++layer) box->GetLayer(layer);
  Exercise(page, ScreenRectOf(page, id), parameter);
  box->SetAlpha(parameter);
  box->ClearImages();
  page.Present();
}

// Key names, one a line, each a button in a row of the keyboard (two-character names with the
// two labels such a key has), then Backspace, Shift and CapsLock unless left out.
constexpr std::uint8_t kNoShift = 0x01;
constexpr std::uint8_t kNoCapsLock = 0x02;
constexpr std::uint8_t kNoBackspace = 0x04;
constexpr std::size_t kMaxKeys = 24;
// The keyboard's key event and the byte that carries its character.
constexpr int kKeyEvent = 0x301A00;
constexpr std::uint32_t kKeyCharacter = 0x301A01;
constexpr int kKeySide = 18;
constexpr int kKeysPerRow = 10;

std::string KeyObject(const char* type, const std::string& name, int index, const std::string& children = "") {
  const int x = (index % kKeysPerRow) * (kKeySide + 2);
  const int y = (index / kKeysPerRow) * (kKeySide + 2);
  return LivePageObject({type, name, x, y, kKeySide, kKeySide, "", children});
}

// Line ends as an XML document holds them once it is read: each "\r\n" and each lone '\r' a
// '\n'.
std::wstring XmlLineEnds(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != L'\n') {
      out += L'\n';
    }
  }
  return out;
}

void ReadKeyNames(LivePage& page, const std::wstring& text, std::uint8_t parameter) {
  // The names go into the layout, whose reading turns carriage returns into line feeds.
  std::vector<std::wstring> names = Split(XmlLineEnds(text), L'\n', kMaxKeys);
  std::string children;
  int index = 0;
  for (const std::wstring& name : names) {
    const std::string labels = name.size() == 2 ? KeyObject("StaticText", "Shifted", 0) + KeyObject("StaticText", "Normal", 1) : "";
    children += KeyObject("Button", XmlAttributeText(name), index++, labels);
  }
  if ((parameter & kNoBackspace) == 0) children += KeyObject("Button", "Backspace", index++);
  if ((parameter & kNoShift) == 0) children += KeyObject("CheckBox", "Shift", index++);
  if ((parameter & kNoCapsLock) == 0) children += KeyObject("CheckBox", "CapsLock", index++);
  const std::string properties = LivePageProperty("TextColorNormal", "RGB:0,0,0") + LivePageProperty("TextColorGray", "RGB:200,200,200");
  if (!RestoreSubject(page, PageText("SoftKeyboard", kPageWidth - 20, kPageHeight - 20, properties, children))) return;
  const int id = page.Find(kControlName);
  auto* keyboard = dynamic_cast<ISoftKeyboard*>(page.Control(id));
  if (!FuzzCheck(keyboard != nullptr, page.Fault("the soft keyboard is not a soft keyboard"))) return;
  RecordingControlHook hook("keyboard");
  // Every character a key may type: the low byte of each name's characters, and Backspace.
  std::wstring typeable = L"\b";
  for (const std::wstring& name : names) {
    for (wchar_t c : name) {
      const auto low = static_cast<wchar_t>(c & 0xFF);
      typeable += low;
      if (low >= L'a' && low <= L'z') typeable += static_cast<wchar_t>(low - 0x20);
    }
  }
  hook.onEvent = [&](int, IPropertySet* set) {
    if (set == nullptr || set->GetInt(4, 0) != kKeyEvent || set->HasByte(kKeyCharacter) == 0) return;
    const auto character = static_cast<wchar_t>(set->GetByte(kKeyCharacter, 0));
    FuzzCheck(typeable.find(character) != std::wstring::npos,
              page.Fault("a key typed " + std::to_string(static_cast<int>(character)) + ", which no key names"));
  };
  page.Lib()->AddHook(id, &hook);
  const RECT area = ScreenRectOf(page, id);
  const auto clickEveryKey = [&] {
    for (int i = 0; i < index; ++i) {
      const int x = area.left + (i % kKeysPerRow) * (kKeySide + 2) + kKeySide / 2;
      const int y = area.top + (i / kKeysPerRow) * (kKeySide + 2) + kKeySide / 2;
      page.MouseMove(x, y);
      page.MouseButton(plat::headless::MouseButton::Left, true, x, y);
      page.MouseButton(plat::headless::MouseButton::Left, false, x, y);
    }
  };
  clickEveryKey();
  keyboard->SetShift(1);
  keyboard->SetCapsLock((parameter & 0x10) != 0 ? 1 : 0);
  page.SetPropertyText(id, L"TextColorNormal", L"RGB:10,20,30");
  clickEveryKey();
  keyboard->ShuffleKeys();
  page.Present();
  clickEveryKey();
  page.Lib()->RemoveHook(id, &hook);
}

void ReadFrameAnimation(LivePage& page, const std::string& description, std::uint8_t parameter) {
  WriteLayoutFile(kAnimationFile, description);
  LivePagePicturePath();
  const std::string path = plat::WideToUtf8(PrepareLayoutFolder() + kAnimationFile);
  const std::string properties = LivePageProperty("AutoLoop", "true") + LivePageProperty("Image", XmlAttributeText(plat::Utf8ToWide(path)));
  if (!RestoreSubject(page, PageText("MultiImageAnim", 32, 32, properties))) return;
  const int id = page.Find(kControlName);
  auto* animation = dynamic_cast<IMultiImageAnim*>(page.Control(id));
  if (!FuzzCheck(animation != nullptr, page.Fault("the frame image animation is not one"))) return;
  page.Advance(300);
  animation->SetCurrentFrame(parameter % 5);
  animation->PlayAnimation(parameter % 3);
  page.Advance(500);
  Exercise(page, ScreenRectOf(page, id), parameter);
  animation->HaltAnimation();
  animation->StopAnimation();
  page.Present();
}

}  // namespace

void FuzzControlTexts(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  if (size < kHeaderBytes) return;
  const auto reader = static_cast<Reader>(data[0] % static_cast<std::uint8_t>(Reader::Count));
  const std::uint8_t parameter = data[1];
  const std::string bytes(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
  std::wstring text = plat::Utf8ToWide(bytes);
  // The controls take null-terminated text.
  text.resize(std::wcslen(text.c_str()));

  LivePage page(kTarget, {});
  switch (reader) {
    case Reader::MenuItems:
      ReadMenuItems(page, text, parameter);
      break;
    case Reader::TableInit:
      ReadTableInit(page, text, parameter);
      break;
    case Reader::HeaderInit:
      ReadHeaderInit(page, text, parameter);
      break;
    case Reader::ListContent:
      ReadListContent(page, text, parameter);
      break;
    case Reader::IconBoxTexts:
      ReadIconBoxTexts(page, text, parameter);
      break;
    case Reader::KeyNames:
      ReadKeyNames(page, text, parameter);
      break;
    case Reader::FrameAnimation:
      ReadFrameAnimation(page, bytes, parameter);
      break;
    case Reader::Count:
      break;
  }
}

}  // namespace OrvicTest
