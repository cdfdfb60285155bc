// The Lua script host: typed arguments in, results out, and every failure reported through the
// logger instead of reaching the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "share/SharedServiceHost.h"

namespace {

using Orvic::Host::CConsoleLogger;
using Orvic::Host::CLuaScriptHost;
using Orvic::Host::LoggedLine;
using OrvicTest::TempFolder;

// IsEven fails when its number is nil, which the signature tests count on. "seen" stays nil until
// OnLButtonDown runs, and it notes the Lua type beside each value, so an integer that arrived as a
// float would show.
constexpr const char* kEventScript = R"lua(
seen = nil
function OnLButtonDown(o, id, x, y, w, ctrl, shift, alt)
  local parts = {}
  local function add(v) parts[#parts + 1] = tostring(v) end
  add(type(o)); add(o.type); add(math.type(o.ptr)); add(o.ptr)
  for _, v in ipairs({id, x, y, w}) do add(math.type(v)); add(v) end
  for _, v in ipairs({ctrl, shift, alt}) do add(type(v)); add(v) end
  seen = table.concat(parts, ",")
end
function Seen() return seen end
function IsEven(o, n) return n % 2 == 0 end
function Boom(o, n) error("boom " .. n) end
function ThrowTable() error({}) end
function IsNil(o, s) return o == nil and s == nil end
count = 0
function Increment() count = count + 1; return count end
)lua";

// GoogleTest builds a new fixture for each test, so script globals, logged lines and files do not
// carry over from one test to the next.
class LuaScriptHostTest : public ::testing::Test {
 protected:
  // Writes a script into the test's folder and answers its UTF-8 path.
  std::string Script(const std::string& name, const std::string& text) {
    return plat::WideToUtf8(m_temp.Write(name, text));
  }
  // ASSERT needs a function that returns void, and a failure leaves this helper but not the test
  // that called it.
  void LoadEventScript() { ASSERT_EQ(m_host.LoadScript(Script("events.lua", kEventScript).c_str()), 1); }
  // Calls a function that takes nothing and answers one text.
  std::string CallForText(const char* name) {
    // The buffer starts with a marker: a function that answers nil leaves it alone, so "unchanged"
    // means that no text came back.
    char buffer[256] = "unchanged";
    const ScriptArg args[] = {ScriptArg::OutStr(buffer, sizeof buffer)};
    // EXPECT and not ASSERT, because this function returns a value.
    EXPECT_EQ(m_host.CallFunction(name, ">s", args, 1), 1);
    return buffer;
  }

  // Members are destroyed in reverse order, so the script host goes before the logger it points
  // to. Keep the logger declared ahead of it.
  TempFolder m_temp;
  CConsoleLogger m_logger;
  CLuaScriptHost m_host{&m_logger};
};

TEST_F(LuaScriptHostTest, EventArgumentsArriveWithTheirLuaTypes) {
  LoadEventScript();
  int target = 0;
  ScriptObjectArg object;
  object.pObject = &target;
  std::snprintf(object.szTypeName, sizeof object.szTypeName, "RECT");
  // 4294967296 needs more than 32 bits, so it arrives intact only if integer arguments are carried
  // at full width.
  const std::int64_t wide = std::int64_t{1} << 32;
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(5),      ScriptArg::Int(-3),
                            ScriptArg::Int(40),      ScriptArg::Int(wide),   ScriptArg::Bool(true),
                            ScriptArg::Bool(false),  ScriptArg::Bool(true)};
  // One letter per argument: "o" for the record, four "i" for id, x, y and w, three "b" for the
  // key states.
  ASSERT_EQ(m_host.CallFunction("OnLButtonDown", "oiiiibbb", args, 8), 1);

  // The script sees the record as a table whose "ptr" is the address as an integer, so the
  // expected text is built from the same address.
  const std::string address = std::to_string(reinterpret_cast<std::intptr_t>(&target));
  EXPECT_EQ(CallForText("Seen"), "table,RECT,integer," + address +
                                     ",integer,5,integer,-3,integer,40,integer,4294967296,"
                                     "boolean,true,boolean,false,boolean,true");
  EXPECT_EQ(m_logger.GetLineCount(), 0u);
}

