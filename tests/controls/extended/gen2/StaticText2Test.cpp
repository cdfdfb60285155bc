// The second-generation static text: its alignment, its interface, its one element under the
// host's updates, and its transparency to the mouse; with the container, its silence towards
// scripts and the reporter lines of what it does not offer.
#include <functional>
#include <string>
#include <vector>

#include "Gen2PanelFixture.h"
#include "support/CanvasModuleTarget.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IStaticText.h"
#include "scene/text_elements/CSimpleText.h"
#include "scene/text_elements/TextElementServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Five characters of the 20-pixel test face: 50 pixels wide.
constexpr const wchar_t* kStaticText2Five = L"ABCDE";
// ShownTextLeft looks for exactly this value, so it finds the text only while the text colour is
// opaque white.
constexpr std::uint32_t kStaticText2White = 0xFFFFFFFFu;

// Most tests make one text with MakeText and check its offset twice, once as the control reports
// it and once as the left edge of the white pixels in the window.
class StaticText2Test : public Gen2PanelTest {
 protected:
  // A static text at (10, 20), width x 30, white text in the test face, under the root.
  int MakeText(int width, const Properties& more = {}, const wchar_t* name = L"Caption") {
    // Kept in a named variable so that the characters behind c_str() last until MakeGen2 has
    // returned.
    const std::wstring w = std::to_wstring(width);
    Properties texts = {{L"XOffset", L"10"},   {L"YOffset", L"20"},          {L"Width", w.c_str()},
                        {L"Height", L"30"},    {L"LogFont", kTestFontText}, {L"TextColor", L"RGB:255,255,255"},
                        {L"Caption", kStaticText2Five}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeGen2(kStaticText2CtrlId, texts, name);
  }
  IStaticText* Text(int id) { return dynamic_cast<IStaticText*>(Control(id)); }
  // The left edge of the white pixels the window shows inside the control's row; -1 when none.
  int ShownTextLeft() {
    // A failed capture also answers -1, so a test expecting a position fails instead of reading
    // pixels that are not there.
    const auto capture = Present(WindowOf(m_root));
    if (!capture.has_value()) return -1;
    // The strip spans the control's rows 20 to 49 but starts at x 0, left of the control, so text
    // drawn too far left would be found as well.
    const RECT box = BoxOf(*capture, RECT{0, 20, 160, 50}, [](std::uint32_t p) { return p == kStaticText2White; });
    // A box whose right edge lies before its left one means that no pixel matched.
    return box.right < box.left ? -1 : box.left;
  }
};

TEST_F(StaticText2Test, AlignModePlacesTheTextInsideTheControl) {
  struct Case {
    const wchar_t* mode;
    int width;
    int offset;
  };
  // The offset comes from the room the 50-pixel text leaves. A width of 121 leaves 71: all of it
  // for RIGHT, half rounded down, 35, for CENTER. A width of 51 leaves 1, which gives 1 and 0. A
  // width of 40 leaves -10, and the offset stays at 0.
  const Case cases[] = {{L"CENTER", 121, 35}, {L"RIGHT", 121, 71}, {L"LEFT", 121, 0}, {L"STRETCH", 121, 0},
                        // A text as wide as the control or wider starts at the left edge.
                        {L"CENTER", 50, 0},   {L"RIGHT", 40, 0},   {L"CENTER", 51, 0}, {L"RIGHT", 51, 1}};
  int made = 0;
  for (const Case& c : cases) {
    const std::wstring name = L"Aligned" + std::to_wstring(++made);
    const int id = MakeText(c.width, {{L"AlignMode", c.mode}}, name.c_str());
    ASSERT_NE(id, 0);
    // The element keeps the width of its text whatever the control's width or mode, STRETCH
    // included.
    EXPECT_EQ(StaticText2(id)->GetTextElement()->GetWidth(), 50);
    EXPECT_EQ(StaticText2(id)->GetAlignOffset(), c.offset) << std::wstring(c.mode) << " in " << c.width;
    // The glyph boxes of the test face start one pixel inside their advance.
    EXPECT_EQ(ShownTextLeft(), 10 + c.offset + 1) << std::wstring(c.mode) << " in " << c.width;
    // All cases use the same place, so a text left behind would add its white pixels to the next
    // capture.
    Remove(id);
  }
}

TEST_F(StaticText2Test, SetTextAndResizingAlignAgain) {
  const int id = MakeText(121, {{L"AlignMode", L"CENTER"}});
  ASSERT_NE(id, 0);
  CTStaticText2Ctrl* text = StaticText2(id);
  IVisualElement* element = text->GetFirstElement();
  Journal(text);
  Text(id)->SetText(L"AB");
  EXPECT_STREQ(Text(id)->GetText(), L"AB");
  // Two characters of 10 pixels make 20, and (121 - 20) / 2 is 50 in whole numbers.
  EXPECT_EQ(text->GetAlignOffset(), (121 - 20) / 2);
  using Entry = Gen2JournalHost::Entry;
  // Both redraws of the element fall inside one begin and end. The new text changes its box as
  // well as its content, from 50 wide at offset 35 to 20 wide at offset 50.
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"begin"}, {"invalidate", element}, {"invalidate", element}, {"end"}}));
  EXPECT_EQ(ShownTextLeft(), 10 + 50 + 1);

  // A narrower control centres the text in its new width.
  const RECT narrower{10, 20, 70, 50};
  // The new width is 70 - 10 = 60, so the offset becomes (60 - 20) / 2 = 20 without the text being
  // set again.
  Control(id)->SetRect(&narrower);
  EXPECT_EQ(text->GetAlignOffset(), 20);
  EXPECT_EQ(ShownTextLeft(), 10 + 20 + 1);

  // Drawn elsewhere, the text starts at the point given plus the offset.
  CanvasModuleTarget canvas(100, 40);
  Control(id)->Draw(canvas.Get(), 5, 3);
  // Column 25 is the first of the text's box and still empty, because the glyphs begin one pixel
  // further in. Column 29 lies in the first glyph, and column 45 is the first past the 20-pixel
  // text.
  EXPECT_EQ(canvas.Pixel(5 + 20, 3 + 10), 0u);
  EXPECT_EQ(canvas.Pixel(5 + 20 + 1 + 3, 3 + 10), kStaticText2White);
  EXPECT_EQ(canvas.Pixel(5 + 20 + 20, 3 + 10), 0u);
}

