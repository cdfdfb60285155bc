// A layout parser listener for tests: writes each notification into a CallJournal under its
// label ("a:OnObjectBegin(0,null,Button,Ok,)"), stores the listener value a test chose for an
// object name, answers proceed as told and runs a test's action after a chosen notification,
// so that listeners can change the registrations while they are being called.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "CallJournal.h"
#include "orvic/IUILayoutParser.h"
#include "platform/Kernel.h"

namespace OrvicTest {

class RecordingLayoutListener final : public ILayoutParserListener {
 public:
  RecordingLayoutListener(CallJournal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
  virtual ~RecordingLayoutListener() = default;

  // The parser never asks; answers 1.
  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t* version, const wchar_t* colorLib, int* proceed) override {
    Add("OnLayoutBegin(" + Text(version) + "," + Text(colorLib) + "," + std::to_string(*proceed) + ")");
    if (m_setProceed) *proceed = m_proceed;
    Then("OnLayoutBegin");
  }
  void OnObjectBegin(INT_PTR parentValue, const wchar_t* parentName, const wchar_t* type, const wchar_t* name,
                     const wchar_t* scriptFile, INT_PTR* value) override {
    Add("OnObjectBegin(" + std::to_string(parentValue) + "," + Text(parentName) + "," + Text(type) + "," +
        Text(name) + "," + Text(scriptFile) + "," + std::to_string(*value) + ")");
    auto chosen = m_values.find(name != nullptr ? name : L"");
    if (chosen != m_values.end()) *value = chosen->second;
    Then("OnObjectBegin");
  }
  void OnProperty(INT_PTR value, const wchar_t* objectName, const wchar_t* propertyName,
                  const wchar_t* valueText) override {
    Add("OnProperty(" + std::to_string(value) + "," + Text(objectName) + "," + Text(propertyName) + "," +
        Text(valueText) + ")");
    Then("OnProperty");
  }
  void OnStylePath(INT_PTR value, const wchar_t* objectName, const wchar_t* stylePath) override {
    Add("OnStylePath(" + std::to_string(value) + "," + Text(objectName) + "," + Text(stylePath) + ")");
    Then("OnStylePath");
  }
  void OnObjectCreated(INT_PTR value, int controlId, const wchar_t* name) override {
    Add("OnObjectCreated(" + std::to_string(value) + "," + std::to_string(controlId) + "," + Text(name) + ")");
    Then("OnObjectCreated");
  }

  void SetProceed(int proceed) {
    m_setProceed = true;
    m_proceed = proceed;
  }
  // The listener value stored for objects of that name.
  void SetValue(const std::wstring& name, INT_PTR value) { m_values[name] = value; }
  // Runs once after the next notification of that operation name ("OnObjectBegin").
  void After(const std::string& operation, std::function<void()> action) {
    m_actions[operation] = std::move(action);
  }

 private:
  static std::string Text(const wchar_t* text) { return text != nullptr ? plat::WideToUtf8(text) : "null"; }
  void Add(const std::string& call) { m_journal.Add(m_label + ":" + call); }
  void Then(const std::string& operation) {
    auto found = m_actions.find(operation);
    if (found == m_actions.end()) return;
    std::function<void()> action = std::move(found->second);
    m_actions.erase(found);
    action();
  }

  CallJournal& m_journal;
  std::string m_label;
  bool m_setProceed = false;
  int m_proceed = 1;
  std::map<std::wstring, INT_PTR> m_values;
  std::map<std::string, std::function<void()>> m_actions;
};

}  // namespace OrvicTest
