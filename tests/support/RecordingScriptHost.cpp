/*
 * Plays the script side of the library: a call is checked against its signature, copied into the
 * record, answered from tables keyed by function name, and may then run an action. One mutex
 * guards the records, the tables and the settings, and the getters return copies, so a test can
 * inspect them while other threads call in. Script the answers and results before the call that
 * should see them.
 */
#include "RecordingScriptHost.h"

#include <cstring>

#include "share/ScriptArgs.h"

namespace OrvicTest {

namespace {

// Copies texts and type names so the record outlives the caller's arguments. The object pointers
// are kept as they are and may dangle later, so tests should compare them rather than follow them.
RecordedScriptArg Record(const ScriptArg& arg) {
  RecordedScriptArg r;
  r.kind = arg.kind;
  switch (arg.kind) {
    case ScriptArgKind::Object:
      r.object = arg.object;
      if (arg.object) {
        r.objectPointer = arg.object->pObject;
        // The length is capped at the field's size, so a name that fills the field without a
        // terminator is copied whole and no further.
        r.typeName.assign(arg.object->szTypeName, strnlen(arg.object->szTypeName, sizeof arg.object->szTypeName));
      }
      break;
    case ScriptArgKind::Integer:
      r.integer = arg.integer;
      break;
    case ScriptArgKind::String:
      // Keeps a null text apart from an empty one, as text is empty in both cases.
      r.hasText = arg.text != nullptr;
      if (arg.text) r.text = arg.text;
      break;
    case ScriptArgKind::Boolean:
      r.boolean = arg.boolean;
      break;
    default:
      break;
  }
  return r;
}

void Apply(const ScriptValue& value, const ScriptArg& result) {
  switch (value.kind) {
    case ScriptValue::Kind::Integer:
      Orvic::Host::WriteScriptInteger(result, value.integer);
      break;
    case ScriptValue::Kind::Boolean:
      Orvic::Host::WriteScriptBoolean(result, value.boolean);
      break;
    case ScriptValue::Kind::Text:
      Orvic::Host::WriteScriptText(result, value.text);
      break;
  }
}

}  // namespace

int RecordingScriptHost::LoadScript(const char* path) {
  std::lock_guard lock(m_mutex);
  m_loaded.push_back(path ? path : "");
  return m_loadAnswer;
}

int RecordingScriptHost::CallFunction(const char* name, const char* signature, const ScriptArg* args,
                                      std::size_t count) {
  std::string problem;
  bool matched = Orvic::Host::ScriptArgsMatchSignature(signature, args, count, problem);

  RecordedScriptCall call;
  call.name = name ? name : "";
  call.signature = signature ? signature : "";
  call.signatureMatched = matched;
  if (args) {
    for (std::size_t i = 0; i < count; ++i) {
      // Result slots are skipped, so positions in call.args can differ from positions in args.
      if (!Orvic::Host::IsScriptResult(args[i].kind)) call.args.push_back(Record(args[i]));
    }
  }

  std::function<void()> action;
  int result = 0;
  {
    // This scope ends before the action runs: std::mutex is not recursive, and an action that
    // re-enters the host would otherwise lock it twice.
    std::lock_guard lock(m_mutex);
    // Recorded before the mismatch return, so a call with wrong arguments is still visible, with
    // signatureMatched false.
    m_calls.push_back(call);
    if (!matched) return 0;

    auto answer = m_answers.find(call.name);
    result = answer == m_answers.end() ? m_defaultAnswer : answer->second;
    auto values = m_results.find(call.name);
    // A scripted answer of 0 also suppresses the results, so the caller's result slots stay as
    // they were.
    if (result != 0 && values != m_results.end()) {
      std::size_t next = 0;
      // next moves only on result slots. With one input, two result slots and the values 7 and
      // true, i=0 is skipped, i=1 gets 7 and i=2 gets true; with 7 alone the loop ends after i=1.
      for (std::size_t i = 0; i < count && next < values->second.size(); ++i) {
        if (Orvic::Host::IsScriptResult(args[i].kind)) Apply(values->second[next++], args[i]);
      }
    }
    // Copied out so that it stays alive if the action replaces or removes itself through
    // SetAction.
    if (auto found = m_actions.find(call.name); found != m_actions.end()) action = found->second;
  }
  // The action may call back into the library and so into this host.
  if (action) action();
  // Chosen before the action ran, so a SetAnswer made inside the action counts from the next call.
  return result;
}

void RecordingScriptHost::SetAction(const std::string& function, std::function<void()> action) {
  std::lock_guard lock(m_mutex);
  if (action) {
    m_actions[function] = std::move(action);
  } else {
    m_actions.erase(function);
  }
}

UINT RecordingScriptHost::GetCodePage() {
  std::lock_guard lock(m_mutex);
  return m_codePage;
}

void RecordingScriptHost::SetResults(const std::string& function, std::vector<ScriptValue> values) {
  std::lock_guard lock(m_mutex);
  // Replaces the earlier list for this name. Calls don't use the values up: each matching call
  // starts again at the first.
  m_results[function] = std::move(values);
}

void RecordingScriptHost::SetAnswer(const std::string& function, int answer) {
  std::lock_guard lock(m_mutex);
  m_answers[function] = answer;
}

void RecordingScriptHost::SetDefaultAnswer(int answer) {
  std::lock_guard lock(m_mutex);
  m_defaultAnswer = answer;
}

void RecordingScriptHost::SetLoadAnswer(int answer) {
  std::lock_guard lock(m_mutex);
  m_loadAnswer = answer;
}

void RecordingScriptHost::SetCodePage(UINT codePage) {
  std::lock_guard lock(m_mutex);
  m_codePage = codePage;
}

std::vector<RecordedScriptCall> RecordingScriptHost::GetCalls() const {
  std::lock_guard lock(m_mutex);
  return m_calls;
}

std::vector<std::string> RecordingScriptHost::GetCallNames() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> names;
  for (const RecordedScriptCall& call : m_calls) names.push_back(call.name);
  return names;
}

std::vector<RecordedScriptCall> RecordingScriptHost::GetCallsTo(const std::string& function) const {
  std::lock_guard lock(m_mutex);
  std::vector<RecordedScriptCall> calls;
  for (const auto& c : m_calls) {
    if (c.name == function) calls.push_back(c);
  }
  return calls;
}

std::vector<std::string> RecordingScriptHost::GetLoadedScripts() const {
  std::lock_guard lock(m_mutex);
  return m_loaded;
}

void RecordingScriptHost::ClearRecords() {
  std::lock_guard lock(m_mutex);
  m_calls.clear();
  m_loaded.clear();
}

}  // namespace OrvicTest
