// The rich text markup as a chat box receives it from outside. The input is
//   [control byte] [limit byte] markup (UTF-8), cut into appends at each byte 0x01
// The tokenizer reads the whole markup first, and the runs must hold what every reader relies
// on (each run governed by a font run, a link, an image or a line break; image and line-break
// runs without text; every token's chain of enclosing tokens ends; no more text than the
// markup); plain text escaped and read again is that one text.
//
// The control byte then picks the control that takes the appends on a restored page (a rich
// text box with the limit byte's row limit, a RichEdit2 with its caret put by a click at the
// limit byte's place, or the rich edit 831 with the row limit), and bit 2 reads links as plain
// font runs. Each control's own reading must agree with itself: the text length with the text
// it hands out and with the markup it writes back, the elements it counts with the markup it
// writes back and reads, the rows with the row limit; and the markup the box or RichEdit2 writes back, read
// again into an empty control, must be written back as the same runs.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/IRichEdit.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IRichTextBox.h"
#include "platform/Kernel.h"
#include "targets/FuzzTargets.h"
#include "targets/LivePage.h"
#include "targets/MarkupRuns.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupParser.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "rich_text_markup";
constexpr std::size_t kHeaderBytes = 2;
constexpr char kAppendSeparator = '\x01';
// Appends per input, and the longest markup the controls are handed whole.
constexpr std::size_t kMaxAppends = 8;
constexpr std::uint8_t kFlagLinksAsText = 0x04;
// Row limits the limit byte picks from (0: none).
constexpr int kRowLimits[] = {0, 1, 2, 3, 5, 8};

constexpr const wchar_t* kPageFile = L"markup.xml";
// The three readers on one page.
const std::vector<LivePageFile>& PageFiles() {
  static const std::string text = [] {
    const std::string noCaption = LivePageProperty("UseTextCaption", "false");
    const LivePageControl controls[] = {
        {"RichTextBox", "Box", 10, 10, 280, 80,
         LivePageProperty("MaxWidth", "280") + LivePageProperty("WordBreak", "true") +
             LivePageProperty("SelectEnable", "true") + noCaption},
        {"RichEdit2", "Editor", 10, 100, 280, 40, LivePageProperty("InputMaxCharacters", "2000") + noCaption},
        {"RichEdit", "Log", 10, 150, 280, 40, LivePageProperty("WordBreak", "true") + noCaption},
    };
    return LivePageText(300, 200, controls);
  }();
  static const std::vector<LivePageFile> files = {{kPageFile, text.c_str()}};
  return files;
}

// The place of the RichEdit2 on the screen, where the limit byte's click puts the caret.
constexpr RECT kEditorArea{10, 100, 290, 140};

enum class Reader { Box, Editor, Log };

std::vector<std::wstring> SplitAppends(std::string_view markup) {
  std::vector<std::wstring> appends;
  std::size_t start = 0;
  while (appends.size() < kMaxAppends) {
    const std::size_t end = markup.find(kAppendSeparator, start);
    const bool last = end == std::string_view::npos || appends.size() + 1 == kMaxAppends;
    std::wstring text = plat::Utf8ToWide(std::string(markup.substr(start, last ? std::string_view::npos : end - start)));
    // The controls take null-terminated text.
    text.resize(std::wcslen(text.c_str()));
    appends.push_back(std::move(text));
    if (last) break;
    start = end + 1;
  }
  return appends;
}

// The text of first..last as the control hands it out: (answer, text).
template <class TControl>
std::pair<int, std::wstring> TextOf(TControl* control, int length) {
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 2, L'\x2603');
  const int answer = control->GetText(buffer.data(), static_cast<int>(buffer.size()), 0, length - 1);
  buffer.back() = L'\0';
  return {answer, buffer.data()};
}

