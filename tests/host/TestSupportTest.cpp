// The test kit's script host and service publication, as product tests rely on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

namespace {

using Orvic::Host::CSharedServiceHost;
using OrvicTest::RecordedScriptCall;
using OrvicTest::RecordingScriptHost;
using OrvicTest::ScriptValue;

TEST(RecordingScriptHostTest, RecordsCallsWithTypedArguments) {
  RecordingScriptHost host;
  int target = 0;
  ScriptObjectArg object;
  // The record keeps both the address of this ScriptObjectArg and the pObject inside it; they
  // differ here, so the checks below can tell them apart.
  object.pObject = &target;
  std::snprintf(object.szTypeName, sizeof object.szTypeName, "Orvic::IUILib");
  std::string text = "héllo";
  int answer = 0;
  const ScriptArg args[] = {ScriptArg::Obj(&object), ScriptArg::Int(-9), ScriptArg::Str(text.c_str()),
                            ScriptArg::Bool(true), ScriptArg::OutBool(&answer)};
  // The signature describes the five arguments in order: an object, an integer, a string and a
  // boolean go in, and after the ">" one boolean comes back.
  EXPECT_EQ(host.CallFunction("OnClick", "oisb>b", args, 5), 1);
  text = "changed";  // the record holds a copy

  std::vector<RecordedScriptCall> calls = host.GetCalls();
  ASSERT_EQ(calls.size(), 1u);
  const RecordedScriptCall& call = calls[0];
  EXPECT_EQ(call.name, "OnClick");
  EXPECT_EQ(call.signature, "oisb>b");
  EXPECT_TRUE(call.signatureMatched);
  ASSERT_EQ(call.args.size(), 4u);  // results are not arguments
  EXPECT_EQ(call.args[0].kind, ScriptArgKind::Object);
  EXPECT_EQ(call.args[0].object, &object);
  EXPECT_EQ(call.args[0].objectPointer, &target);
  EXPECT_EQ(call.args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(call.args[1].integer, -9);
  EXPECT_EQ(call.args[2].text, "héllo");
  EXPECT_TRUE(call.args[2].hasText);
  EXPECT_TRUE(call.args[3].boolean);
  EXPECT_EQ(answer, 0);  // nothing scripted: the output stays
}

TEST(RecordingScriptHostTest, AnswersWithScriptedResults) {
  RecordingScriptHost host;
  // Values go to the result arguments by position: the text to the first result, 7 to the second.
  // The call below has three results, so the last one finds no value.
  host.SetResults("OnTip", {ScriptValue::Text("a tip"), ScriptValue::Int(7)});
  host.SetAnswer("Refuse", 0);
  host.SetResults("Refuse", {ScriptValue::Text("never written")});

  char tip[16] = "";
  int number = -1;
  int untouched = -1;
  const ScriptArg args[] = {ScriptArg::Int(1), ScriptArg::OutStr(tip, sizeof tip), ScriptArg::OutInt(&number),
                            ScriptArg::OutBool(&untouched)};
  EXPECT_EQ(host.CallFunction("OnTip", "i>sib", args, 4), 1);
  EXPECT_STREQ(tip, "a tip");
  EXPECT_EQ(number, 7);
  EXPECT_EQ(untouched, -1);  // fewer values than results

  char other[16] = "kept";
  const ScriptArg refuse[] = {ScriptArg::OutStr(other, sizeof other)};
  // An answer of 0 wins over the scripted results: the call is refused and the buffer keeps its
  // text.
  EXPECT_EQ(host.CallFunction("Refuse", ">s", refuse, 1), 0);
  EXPECT_STREQ(other, "kept");

  host.SetDefaultAnswer(0);
  // A name without an answer of its own gets the default. An empty signature takes no arguments,
  // hence null and 0.
  EXPECT_EQ(host.CallFunction("Anything", "", nullptr, 0), 0);
  EXPECT_EQ(host.GetCallsTo("OnTip").size(), 1u);
}

TEST(RecordingScriptHostTest, ArgumentsThatDoNotFitAreRecordedAndRefused) {
  RecordingScriptHost host;
  host.SetResults("F", {ScriptValue::Bool(true)});
  int answer = -1;
  const ScriptArg args[] = {ScriptArg::Int(1), ScriptArg::OutBool(&answer)};
  // "o" asks for an object, but the first argument is an integer. The result argument fits and has
  // a scripted value, yet the whole call is refused and nothing is written.
  EXPECT_EQ(host.CallFunction("F", "o>b", args, 2), 0);
  ASSERT_EQ(host.GetCalls().size(), 1u);
  EXPECT_FALSE(host.GetCalls()[0].signatureMatched);
  EXPECT_EQ(answer, -1);
}

TEST(RecordingScriptHostTest, RecordsScriptLoads) {
  RecordingScriptHost host;
  EXPECT_EQ(host.LoadScript("scripts\\a.lua"), 1);
  host.SetLoadAnswer(0);
  EXPECT_EQ(host.LoadScript("b.lua"), 0);
  // The refused load is in the list too: the answer changes what the caller gets, not what is
  // recorded.
  EXPECT_EQ(host.GetLoadedScripts(), (std::vector<std::string>{"scripts\\a.lua", "b.lua"}));
  host.ClearRecords();
  EXPECT_TRUE(host.GetLoadedScripts().empty());
  EXPECT_EQ(host.GetCodePage(), plat::CP_UTF8);
}

TEST(TestServicesTest, EnsureSharedServicesPublishesTheDefaultsOnce) {
  ISharedServiceHost* published = OrvicTest::EnsureSharedServices();
  ASSERT_NE(published, nullptr);
  // A second call has to hand back the same host, not publish another.
  EXPECT_EQ(OrvicTest::EnsureSharedServices(), published);
  EXPECT_EQ(CSharedServiceHost::FindPublished(), published);
  ISharedServiceHost* defaults = &OrvicTest::DefaultSharedServices();
  EXPECT_EQ(published, defaults);
  EXPECT_EQ(published->GetScriptHost(), &OrvicTest::DefaultRecordingScriptHost());
  EXPECT_NE(published->GetAllocator(), nullptr);
  EXPECT_NE(published->GetLogger(), nullptr);
  EXPECT_NE(published->GetFileSystem(), nullptr);
}

TEST(TestServicesTest, ScopedServicesReplaceThePublicationForOneTest) {
  ISharedServiceHost* before = OrvicTest::EnsureSharedServices();
  {
    OrvicTest::ScopedSharedServices scoped;
    ISharedServiceHost* host = &scoped.Host();
    EXPECT_EQ(CSharedServiceHost::FindPublished(), host);
    EXPECT_EQ(host->GetScriptHost(), &scoped.ScriptHost());
    Orvic::Host::CHeapAllocator refusing;
    refusing.SetRefusing(true);
    scoped.Host().SetAllocator(&refusing);
    std::uint32_t size = 64;
    EXPECT_EQ(CSharedServiceHost::FindPublished()->GetAllocator()->Alloc(size), nullptr);
    // The scoped allocator goes back in before the block ends because `refusing` is declared after
    // `scoped` and so is destroyed first; the host would otherwise still point to a dead
    // allocator.
    scoped.Host().SetAllocator(&scoped.Allocator());
  }
  // Leaving the block destroyed `scoped`, which puts the earlier publication back for the tests
  // that follow.
  EXPECT_EQ(CSharedServiceHost::FindPublished(), before);
}

}  // namespace
