// The sample skin that orvic-viewer renders (examples/resources) read by the layout parser as
// it ships: every object is created under the right parent with the type its name-to-id file
// gives, the style's properties merged under the layout's own, the images, anchors, percentages
// and the click handler converted, and its script loaded. "dialog.xml" is the dialog form that
// waits for the dialog and button controls; "main.xml" the form whose panels are containers
// with static-text captions, in a dialog with its own window.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "UILayoutParserTestFixture.h"
#include "framework/properties/CommonPropertyKeys.h"

using namespace Orvic;

namespace {

using Calls = std::vector<std::string>;

std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(ORVIC_SOURCE_DIR) + "/examples/resources/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SampleSkinLayoutTest : public OrvicTest::LayoutParserTestBase {
 protected:
  void SetUp() override {
    LayoutParserTestBase::SetUp();
    for (const char* file :
         {"config/name2id.xml", "config/style/sample.xml", "config/layout/dialog.xml", "config/layout/main.xml"}) {
      const std::string text = SourceFile(file);
      ASSERT_FALSE(text.empty()) << file;
      WriteHostFile(file, text);
    }
  }

  // The recorded creation of the control of that name; empty when there was none.
  std::string Creation(const std::string& name) const {
    for (const std::string& call : m_uilib.Calls()) {
      if (call.rfind("CreateControl(" + name + ",", 0) == 0) return call;
    }
    return {};
  }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(SampleSkinLayoutTest, EveryObjectIsCreatedUnderItsParentWithItsType) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"dialog.xml", FALSE), 1);
  struct Case {
    const char* name;
    const char* parent;
    const char* type;
  };
  const Case cases[] = {
      {"SampleDialog", "0", "dword 0x100000=289"}, {"Title", "2", "dword 0x100000=339"},
      {"Close", "2", "dword 0x100000=290"},        {"Latch", "2", "dword 0x100000=290"},
      {"Toggle", "2", "dword 0x100000=290"},       {"Help", "2", "dword 0x100000=290"},
      {"Ok", "2", "dword 0x100000=290"},           {"Cancel", "2", "dword 0x100000=290"},
      {"Tips", "2", "dword 0x100000=415"},        {"SampleCaption", "2", "dword 0x100000=350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string call = Creation(c.name);
    EXPECT_TRUE(Has(call, std::string("CreateControl(") + c.name + "," + c.parent + ")")) << call;
    EXPECT_TRUE(Has(call, c.type)) << call;
  }
  EXPECT_EQ(m_uilib.Controls().size(), 10u);
}