// The content as markup: the whole length, then the text copied at that length.
template <class TControl>
std::wstring MarkupOf(TControl* control) {
  const int length = control->GetHtmlString(nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  const int copied = control->GetHtmlString(text.data(), length);
  text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
  return text;
}

// The text length a control answers against the text it hands out, and, for a control that
// writes its content back, against the runs of that markup.
template <class TControl>
void CheckTextLength(LivePage& page, TControl* control, const char* what) {
  const int length = control->GetTextLength();
  if (!FuzzCheck(length >= 0, page.Fault(std::string(what) + ": negative text length"))) return;
  if (length == 0) return;
  const auto [answer, text] = TextOf(control, length);
  // Images hand out their replacement text, which may be empty.
  FuzzCheck(answer == static_cast<int>(text.size()) + 1 && static_cast<int>(text.size()) <= length,
            page.Fault(std::string(what) + ": text length " + std::to_string(length) + ", GetText answered " +
                       std::to_string(answer)));
}

void CheckWrittenMarkup(LivePage& page, const std::wstring& markup, int length, const char* what) {
  const MarkupRunSummary runs = SummariseMarkupRuns(markup);
  FuzzCheck(runs.positions == length,
            page.Fault(std::string(what) + ": " + std::to_string(length) + " characters, the markup written back holds " +
                       std::to_string(runs.positions)));
}

// Each append through append (which answers the rows after it); with a row limit, no more rows
// than the limit and slack.
template <class TAppend>
void AppendWithRowLimit(LivePage& page, const std::vector<std::wstring>& appends, int rowLimit, int slack,
                        const char* what, TAppend append) {
  for (const std::wstring& markup : appends) {
    const int rows = append(markup);
    page.Pump();
    if (rowLimit > 0) {
      FuzzCheck(rows <= rowLimit + slack, page.Fault(std::string(what) + " keeps " + std::to_string(rows) +
                                                     " rows past its limit of " + std::to_string(rowLimit)));
    }
  }
}

void RunBox(LivePage& page, const std::vector<std::wstring>& appends, int rowLimit, bool linksAsText) {
  auto* box = page.Find<IRichTextBox>(L"Box");
  if (!FuzzCheck(box != nullptr, page.Fault("the page has no rich text box"))) return;
  const int id = page.Find(L"Box");
  if (rowLimit > 0) page.SetPropertyText(id, L"MaxLineCount", std::to_wstring(rowLimit).c_str());
  if (linksAsText) box->SetLinkAsText(1);
  // The oldest rows go by their characters: the empty first row that content opening with a
  // line break has holds none, and stays.
  AppendWithRowLimit(page, appends, rowLimit, 1, "box", [box](const std::wstring& markup) {
    box->AppendHtmlString(markup.c_str());
    return box->GetLineCount();
  });
  page.Present();
  const int length = box->GetTextLength();
  CheckTextLength(page, box, "box");
  const std::wstring written = MarkupOf(box);
  CheckWrittenMarkup(page, written, length, "box");
  // Read back into the emptied box, the markup must come out as the same runs.
  box->Clear();
  FuzzCheck(box->GetTextLength() == 0 && box->GetHtmlString(nullptr, 0) == 0, page.Fault("box: Clear left content"));
  box->SetLinkAsText(0);
  box->AppendHtmlString(written.c_str());
  const std::wstring again = MarkupOf(box);
  FuzzCheck(box->GetTextLength() == length,
            page.Fault("box: " + std::to_string(length) + " characters read back as " + std::to_string(box->GetTextLength())));
  const std::string difference = CompareMarkupRuns(written, again);
  FuzzCheck(difference.empty(), page.Fault("box: the markup written back reads back as other runs: " + difference));
}

void RunEditor(LivePage& page, const std::vector<std::wstring>& appends, std::uint8_t place) {
  auto* editor = page.Find<IRichEdit2>(L"Editor");
  if (!FuzzCheck(editor != nullptr, page.Fault("the page has no RichEdit2"))) return;
  // Some content to insert into, then a click that puts the caret inside it.
  editor->AppendText(L"one two\nthree");
  page.Pump();
  const int x = kEditorArea.left + place % (kEditorArea.right - kEditorArea.left);
  const int y = kEditorArea.top + (place / 16) % (kEditorArea.bottom - kEditorArea.top);
  page.MouseMove(x, y);
  page.MouseButton(plat::headless::MouseButton::Left, true, x, y);
  page.MouseButton(plat::headless::MouseButton::Left, false, x, y);
  for (std::size_t i = 0; i < appends.size(); ++i) {
    if (i % 2 == 0) {
      editor->InsertHtmlString(appends[i].c_str());
    } else {
      editor->AppendHtmlString(appends[i].c_str());
    }
    page.Pump();
  }
  page.Present();
  const int length = editor->GetTextLength();
  CheckTextLength(page, editor, "RichEdit2");
  const std::wstring written = MarkupOf(editor);
  CheckWrittenMarkup(page, written, length, "RichEdit2");
  const MarkupRunSummary runs = SummariseMarkupRuns(written);
  const auto checkCounts = [&](int fontRuns, int links, const char* against) {
    FuzzCheck(editor->GetElementCount(0) == fontRuns && editor->GetElementCount(1) == runs.images &&
                  editor->GetElementCount(2) == links,
              page.Fault("RichEdit2 counts " + std::to_string(editor->GetElementCount(0)) + " font runs, " +
                         std::to_string(editor->GetElementCount(1)) + " images and " +
                         std::to_string(editor->GetElementCount(2)) + " links; " + against + " holds " +
                         std::to_string(fontRuns) + ", " + std::to_string(runs.images) + " and " +
                         std::to_string(links)));
  };
  checkCounts(runs.fontTags, runs.linkTags, "the markup it writes back");
  editor->Clear();
  FuzzCheck(editor->GetTextLength() == 0, page.Fault("RichEdit2: Clear left content"));
  editor->AppendHtmlString(written.c_str());
  FuzzCheck(editor->GetTextLength() == length, page.Fault("RichEdit2: " + std::to_string(length) +
                                                          " characters read back as " +
                                                          std::to_string(editor->GetTextLength())));
  // Read in one append, every run of the markup is an element of its own.
  checkCounts(runs.fontRuns, runs.links, "the markup it read");
  const std::string difference = CompareMarkupRuns(written, MarkupOf(editor));
  FuzzCheck(difference.empty(), page.Fault("RichEdit2: the markup written back reads back as other runs: " + difference));
}

void RunLog(LivePage& page, const std::vector<std::wstring>& appends, int rowLimit) {
  auto* log = page.Find<IRichEdit>(L"Log");
  if (!FuzzCheck(log != nullptr, page.Fault("the page has no rich edit"))) return;
  if (rowLimit > 0) page.SetPropertyText(page.Find(L"Log"), L"MaxLineCount", std::to_wstring(rowLimit).c_str());
  AppendWithRowLimit(page, appends, rowLimit, 0, "rich edit", [log](const std::wstring& markup) {
    log->PushBackHtmlString(markup.c_str());
    return log->GetLineCount();
  });
  page.Present();
  const int length = log->GetTextLength();
  if (length > 0) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    FuzzCheck(log->GetText(buffer.data(), length + 1, 0, length) != FALSE,
              page.Fault("rich edit: the whole text of " + std::to_string(length) + " characters was refused"));
  }
  const int kept = log->GetHtmlStringLength();
  std::vector<wchar_t> markup(static_cast<std::size_t>(std::max(kept, 0)) + 1, L'\0');
  FuzzCheck(log->GetHtmlString(markup.data(), kept + 1) != FALSE &&
                std::wstring_view(markup.data()).size() == static_cast<std::size_t>(kept),
            page.Fault("rich edit: the kept markup does not have its announced length"));
  log->Clear();
  FuzzCheck(log->GetTextLength() == 0 && log->GetLineCount() == 0, page.Fault("rich edit: Clear left content"));
}

}  // namespace

void FuzzRichTextMarkup(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  if (size < kHeaderBytes) return;
  const std::uint8_t control = data[0];
  const std::uint8_t limit = data[1];
  const std::string_view markup(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
  const std::vector<std::wstring> appends = SplitAppends(markup);
  for (const std::wstring& text : appends) CheckTokenizer(text, std::string(kTarget));

  LivePage page(kTarget, PageFiles());
  if (!FuzzCheck(page.Restore(kPageFile), page.Fault("the page did not restore"))) return;
  const int rowLimit = kRowLimits[limit % std::size(kRowLimits)];
  switch (static_cast<Reader>((control & 0x03) % 3)) {
    case Reader::Box:
      RunBox(page, appends, rowLimit, (control & kFlagLinksAsText) != 0);
      break;
    case Reader::Editor:
      RunEditor(page, appends, limit);
      break;
    case Reader::Log:
      RunLog(page, appends, rowLimit);
      break;
  }
}

}  // namespace OrvicTest
