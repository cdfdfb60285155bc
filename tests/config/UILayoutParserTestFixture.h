// What the layout and style parser tests share: a host folder with a name-to-id file
// (Dialog 289, Button 290, Edit 353), layout and style files written below the configured
// roots, the recording UI library and, on request, the recording property registry routed in
// place of the real one, one journal in which the UI library, the registry and the listeners
// write in call order, and the parsers a test made, released before the singletons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceReaderTestBase.h"
#include "config/layout/StyleParser.h"
#include "config/layout/UILayoutParser.h"
#include "support/CallJournal.h"
#include "support/RecordingLayoutUILib.h"
#include "support/RecordingUIProperty.h"

namespace OrvicTest {

class LayoutParserTestBase : public ResourceReaderTestBase {
 protected:
  void SetUp() override {
    ResourceReaderTestBase::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Dialog' ID='289'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='Edit' ID='353'/></UIComponentID>");
    DefaultRecordingScriptHost().ClearRecords();
    m_uilib.AttachJournal(&m_journal);
    m_registry.AttachJournal(&m_journal);
    m_factory.Factory().SetRoute([this](std::uint32_t componentId) -> IComponent* {
      if (componentId == kUIPropertyId && m_recordingRegistry) return &m_registry;
      return ProductModuleEntries::Get().createComponent(componentId, 0);
    });
  }

  void TearDown() override {
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) (*it)->Release(0);
    m_made.clear();
    DefaultSharedServices().SetScriptHost(&DefaultRecordingScriptHost());
    ResourceReaderTestBase::TearDown();
  }

  // Conversions go to the recording registry from now on (for parsers made afterwards).
  void UseRecordingRegistry() { m_recordingRegistry = true; }

  // A new layout parser working on the recording UI library; released at the end of the test.
  Orvic::UILayoutParser* NewLayoutParser() {
    auto* parser = dynamic_cast<Orvic::UILayoutParser*>(NewComponent(kUILayoutParserId));
    if (parser != nullptr) parser->SetUILib(&m_uilib);
    return parser;
  }
  // A new style parser; released at the end of the test.
  Orvic::StyleParser* NewStyleParser() { return dynamic_cast<Orvic::StyleParser*>(NewComponent(kStyleParserId)); }
  // Releases a parser a test made before the test ends.
  void ReleaseMade(IComponent* component) {
    std::erase(m_made, component);
    component->Release(0);
  }

  // A layout file below the layout root: the root element with its attributes around body.
  void WriteLayout(const std::string& name, const std::string& body, const std::string& rootAttributes = "") const {
    WriteHostFile("config/layout/" + name, "<OrvicUILayout" + rootAttributes + ">" + body + "</OrvicUILayout>");
  }
  // A style file below the style root.
  void WriteStyles(const std::string& name, const std::string& controls) const {
    WriteHostFile("config/style/" + name, "<UIStyles>" + controls + "</UIStyles>");
  }
  // The journal entries of the UI library and the listeners, without the registry's.
  std::vector<std::string> WalkCalls() const {
    std::vector<std::string> calls;
    for (const std::string& entry : m_journal.Entries()) {
      if (entry.rfind("Set(", 0) != 0 && entry.rfind("SelectClass", 0) != 0 && entry != "ClearSelection") {
        calls.push_back(entry);
      }
    }
    return calls;
  }
  // Whether a log line of that text and level was written.
  static bool Logged(const std::wstring& text, int level) {
    for (const auto& line : LogLines())
      if (line.first == text && line.second == level) return true;
    return false;
  }

  CallJournal m_journal;
  RecordingLayoutUILib m_uilib;
  RecordingUIProperty m_registry;

 private:
  IComponent* NewComponent(std::uint32_t componentId) {
    IComponent* component = ProductModuleEntries::Get().createComponent(componentId, 0);
    EXPECT_NE(component, nullptr) << "component " << componentId;
    if (component != nullptr) m_made.push_back(component);
    return component;
  }

  bool m_recordingRegistry = false;
  std::vector<IComponent*> m_made;
};

}  // namespace OrvicTest
