// Hands every event the control manager dispatches on one control to the hooks a recording
// library holds for that id, as the product's library does by registering them with the manager:
// a control under test that hooks itself through a RecordingUILib then hears the real events of
// the control and its descendants. Register it with IControlManager::AddControlHook(id, ...).
#pragma once

#include "RecordingUILib.h"
#include "orvic/IControlEventSink.h"

namespace OrvicTest {

class LibraryHookBridge final : public IControlEventSink {
 public:
  LibraryHookBridge(RecordingUILib& library, int id) : m_library(library), m_id(id) {}
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    for (IControlEventSink* hook : m_library.HooksFor(m_id)) hook->OnEvent(controlId, set);
  }
  void SetId(int id) { m_id = id; }

 private:
  RecordingUILib& m_library;
  int m_id = 0;
};

}  // namespace OrvicTest
