#include "targets/FuzzSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "config/xml/XmlBlockCipher.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/SmallBlockPool.h"
#include "share/SharedServiceHost.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

struct FuzzProcessState {
  std::once_flag prepared;
  std::atomic<int> debugBreaks{0};
  std::mutex handlerLock;
  FuzzFailureHandler failureHandler;
  std::wstring tempFolder;
};

// Never destroyed: modules may still print or break from their unload code.
FuzzProcessState& State() {
  static auto* state = new FuzzProcessState();
  return *state;
}

void RemoveTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(plat::ToNativePath(State().tempFolder), ignored);
}

std::wstring MakeTempFolder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / ("orvic-fuzz-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "orvic fuzz: cannot make a temporary folder under %s\n", base.c_str());
    std::abort();
  }
  return plat::Utf8ToWide(pattern);
}

// The cipher's prefix bytes are ignored by decryption; fixing them makes every run of an
// input encrypt to the same stream, so a kept input replays exactly.
std::uint8_t FixedPrefixByte() {
  static std::uint32_t state = 0x2545F491u;
  state = state * 1664525u + 1013904223u;
  return static_cast<std::uint8_t>(state >> 24);
}

Orvic::Host::CHeapAllocator* PublishedHeapAllocator() {
  ISharedServiceHost* host = Orvic::Host::CSharedServiceHost::FindPublished();
  return host != nullptr ? dynamic_cast<Orvic::Host::CHeapAllocator*>(host->GetAllocator()) : nullptr;
}

void Prepare() {
  FuzzProcessState& state = State();
  const bool echo = std::getenv("ORVIC_FUZZ_ECHO_DEBUG") != nullptr;
  // Readers write debug lines for every refused input; at fuzzing speed they would drown
  // the fuzzer's own report.
  plat::SetDebugSink([echo](const std::wstring& line) {
    if (echo) std::fprintf(stderr, "%s", plat::WideToUtf8(line).c_str());
  });
  plat::SetDebugBreakHandler([] { State().debugBreaks.fetch_add(1, std::memory_order_relaxed); });
  if (Orvic::Host::CSharedServiceHost::FindPublished() == nullptr) {
    static auto* host = new Orvic::Host::CSharedServiceHost();
    host->Publish();
  }
  // Log channels look for the loaded factory module when a component is made.
  plat::LoadLibraryW(L"GaxFact.dll");
  Orvic::SetTeaRandomSource(&FixedPrefixByte);
  state.tempFolder = MakeTempFolder();
  std::atexit(&RemoveTempFolder);
}

}  // namespace

void PrepareFuzzProcess() { std::call_once(State().prepared, &Prepare); }

FuzzFailureHandler SetFuzzFailureHandler(FuzzFailureHandler handler) {
  std::lock_guard lock(State().handlerLock);
  FuzzFailureHandler previous = std::move(State().failureHandler);
  State().failureHandler = std::move(handler);
  return previous;
}

void ReportFuzzFailure(const std::string& message) {
  FuzzFailureHandler handler;
  {
    std::lock_guard lock(State().handlerLock);
    handler = State().failureHandler;
  }
  if (handler) {
    handler(message);
    return;
  }
  std::fprintf(stderr, "==orvic fuzz== fault: %s\n", message.c_str());
  std::abort();
}

bool FuzzCheck(bool condition, const std::string& message) {
  if (!condition) ReportFuzzFailure(message);
  return condition;
}

ModuleFootprint TakeModuleFootprint() {
  ModuleFootprint footprint;
  footprint.liveComponents = ComponentRegistry::GetLiveCount();
  // The module's figure, not the pool's: under the address sanitizer the small blocks come
  // from the sanitizer's heap and the pool holds none.
  footprint.smallBytes = Orvic::GetModuleMemoryFigures().smallBytes;
  // The pool's chunks come from the same allocator; what is held beyond them are the blocks
  // too large for the pool.
  if (Orvic::Host::CHeapAllocator* allocator = PublishedHeapAllocator()) {
    footprint.largeBytes = allocator->GetStats().bytesOutstanding - Orvic::GetModulePool().GetChunkBytes();
  }
  footprint.debugBreaks = State().debugBreaks.load(std::memory_order_relaxed);
  return footprint;
}

void CheckSameFootprint(const ModuleFootprint& before, const ModuleFootprint& after, std::string_view target) {
  const std::string where = std::string(target) + ": ";
  FuzzCheck(after.liveComponents == before.liveComponents,
            where + "live components " + std::to_string(before.liveComponents) + " -> " +
                std::to_string(after.liveComponents));
  FuzzCheck(after.smallBytes == before.smallBytes, where + "module small-block bytes " +
                                                       std::to_string(before.smallBytes) + " -> " +
                                                       std::to_string(after.smallBytes));
  FuzzCheck(after.largeBytes == before.largeBytes, where + "module large-block bytes " +
                                                       std::to_string(before.largeBytes) + " -> " +
                                                       std::to_string(after.largeBytes));
  FuzzCheck(after.debugBreaks == before.debugBreaks,
            where + std::to_string(after.debugBreaks - before.debugBreaks) + " debug break(s)");
}

std::wstring FuzzTempPath(std::wstring_view fileName) {
  PrepareFuzzProcess();
  std::wstring path = State().tempFolder;
  path += L'/';
  path += fileName;
  return path;
}

bool WriteFuzzFile(const std::wstring& path, const std::uint8_t* data, std::size_t size) {
  return FuzzCheck(plat::WriteWholeFile(path, data, size), "cannot write " + plat::WideToUtf8(path));
}

std::vector<wchar_t> MakeFuzzBuffer(int count) {
  return std::vector<wchar_t>(static_cast<std::size_t>(count > 0 ? count : 0), kFuzzBufferMarker);
}

}  // namespace OrvicTest
