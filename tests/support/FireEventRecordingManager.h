// A control manager for tests that need what reached its FireEvent: every operation goes to an
// inner manager (a RecordingControlManager as a rule), and FireEvent calls are also recorded with
// their set's integer keys, signature and arguments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RecordingScriptHost.h"
#include "ForwardingControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/SharedServices.h"

namespace OrvicTest {

class FireEventRecordingManager final : public ForwardingControlManager {
 public:
  struct FireCall {
    int id = 0;
    int eventNumber = 0;
    std::wstring signature;
    std::vector<RecordedScriptArg> args;
    std::map<std::uint32_t, int> ints;  // the set's int entries
  };

  explicit FireEventRecordingManager(IControlManager* inner) : ForwardingControlManager(inner) {}

  void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                 std::size_t count) override {
    FireCall call;
    call.id = id;
    call.eventNumber = eventNumber;
    call.signature = signature != nullptr ? signature : L"";
    for (std::size_t i = 0; args != nullptr && i < count; ++i) {
      RecordedScriptArg arg;
      arg.kind = args[i].kind;
      arg.object = args[i].object;
      if (args[i].object != nullptr) {
        arg.objectPointer = args[i].object->pObject;
        arg.typeName = args[i].object->szTypeName;
      }
      arg.integer = args[i].integer;
      call.args.push_back(arg);
    }
    std::uint32_t key = 0;
    int value = 0;
    if (set != nullptr && set->FirstInt(&key, &value) != 0) {
      do {
        call.ints[key] = value;
      } while (set->NextInt(&key, &value) != 0);
    }
    fireCalls.push_back(call);
    m_inner->FireEvent(id, set, eventNumber, signature, args, count);
  }

  std::vector<FireCall> fireCalls;
};

}  // namespace OrvicTest