TEST_F(SampleSkinLayoutTest, TheContainerFormMakesADialogWithACloseBoxAndCaptionsNotTransparentToTheMouseBoundToTheirHandlers) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"main.xml", FALSE), 1);
  struct Case {
    const char* name;
    const char* parent;
    std::vector<const char*> parts;
  };
  const Case cases[] = {
      {"SampleWindow", "0", {"dword 0x100000=289", "dialog_tl.png", "\"SampleSkin_OnDialogClose\""}},
      {"Title", "2", {"dword 0x100000=339", "\"Orvic sample skin\"", "DejaVu Sans"}},
      {"SampleCaption", "2", {"dword 0x100000=350", "\"SampleWindow\"", "\"Close\""}},
      {"Close", "2", {"dword 0x100000=290", "\"100;2;0;-10;10;\"", "close_pressed.png"}},
      {"Ok", "2", {"dword 0x100000=345", "button_normal.png", "int 0x100003=96", "int 0x100004=32"}},
      {"Cancel", "2", {"dword 0x100000=345", "int 0x100024=-20", "int 0x100025=-25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string call = Creation(c.name);
    EXPECT_TRUE(Has(call, std::string("CreateControl(") + c.name + "," + c.parent + ")")) << call;
    for (const char* part : c.parts) EXPECT_TRUE(Has(call, part)) << part << "\n" << call;
  }
  // Each caption: its panel's child, a white static text, not transparent to the mouse (so that
  // the clicks the viewer's tests make are the caption's), bound to its panel's handler of the
  // release and to the handlers that keep its press.
  const auto keyed = [](const char* kind, std::uint32_t key, const char* value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s 0x%x=%s", kind, static_cast<unsigned>(key), value);
    return std::string(text);
  };
  const struct {
    const wchar_t* panel;
    const char* handler;
  } captions[] = {{L"Ok", "\"SampleSkin_OnOkCaptionUp\""}, {L"Cancel", "\"SampleSkin_OnCancelCaptionUp\""}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.handler);
    int panelId = 0;
    for (const auto& [id, control] : m_uilib.Controls()) {
      if (control.name == c.panel) panelId = id;
    }
    ASSERT_NE(panelId, 0);
    std::string call;
    for (const std::string& made : m_uilib.Calls()) {
      if (made.rfind("CreateControl(Caption," + std::to_string(panelId) + ")", 0) == 0) call = made;
    }
    ASSERT_FALSE(call.empty());
    for (const std::string& part : {std::string("dword 0x100000=339"), keyed("dword", kPropTextColor, "16777215"),
                                    keyed("int", kPropTransparent, "0"), std::string(c.handler),
                                    std::string("\"SampleSkin_OnCaptionDown\""), std::string("\"SampleSkin_OnCaptionLeave\"")}) {
      EXPECT_TRUE(Has(call, part)) << part << "\n" << call;
    }
  }
  int captionCount = 0;
  for (const auto& [id, control] : m_uilib.Controls()) captionCount += control.name == L"Caption";
  EXPECT_EQ(captionCount, 2);
}

TEST_F(SampleSkinLayoutTest, ImagesAnchorsPercentagesAndTheClickHandlerAreConverted) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"dialog.xml", FALSE), 1);
  const std::string dialog = Creation("SampleDialog");
  // The nine-part background: kind 9 and its nine files.
  EXPECT_TRUE(Has(dialog, "dialog_tl.png")) << dialog;
  EXPECT_TRUE(Has(dialog, "dialog_br.png")) << dialog;
  char customId[64];
  std::snprintf(customId, sizeof customId, "dword 0x%x=100", static_cast<unsigned>(Orvic::kPropCustomID));
  EXPECT_TRUE(Has(dialog, customId)) << dialog;  // the anchors' reference
  const std::string ok = Creation("Ok");
  // The style's state images, the layout's own caption and handler.
  for (const char* part : {"button_normal.png", "button_hover.png", "button_pressed.png", "button_disable.png",
                           "\"OK\"", "\"SampleSkin_OnOkClick\"", "int 0x100003=96", "int 0x100004=32"}) {
    EXPECT_TRUE(Has(ok, part)) << part << "\n" << ok;
  }
  const std::string close = Creation("Close");
  EXPECT_TRUE(Has(close, "\"100;2;0;-10;10;\"")) << close;
  EXPECT_TRUE(Has(close, "close_pressed.png")) << close;
  const std::string cancel = Creation("Cancel");
  EXPECT_TRUE(Has(cancel, "int 0x100024=-20")) << cancel;  // XPostPercent
  EXPECT_TRUE(Has(cancel, "int 0x100025=-25")) << cancel;  // YPostPercent
}

TEST_F(SampleSkinLayoutTest, TheClickHandlersScriptIsLoaded) {
  UILayoutParser* parser = NewLayoutParser();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->RestoreXMLFile(L"dialog.xml", FALSE), 1);
  wchar_t root[MAX_PATH] = {};
  ASSERT_TRUE(Config()->GetScriptRootPath(root, MAX_PATH));
  EXPECT_EQ(OrvicTest::DefaultRecordingScriptHost().GetLoadedScripts(),
            (std::vector<std::string>{plat::WideToUtf8(root) + "sample_skin.lua"}));
}

}  // namespace
