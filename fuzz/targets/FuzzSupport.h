// What every fuzz entry needs around the reader it drives: a prepared process (published
// shared services, quiet debug output, counted debug breaks, a private temporary folder),
// a way to report a fault that is not a crash, and the module footprint that shows leaked
// components and module-allocator blocks.
//
// The same entries run under libFuzzer (a reported fault aborts, so the fuzzer keeps the
// input) and in the replay test (a reported fault becomes a test failure).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvicTest {

// Prepares the process once: publishes a shared service host when none is published, loads
// the factory module, routes debug lines to a counter (echoed to standard error only when
// ORVIC_FUZZ_ECHO_DEBUG is set), counts debug breaks, fixes the cipher's random source and
// makes a private temporary folder that is removed at exit. Safe to call again.
void PrepareFuzzProcess();

// A fault found by an entry that is not a crash: a leak, a broken round trip, a write that
// should not have happened.
using FuzzFailureHandler = std::function<void(const std::string& message)>;
// Installs a handler (an empty function restores the default, which prints the message and
// aborts); answers the previous one.
FuzzFailureHandler SetFuzzFailureHandler(FuzzFailureHandler handler);
// Reports a fault through the installed handler.
void ReportFuzzFailure(const std::string& message);
// Reports message when condition is false; answers condition.
bool FuzzCheck(bool condition, const std::string& message);

// What the module holds at one moment: an entry takes one before and after its work and
// the two must agree.
struct ModuleFootprint {
  std::size_t liveComponents = 0;  // components made by id and not yet released
  std::uint32_t smallBytes = 0;    // module small blocks handed out
  std::uint64_t largeBytes = 0;    // process-allocator bytes held for blocks too large for the pool
  int debugBreaks = 0;             // debug breaks since the process was prepared
};
ModuleFootprint TakeModuleFootprint();
// Reports a fault naming the target when after differs from before.
void CheckSameFootprint(const ModuleFootprint& before, const ModuleFootprint& after, std::string_view target);

// A path in the process's private temporary folder (the folder of PrepareFuzzProcess).
std::wstring FuzzTempPath(std::wstring_view fileName);
// Writes the bytes to the path; reports a fault (the harness, not the reader, failed) and
// answers false when it cannot.
bool WriteFuzzFile(const std::wstring& path, const std::uint8_t* data, std::size_t size);

// Buffer sizes, in characters, that the entries cycle through: the edge sizes 1 and 2, a
// few small ones that cut most texts, and one that holds most.
inline constexpr int kFuzzBufferSizes[] = {1, 2, 3, 7, 16, 64, 4096};
// A buffer of exactly count characters on the heap, so that the sanitizer sees a write
// past its end; filled with a marker character.
std::vector<wchar_t> MakeFuzzBuffer(int count);
inline constexpr wchar_t kFuzzBufferMarker = L'\x2603';

}  // namespace OrvicTest
