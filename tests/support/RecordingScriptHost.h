// A script host for tests: records every call with its typed arguments, answers with results
// scripted per function name, and records the script files it was asked to load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "orvic/SharedServices.h"
#include "platform/Kernel.h"

namespace OrvicTest {

// One argument as the host saw it: texts and type names copied, pointers kept.
struct RecordedScriptArg {
  ScriptArgKind kind = ScriptArgKind::Integer;
  const ScriptObjectArg* object = nullptr;  // Object: the record
  void* objectPointer = nullptr;            // Object: the record's pointer (null without record)
  std::string typeName;                     // Object: the record's type name
  std::int64_t integer = 0;                 // Integer
  std::string text;                         // String
  bool hasText = false;                     // String: false for a null text
  bool boolean = false;                     // Boolean
};

struct RecordedScriptCall {
  std::string name;
  std::string signature;
  std::vector<RecordedScriptArg> args;  // the arguments before '>' (results are not recorded)
  bool signatureMatched = true;         // false when the arguments did not fit the signature
};

// A value a scripted function answers for one result letter.
struct ScriptValue {
  enum class Kind { Integer, Boolean, Text };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  bool boolean = false;
  std::string text;

  static ScriptValue Int(std::int64_t v) { ScriptValue s; s.kind = Kind::Integer; s.integer = v; return s; }
  static ScriptValue Bool(bool v) { ScriptValue s; s.kind = Kind::Boolean; s.boolean = v; return s; }
  static ScriptValue Text(std::string v) { ScriptValue s; s.kind = Kind::Text; s.text = std::move(v); return s; }
};

class RecordingScriptHost final : public IScriptHost {
 public:
  // Records the path; answers the load answer (1 unless changed).
  int LoadScript(const char* path) override;
  // Records the call. When the arguments fit the signature, writes the scripted results for the
  // name (in order, one per result letter; fewer values leave the rest alone) and answers the
  // scripted answer (the default answer, 1, unless set). A mismatch answers 0 and writes nothing.
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override;
  // CP_UTF8 unless changed.
  UINT GetCodePage() override;

  // What a script does when the function is called, as a page's script calls back into the
  // library (destroys its page, restores the next): run after the call is recorded and its
  // results written, outside the host's lock. An empty action removes it. Actions stay until
  // removed; a test that sets one removes it (ScopedScriptAction) before what it captures goes.
  void SetAction(const std::string& function, std::function<void()> action);
  void SetResults(const std::string& function, std::vector<ScriptValue> values);
  void SetAnswer(const std::string& function, int answer);
  void SetDefaultAnswer(int answer);
  void SetLoadAnswer(int answer);
  void SetCodePage(UINT codePage);

  std::vector<RecordedScriptCall> GetCalls() const;
  // The names of the functions called, in call order.
  std::vector<std::string> GetCallNames() const;
  // The calls made to one function, in order.
  std::vector<RecordedScriptCall> GetCallsTo(const std::string& function) const;
  std::vector<std::string> GetLoadedScripts() const;
  // Forgets calls and loads; scripted results and answers stay.
  void ClearRecords();

 private:
  mutable std::mutex m_mutex;
  std::vector<RecordedScriptCall> m_calls;
  std::vector<std::string> m_loaded;
  std::map<std::string, std::vector<ScriptValue>> m_results;
  std::map<std::string, int> m_answers;
  std::map<std::string, std::function<void()>> m_actions;
  int m_defaultAnswer = 1;
  int m_loadAnswer = 1;
  UINT m_codePage = plat::CP_UTF8;
};

// Sets a script action for the length of a scope.
class ScopedScriptAction {
 public:
  ScopedScriptAction(RecordingScriptHost& host, std::string function, std::function<void()> action)
      : m_host(host), m_function(std::move(function)) {
    m_host.SetAction(m_function, std::move(action));
  }
  ~ScopedScriptAction() { m_host.SetAction(m_function, nullptr); }
  ScopedScriptAction(const ScopedScriptAction&) = delete;
  ScopedScriptAction& operator=(const ScopedScriptAction&) = delete;

 private:
  RecordingScriptHost& m_host;
  std::string m_function;
};

}  // namespace OrvicTest