TEST_F(LuaScriptHostTest, ResultsAfterTheArrowAreWrittenBack) {
  LoadEventScript();
  ScriptObjectArg object;
  // 4 must give 1 and 3 must give 0. The answer starts at -1, so a result that was never written
  // differs from both.
  for (auto [n, expected] : {std::pair{4, 1}, std::pair{3, 0}}) {
    int answer = -1;
    const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(n), ScriptArg::OutBool(&answer)};
    EXPECT_EQ(m_host.CallFunction("IsEven", "oi>b", args, 3), 1);
    EXPECT_EQ(answer, expected) << n;
  }
}

TEST_F(LuaScriptHostTest, NullRecordsAndTextsArriveAsNil) {
  LoadEventScript();
  int answer = -1;
  // Both a null record and a null text still take up their place in the signature; IsNil answers
  // true only if the two are nil.
  const ScriptArg args[] = {ScriptArg::Obj(nullptr), ScriptArg::Str(nullptr), ScriptArg::OutBool(&answer)};
  EXPECT_EQ(m_host.CallFunction("IsNil", "os>b", args, 3), 1);
  EXPECT_EQ(answer, 1);
}

TEST_F(LuaScriptHostTest, ResultValuesAreConvertedToTheLetterAsked) {
  struct Case {
    const char* returns;  // Lua expression the function answers
    char letter;          // 'i', 'b' or 's'
    std::size_t capacity; // for 's'
    std::string expected; // the output afterwards, as text
  };
  // Integers are cut toward zero (-2.9 gives -2), numeric texts are converted and values too large
  // stop at INT_MAX. As a boolean the number 0 is false, although Lua itself treats it as true.
  // The capacity of a text counts the closing zero: "hello" in 4 bytes gives "hel". With 3 bytes,
  // two are left for text, and "h" plus a two-byte character needs three, so just "h" remains.
  const std::vector<Case> cases = {
      {"42", 'i', 0, "42"},
      {"2.9", 'i', 0, "2"},
      {"-2.9", 'i', 0, "-2"},
      {"true", 'i', 0, "1"},
      {"'12'", 'i', 0, "12"},
      {"1 << 40", 'i', 0, std::to_string(INT_MAX)},
      {"nil", 'i', 0, "-7"},
      {"{}", 'i', 0, "-7"},
      {"0", 'b', 0, "0"},
      {"5", 'b', 0, "1"},
      {"false", 'b', 0, "0"},
      {"'text'", 'b', 0, "1"},
      {"nil", 'b', 0, "-7"},
      {"'hello'", 's', 16, "hello"},
      {"'hello'", 's', 4, "hel"},
      {"42", 's', 16, "42"},
      {"true", 's', 16, "true"},
      {"'h\\u{E9}llo'", 's', 3, "h"},  // a two-byte character is not cut in half
      {"'h\\u{E9}llo'", 's', 4, "h\xC3\xA9"},
      {"nil", 's', 16, "unchanged"},
  };
  std::string source;
  // Each expression becomes a function of its own in one file, the first being "function Case0()
  // return 42 end".
  for (std::size_t i = 0; i < cases.size(); ++i) {
    source += "function Case" + std::to_string(i) + "() return " + cases[i].returns + " end\n";
  }
  ASSERT_EQ(m_host.LoadScript(Script("results.lua", source).c_str()), 1);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.returns) + " as " + c.letter);
    const std::string name = "Case" + std::to_string(i);
    const std::string signature = std::string(">") + c.letter;
    // -7 and "unchanged" are the markers that the nil and table cases expect to find again: a
    // value that cannot be converted leaves the output as it was.
    int number = -7;
    char text[16] = "unchanged";
    // The case's capacity is passed and not the size of the array, so that cutting can be tested;
    // it must not exceed 16.
    ScriptArg result = c.letter == 'i'   ? ScriptArg::OutInt(&number)
                       : c.letter == 'b' ? ScriptArg::OutBool(&number)
                                         : ScriptArg::OutStr(text, c.capacity);
    // The call answers 1 for nil and table results as well: a result that does not convert is not
    // a failed call.
    ASSERT_EQ(m_host.CallFunction(name.c_str(), signature.c_str(), &result, 1), 1);
    EXPECT_EQ(c.letter == 's' ? std::string(text) : std::to_string(number), c.expected);
  }
}