TEST_F(StaticText2Test, TheColourIsTheElementsAndNotKept) {
  const int id = MakeText(121);
  ASSERT_NE(id, 0);
  CTStaticText2Ctrl* text = StaticText2(id);
  IVisualElement* element = text->GetFirstElement();
  Journal(text);
  // The colour has red in its low byte, so 0x0000FF is red and appears in the window as
  // 0xFFFF0000.
  Text(id)->SetTextColor(0x0000FF);
  // The control's getter answers 0 even after a set; the colour can be read back only from the
  // element.
  EXPECT_EQ(Text(id)->GetTextColor(), 0u);
  EXPECT_EQ(text->GetTextElement()->GetTextColor(), 0x0000FFu);
  using Entry = Gen2JournalHost::Entry;
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"begin"}, {"invalidate", element}, {"invalidate", element}, {"end"}}));
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // Without an AlignMode the text starts at the control's left edge, x 10, so four pixels further
  // in lies inside the first glyph.
  EXPECT_EQ(Pixel(*capture, 10 + 4, 20 + 10), 0xFFFF0000u);
}

TEST_F(StaticText2Test, OnlyAByteIsAnAlignmentAndANullSetChangesNothing) {
  const int id = MakeText(121, {{L"AlignMode", L"RIGHT"}});
  ASSERT_NE(id, 0);
  CTStaticText2Ctrl* text = StaticText2(id);
  ASSERT_EQ(text->GetAlignMode(), kStaticText2AlignRight);
  CPropertySetHolder set;
  // The same key holding an int is not taken as an alignment: the mode stays at right and the
  // offset at 121 - 50 = 71. Only the byte set below moves the text to 35.
  set->SetInt(kPropAlignMode, kStaticText2AlignCenter);
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(text->GetAlignMode(), kStaticText2AlignRight);
  EXPECT_EQ(text->GetAlignOffset(), 71);
  CPropertySetHolder byte;
  byte->SetByte(kPropAlignMode, kStaticText2AlignCenter);
  Control(id)->SetProperty(byte.Get());
  EXPECT_EQ(text->GetAlignOffset(), 35);
  EXPECT_EQ(byte->HasByte(kPropAlignMode), 1) << "the alignment stays in the set";

  Journal(text);
  // After a null set neither an update nor a redraw may reach the host, and the offset and text
  // keep their values.
  Control(id)->SetProperty(nullptr);
  EXPECT_TRUE(m_host.journal.empty());
  EXPECT_EQ(text->GetAlignOffset(), 35);
  EXPECT_STREQ(Text(id)->GetText(), kStaticText2Five);
}

