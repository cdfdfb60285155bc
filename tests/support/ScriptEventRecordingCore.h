// A control core that records the script calls an element makes through FireEventV: the
// function name, the signature and the arguments after the object record, as numbers
// (booleans as 0 or 1). Every other operation is the fake core's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeControlCore.h"
#include "orvic/SharedServices.h"

namespace OrvicTest {

struct ScriptEventCall {
  std::string name;
  std::string signature;
  std::string objectType;  // the type name of the object record handed in
  std::vector<std::int64_t> values;
};

class ScriptEventRecordingCore final : public FakeControlCore {
 public:
  void FireEventV(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    ScriptEventCall call;
    call.name = name != nullptr ? name : "";
    call.signature = signature != nullptr ? signature : "";
    for (std::size_t i = 0; args != nullptr && i < count; ++i) {
      switch (args[i].kind) {
        case ScriptArgKind::Object:
          call.objectType = args[i].object != nullptr ? args[i].object->szTypeName : "";
          break;
        case ScriptArgKind::Boolean:
          call.values.push_back(args[i].boolean ? 1 : 0);
          break;
        default:
          call.values.push_back(args[i].integer);
          break;
      }
    }
    scriptCalls.push_back(call);
  }

  // The calls of one function, in order.
  std::vector<std::vector<std::int64_t>> ValuesOf(const std::string& name) const {
    std::vector<std::vector<std::int64_t>> values;
    for (const ScriptEventCall& call : scriptCalls)
      if (call.name == name) values.push_back(call.values);
    return values;
  }

  std::vector<ScriptEventCall> scriptCalls;
};

}  // namespace OrvicTest