// The output keeps its -1, so a caller's default survives a handler that the script does not
// define.
TEST_F(LuaScriptHostTest, AMissingFunctionIsReportedAndAnswersZero) {
  LoadEventScript();
  int answer = -1;
  const ScriptArg args[] = {ScriptArg::OutBool(&answer)};
  EXPECT_EQ(m_host.CallFunction("NoSuchHandler", ">b", args, 1), 0);
  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(m_logger.Contains(L"No script function \"NoSuchHandler\"", 0));
  EXPECT_EQ(m_host.CallFunction("seen", "", nullptr, 0), 0);  // a global that is no function
  EXPECT_EQ(m_host.CallFunction(nullptr, "", nullptr, 0), 0);
}

TEST_F(LuaScriptHostTest, AnErrorInsideTheFunctionIsReportedAndTheHostGoesOn) {
  LoadEventScript();
  ScriptObjectArg object;
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(3)};
  // The script joins "boom " and 3, so finding "boom 3" in the log shows that the argument arrived
  // and that Lua's message was passed on, next to the function's name.
  EXPECT_EQ(m_host.CallFunction("Boom", "oi", args, 2), 0);
  ASSERT_EQ(m_logger.GetLineCount(), 1u);
  const LoggedLine line = m_logger.GetLines()[0];
  EXPECT_EQ(line.level, 0);
  EXPECT_NE(line.text.find(L"\"Boom\""), std::wstring::npos);
  EXPECT_NE(line.text.find(L"boom 3"), std::wstring::npos);

  // An error value need not be a text. With a table there is no message to quote, so the log names
  // the type of the value instead.
  EXPECT_EQ(m_host.CallFunction("ThrowTable", "", nullptr, 0), 0);
  EXPECT_TRUE(m_logger.Contains(L"error object is a table value", 0));

  // A good call after two failed ones shows that the Lua state is still usable.
  int answer = -1;
  const ScriptArg again[] = {ScriptArg::Obj(&object), ScriptArg::Int(2), ScriptArg::OutBool(&answer)};
  EXPECT_EQ(m_host.CallFunction("IsEven", "oi>b", again, 3), 1);
  EXPECT_EQ(answer, 1);
}

