// The ".zubx" reader's seeds are written by the test builder, so that the fuzzer starts from
// files that get past the header into property records and nested children. The files kept
// under fuzz/corpus/zubx_reader/ must be what the builder writes today; with
// ORVIC_WRITE_FUZZ_SEEDS set, this test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/BinaryLayoutBuilder.h"

namespace {

namespace fs = std::filesystem;
using OrvicTest::BinaryLayoutBuilder;

// Classes and property ids the layouts use; the reader puts records into the bag unchanged.
constexpr std::uint32_t kDialog = 289;
constexpr std::uint32_t kButton = 290;
constexpr std::uint32_t kContainer = 345;
constexpr std::uint32_t kWidthId = 0x100003;
constexpr std::uint32_t kTextId = 0x101a02;
constexpr std::uint32_t kColorId = 0x200001;
constexpr std::uint32_t kAlphaId = 0x300002;
constexpr std::uint32_t kScaleId = 0x400001;
constexpr std::uint32_t kOneAsFloat = 0x3F800000;

struct ZubxSeed {
  const char* file;
  std::string bytes;
};

std::vector<ZubxSeed> ZubxSeeds() {
  std::vector<ZubxSeed> seeds;
  {
    BinaryLayoutBuilder b;
    b.Begin(kButton, L"ok").Property(0, kWidthId, 80).Text(kTextId, L"OK").End();
    seeds.push_back({"one_button.zubx", b.Bytes()});
  }
  {
    // Every value kind, a header naming scripts, and children two levels down, found by name.
    BinaryLayoutBuilder b;
    b.Header(L"", L"main.lua;dialog.lua")
        .Begin(kDialog, L"main")
        .Property(0, kWidthId, 640)
        .Property(2, kColorId, 0xFF102030)
        .Property(3, kAlphaId, 200)
        .Property(4, kScaleId, kOneAsFloat)
        .Text(kTextId, L"Main window")
        .Begin(kContainer, L"panel")
        .Property(0, kWidthId, 300)
        .Begin(kButton, L"ok")
        .Text(kTextId, L"OK")
        .End()
        .Begin(kButton, L"cancel")
        .Text(kTextId, L"Cancel")
        .End()
        .End()
        .Begin(kButton, L"help")
        .Property(7, kWidthId, 1)
        .End()
        .End();
    seeds.push_back({"dialog_tree.zubx", b.Bytes()});
  }
  {
    // A record of a class the library does not make, with a child that still is made.
    BinaryLayoutBuilder b;
    b.Begin(kDialog, L"root").Begin(0, L"nothing").Begin(kButton, L"inner").End().End().Begin(kButton, L"b").End().End();
    seeds.push_back({"unmade_class.zubx", b.Bytes()});
  }
  {
    // A deep chain of single children.
    BinaryLayoutBuilder b;
    constexpr int kDepth = 40;
    for (int i = 0; i < kDepth; ++i) b.Begin(kContainer, L"c" + std::to_wstring(i)).Property(0, kWidthId, i);
    for (int i = 0; i < kDepth; ++i) b.End();
    seeds.push_back({"deep_chain.zubx", b.Bytes()});
  }
  {
    // Long texts: a name past the 64-character field, a value past 1024 characters.
    BinaryLayoutBuilder b;
    b.Begin(kDialog, L"top").Begin(kButton, std::wstring(300, L'n')).Text(kTextId, std::wstring(1500, L'v')).End().End();
    seeds.push_back({"long_texts.zubx", b.Bytes()});
  }
  return seeds;
}

fs::path SeedFolder() { return fs::path(ORVIC_SOURCE_DIR) / "fuzz" / "corpus" / "zubx_reader"; }

std::string ReadZubxSeed(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ZubxSeedsTest, KeptSeedsAreWhatTheBuilderWrites) {
  const bool write = std::getenv("ORVIC_WRITE_FUZZ_SEEDS") != nullptr;
  for (const ZubxSeed& seed : ZubxSeeds()) {
    const fs::path path = SeedFolder() / seed.file;
    if (write) {
      fs::create_directories(SeedFolder());
      std::ofstream(path, std::ios::binary) << seed.bytes;
    }
    EXPECT_EQ(ReadZubxSeed(path), seed.bytes) << path << " differs from the builder's bytes; "
                                           << "run with ORVIC_WRITE_FUZZ_SEEDS=1 to write it again";
  }
}

}  // namespace