TEST_F(StaticText2Test, WithoutAnElementNothingIsShownOrHit) {
  // The id must be refused before the control is made, because the element is created along with
  // it. The control itself still has to come into being.
  m_refusedIds.insert(kSimpleTextElementId);
  const int id = MakeText(121, {{L"AlignMode", L"CENTER"}});
  ASSERT_NE(id, 0);
  CTStaticText2Ctrl* text = StaticText2(id);
  EXPECT_EQ(text->GetTextElement(), nullptr);
  EXPECT_EQ(Text(id)->GetText(), nullptr);
  // With no element to receive them, both setters only have to return.
  Text(id)->SetText(L"x");
  Text(id)->SetTextColor(0x00FF00);
  // With its element the centred text would cover x 35 to 84 and this point would hit it. Without
  // one the whole control is transparent.
  EXPECT_EQ(text->IsTransparentAt(40, 5, 0), 1);
  EXPECT_EQ(text->GetFirstElement(), nullptr);
  EXPECT_EQ(ShownTextLeft(), -1);
  CanvasModuleTarget canvas(20, 20);
  Control(id)->Draw(canvas.Get(), 0, 0);
  EXPECT_EQ(canvas.Pixel(5, 5), 0u);
}

TEST_F(StaticText2Test, HitsElementsAlphaAndTheThreeDMode) {
  const int id = MakeText(121, {{L"AlignMode", L"CENTER"}});
  ASSERT_NE(id, 0);
  CTStaticText2Ctrl* text = StaticText2(id);
  auto* element = dynamic_cast<CSimpleText*>(text->GetTextElement());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(text->GetElementCount(), 1);
  EXPECT_EQ(text->GetLastElement(), text->GetFirstElement());
  // The element's box lies at (35, 0), 50 wide and one line high.
  const int height = element->GetHeight();
  // The points stand on both sides of each edge tested: 34 and 85 are the first columns outside,
  // 35 and 84 the outermost inside, and the row numbered height is the first below the line.
  const struct {
    int x;
    int y;
    BOOL transparent;
  } points[] = {{34, 5, 1}, {35, 5, 0}, {84, 5, 0}, {85, 5, 1}, {40, -1, 1}, {40, height - 1, 0}, {40, height, 1}};
  for (const auto& p : points) EXPECT_EQ(text->IsTransparentAt(p.x, p.y, 0), p.transparent) << p.x << "," << p.y;
  text->ShowElements(0, 0);
  EXPECT_EQ(text->IsTransparentAt(40, 5, 0), 1);
  // Shown again without a redraw, so that the journalled part below starts from a visible element.
  text->ShowElements(1, 0);

  Journal(text);
  text->SetAlpha(100);
  using Entry = Gen2JournalHost::Entry;
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"begin"}, {"invalidate", element}, {"end"}}));
  m_host.journal.clear();
  // The element is already shown, so asking for a redraw alone brings none; only the hiding that
  // follows changes anything.
  text->ShowElements(1, 1);
  EXPECT_TRUE(m_host.journal.empty());
  text->ShowElements(0, 1);
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"invalidate", element}}));
  text->ShowElements(1, 1);

  EXPECT_FALSE(element->Is3DMode());
  CPropertySetHolder set;
  set->SetDWord(kProp3DMode, 1);
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(text->Get3DMode(), 1u);
  EXPECT_TRUE(element->Is3DMode());
}