TEST_F(LuaScriptHostTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
  LoadEventScript();
  ScriptObjectArg object;
  int answer = -1;
  struct Case {
    const char* what;
    const char* signature;
    std::vector<ScriptArg> args;
  };
  // One way of not fitting per row. For "oi>b" three arguments are due, the output included, so
  // two are too few. An object may be passed in but not asked for as a result.
  const std::vector<Case> cases = {
      {"kind differs", "oi>b", {ScriptArg::Int(1), ScriptArg::Int(2), ScriptArg::OutBool(&answer)}},
      {"too few arguments", "oi>b", {ScriptArg::Obj(&object), ScriptArg::Int(2)}},
      {"too many arguments", "o", {ScriptArg::Obj(&object), ScriptArg::Int(2)}},
      {"unknown letter", "ox", {ScriptArg::Obj(&object), ScriptArg::Int(2)}},
      {"object as a result", "i>o", {ScriptArg::Int(2), ScriptArg::Obj(&object)}},
      {"two arrows", "i>b>b", {ScriptArg::Int(2), ScriptArg::OutBool(&answer), ScriptArg::OutBool(&answer)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that a line from the one before cannot satisfy the check.
    m_logger.Clear();
    EXPECT_EQ(m_host.CallFunction("IsEven", c.signature, c.args.data(), c.args.size()), 0);
    EXPECT_TRUE(m_logger.Contains(L"do not fit signature", 0));
  }
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(CallForText("Seen"), "unchanged");  // nothing ran
}

TEST_F(LuaScriptHostTest, EachMisfitOfArgumentsAndSignatureIsLoggedWithItsReasonAndNothingRuns) {
  LoadEventScript();
  ScriptObjectArg object;
  int answer = -1;
  struct Case {
    const char* signature;
    std::vector<ScriptArg> args;
    bool noArray;
    const wchar_t* reason;  // null: the call fits and runs
  };
  // Arguments are numbered from 1 and results go on counting, so the output of "oi>i" is argument
  // 3. The arrow is not a letter: "oi>" has 2. A null signature counts as an empty one. "oiq"
  // comes with two arguments and is still reported for its letter, not for the count.
  const std::vector<Case> cases = {
      {"oi", {ScriptArg::Obj(&object), ScriptArg::Int(2)}, false, nullptr},
      {"", {}, false, nullptr},
      {nullptr, {}, false, nullptr},
      {nullptr, {ScriptArg::Int(2)}, false, L"the signature has 0 letters but 1 arguments were given"},
      {"oi", {ScriptArg::Obj(&object), ScriptArg::Int(2)}, true, L"no argument array"},
      {"oi", {ScriptArg::Obj(&object), ScriptArg::Bool(true)}, false,
       L"argument 2 is a boolean, the signature wants a integer"},
      {"oi>i", {ScriptArg::Obj(&object), ScriptArg::Int(2), ScriptArg::Int(3)}, false,
       L"argument 3 is a integer, the signature wants a integer result"},
      {"oi>", {ScriptArg::Obj(&object), ScriptArg::Int(2), ScriptArg::OutBool(&answer)}, false,
       L"the signature has 2 letters but 3 arguments were given"},
      {"oiq", {ScriptArg::Obj(&object), ScriptArg::Int(2)}, false, L"unknown letter 'q'"},
      {"i>o", {ScriptArg::Int(2), ScriptArg::Obj(&object)}, false, L"unknown letter 'o' among the results"},
      {">>", {}, false, L"'>' appears twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature != nullptr ? c.signature : "(none)");
    m_logger.Clear();
    // The noArray case passes a null pointer but keeps the count of 2, which is what makes it a
    // misfit; a count of 0 needs no array.
    const int ran = m_host.CallFunction("IsEven", c.signature, c.noArray ? nullptr : c.args.data(), c.args.size());
    if (c.reason == nullptr) {
      // It fits: it runs (IsEven of nothing fails in the script, not in the check).
      EXPECT_FALSE(m_logger.Contains(L"do not fit signature", 0));
      continue;
    }
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(m_logger.Contains(L"do not fit signature", 0));
    EXPECT_TRUE(m_logger.Contains(c.reason, 0));
  }
  EXPECT_EQ(answer, -1);
}

TEST_F(LuaScriptHostTest, AFileWithASyntaxErrorIsReportedAndALaterFileStillLoads) {
  // The parameter list is never closed, so Lua's parser stops at "return" and the file fails
  // before any of it runs.
  const std::string broken = Script("broken.lua", "function Broken( return 1 end\n");
  EXPECT_EQ(m_host.LoadScript(broken.c_str()), 0);
  ASSERT_EQ(m_logger.GetLineCount(), 1u);
  const LoggedLine line = m_logger.GetLines()[0];
  EXPECT_EQ(line.level, 0);
  // The logged line has to name the file, so that a script's author can tell which one is broken.
  EXPECT_NE(line.text.find(plat::Utf8ToWide(broken)), std::wstring::npos);
  EXPECT_NE(line.text.find(L"expected"), std::wstring::npos);  // Lua's own message

  LoadEventScript();
  EXPECT_EQ(CallForText("Seen"), "unchanged");  // seen is nil: nothing written
  // The file that did not compile has defined nothing, so its function is unknown even after
  // another file was loaded.
  EXPECT_EQ(m_host.CallFunction("Broken", "", nullptr, 0), 0);
}

TEST_F(LuaScriptHostTest, AFileThatFailsWhileRunningLeavesNoGlobalsBehind) {
  // Partial is defined before the error is raised, so its absence afterwards means that the
  // globals of a failed file are dropped, not that the line was never reached.
  const std::string failing = Script("failing.lua", "function Partial() return 1 end\nleft = 1\nerror('stop here')\n");
  EXPECT_EQ(m_host.LoadScript(failing.c_str()), 0);
  EXPECT_TRUE(m_logger.Contains(L"stop here", 0));
  m_logger.Clear();
  EXPECT_EQ(m_host.CallFunction("Partial", "", nullptr, 0), 0);
  EXPECT_TRUE(m_logger.Contains(L"No script function \"Partial\""));
}

// The counter lives in the script's globals: two calls bring it to 2, and a function from a second
// file reads the same 2. Setting n back to 0 in between makes sure that the last value comes from
// Count.
TEST_F(LuaScriptHostTest, LoadedFunctionsShareTheGlobalsOfLaterFiles) {
  LoadEventScript();
  int n = 0;
  const ScriptArg result[] = {ScriptArg::OutInt(&n)};
  EXPECT_EQ(m_host.CallFunction("Increment", ">i", result, 1), 1);
  EXPECT_EQ(m_host.CallFunction("Increment", ">i", result, 1), 1);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(m_host.LoadScript(Script("reader.lua", "function Count() return count end\n").c_str()), 1);
  n = 0;
  EXPECT_EQ(m_host.CallFunction("Count", ">i", result, 1), 1);
  EXPECT_EQ(n, 2);
}

TEST_F(LuaScriptHostTest, PathsMayUseBackslashesAndNonAsciiNames) {
  std::string path = Script("脚本/sub/s.lua", "function Hello() return 'hi' end\n");
  // The replacement starts behind the temporary folder's own path, so "/脚本/sub/s.lua" turns into
  // backslashes while the system's part stays as it is.
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(m_temp.Path().string().size()), path.end(), '/', '\\');
  ASSERT_EQ(m_host.LoadScript(path.c_str()), 1);
  EXPECT_EQ(CallForText("Hello"), "hi");
}

TEST_F(LuaScriptHostTest, MissingFilesAndPrecompiledChunksAreNotLoaded) {
  // File builds the path but creates no file, so this is a path in an existing folder with nothing
  // at its end.
  EXPECT_EQ(m_host.LoadScript(plat::WideToUtf8(m_temp.File("absent.lua")).c_str()), 0);
  EXPECT_EQ(m_host.LoadScript(""), 0);
  EXPECT_EQ(m_host.LoadScript(nullptr), 0);
  // An escape character followed by "Lua" is the mark that opens a precompiled chunk; such a file
  // is refused and not run.
  EXPECT_EQ(m_host.LoadScript(Script("binary.luac", "\x1bLua garbage").c_str()), 0);
  // Four refused loads, one line each: an empty and a null path are logged like a missing file.
  EXPECT_EQ(m_logger.GetLineCount(), 4u);
  for (const LoggedLine& line : m_logger.GetLines()) EXPECT_EQ(line.level, 0);
}

TEST_F(LuaScriptHostTest, ScriptTextsAreUtf8) { EXPECT_EQ(m_host.GetCodePage(), plat::CP_UTF8); }

// The logger is optional. With null there is nowhere to report to, so the return value 0 is the
// caller's sole sign of failure.
TEST(LuaScriptHostWithoutLoggerTest, FailuresAreSilentButStillAnswerZero) {
  CLuaScriptHost host(nullptr);
  EXPECT_EQ(host.CallFunction("Missing", "", nullptr, 0), 0);
  EXPECT_EQ(host.LoadScript("/no/such/file.lua"), 0);
}

}  // namespace
