// A window's message sink for tests: keeps the keys of every message set it was handed.
#pragma once

#include <vector>

#include "orvic/IMessageSink.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

class RecordingMessageSink final : public IMessageSink {
 public:
  // Keys 0 (int), 1, 2, 3 (DWORD) and 12 (int) of a message set, and which of them it held.
  struct Message {
    int message = 0;
    DWORD_PTR wParam = 0;
    DWORD_PTR lParam = 0;
    DWORD_PTR result = 0;
    int flag = 0;
    bool hasWParam = false;
    bool hasLParam = false;
    bool hasResult = false;
    bool hasFlag = false;
  };

  BOOL OnMessage(IPropertySet* set) override {
    Message message;
    if (set != nullptr) {
      message.message = set->GetInt(0, 0);
      message.hasWParam = set->HasDWord(1) != 0;
      message.wParam = set->GetDWord(1, 0);
      message.hasLParam = set->HasDWord(2) != 0;
      message.lParam = set->GetDWord(2, 0);
      message.hasResult = set->HasDWord(3) != 0;
      message.result = set->GetDWord(3, 0);
      message.hasFlag = set->HasInt(12) != 0;
      message.flag = set->GetInt(12, 0);
    }
    messages.push_back(message);
    return 0;
  }

  std::vector<Message> messages;
};

}  // namespace OrvicTest