TEST_F(StaticText2Test, TheNodeLetsClicksThroughUnlessTransparentIsFalse) {
  // The button has the same rectangle as the text placed over it, so only the hit rule decides
  // which of the two a point finds.
  const int below = MakeButton({{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", L"121"}, {L"Height", L"30"}},
                               L"Below");
  ASSERT_NE(below, 0);
  const int over = MakeText(121, {{L"AlignMode", L"CENTER"}}, L"Over");
  ASSERT_NE(over, 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(over), 1);
  // The last argument 1 passes over nodes marked as transparent to hits, and 0 takes the topmost
  // node regardless. The point is x 40 inside the control, within the centred text's 35 to 84, so
  // the text is passed over even where it has content.
  EXPECT_EQ(m_tree->NodeFromPoint(50, 30, 1), below);
  EXPECT_EQ(m_tree->NodeFromPoint(50, 30, 0), over);

  // This text lies over the other two. With Transparent set to false its node is not marked, so it
  // stops even the search that passes over marked nodes.
  const int catching = MakeText(121, {{L"Transparent", L"false"}}, L"Catching");
  ASSERT_NE(catching, 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(catching), 0);
  EXPECT_EQ(m_tree->NodeFromPoint(50, 30, 1), catching);
}

// Neither control hears its window messages as script events, whatever the layout binds, and
// neither takes a script function.
TEST_F(StaticText2Test, NeitherControlFiresAScriptEvent) {
  // All four names are bound in both layouts, so the silence below is not due to missing
  // functions. OnCreate is covered too, because MakeGen2 sends the creation message.
  const Properties bound = {{L"OnLButtonDown", L"Gen2Down"}, {L"OnLButtonUp", L"Gen2Up"},
                            {L"OnMouseHover", L"Gen2Hover"}, {L"OnCreate", L"Gen2Create"}};
  const int text = MakeText(121, bound, L"Silent");
  Properties panelTexts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"50"}, {L"Height", L"20"}};
  panelTexts.insert(panelTexts.end(), bound.begin(), bound.end());
  const int panel = MakeGen2(kContainer2CtrlId, panelTexts, L"Quiet");
  ASSERT_NE(text, 0);
  ASSERT_NE(panel, 0);
  for (const int id : {text, panel}) {
    // Cleared for each control, since exactly one line is expected per pass, from
    // SetScriptFunction.
    Logger().Clear();
    EXPECT_EQ(Send(id, plat::WM_LBUTTONDOWN, 1, Button2Point(5, 5)), 0);
    EXPECT_EQ(Send(id, plat::WM_LBUTTONUP, 0, Button2Point(5, 5)), 0);
    EXPECT_EQ(Send(id, plat::WM_MOUSEHOVER), 0);
    EXPECT_EQ(Send(id, plat::WM_SETCURSOR), 0);
    // The button press must not leave either control holding the mouse capture; 0 means that no
    // control has it.
    EXPECT_EQ(m_manager->GetCaptureControl(), 0);

    wchar_t fullName[260] = {};
    m_manager->GetControlFullName(id, fullName, 260);
    EXPECT_EQ(Control(id)->SetScriptFunction(15, L"Gen2Down"), 0);
    wchar_t name[32] = {};
    // The refused function was not stored either: asking for the same number 15 finds nothing.
    EXPECT_EQ(m_manager->GetControlCore(id)->GetScriptFunction(15, name, 32), 0);
    const auto lines = Logger().GetLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, std::wstring(L"Control:(") + fullName + L") Function(SetScriptFunction) UnImplemented!");
  }
  // Checked once after both controls, so it covers their creation as well as the messages sent in
  // the loop.
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
}

TEST_F(StaticText2Test, TheTemplatePartsAnswerForBothControls) {
  const int text = MakeText(121, {{L"CustomData", L"9"}});
  const int panel = MakeGen2(kContainer2CtrlId, {{L"Width", L"10"}, {L"Height", L"10"}}, L"Typed");
  ASSERT_NE(text, 0);
  ASSERT_NE(panel, 0);
  EXPECT_EQ(dynamic_cast<IComponent*>(Control(text))->GetComponentId(), kStaticText2CtrlId);
  EXPECT_EQ(Control(text)->GetTypeID(), kStaticText2CtrlId);
  EXPECT_EQ(dynamic_cast<IComponent*>(Control(panel))->GetComponentId(), kContainer2CtrlId);
  EXPECT_EQ(Control(panel)->GetTypeID(), kContainer2CtrlId);
  EXPECT_EQ(Control(text)->GetCustomData(), 9);
  // Move2 and ResizeByChildren are not offered by either control. Each call writes one line, in
  // call order, and the control's corner stays where it was although Move2 was given 5 and 7.
  for (const int id : {text, panel}) {
    RECT before{};
    Control(id)->GetRect(&before, 0);
    Logger().Clear();
    Control(id)->Move2(Control(m_root), 0, 5, 7);
    Control(id)->ResizeByChildren(1, 1);
    RECT after{};
    Control(id)->GetRect(&after, 0);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // The assertion stops the test here if a line is missing, because the next two checks index
    // into the list.
    ASSERT_EQ(Logger().GetLines().size(), 2u);
    EXPECT_NE(Logger().GetLines()[0].text.find(L") Function(Move2) UnImplemented!"), std::wstring::npos);
    EXPECT_NE(Logger().GetLines()[1].text.find(L") Function(ResizeByChildren) UnImplemented!"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace OrvicTest
