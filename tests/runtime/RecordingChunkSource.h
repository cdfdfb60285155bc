// A chunk source for pools under test: hands out heap blocks, records every request and every
// chunk given back, and counts chunks given back that it never handed out. Safe to share
// between threads.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "runtime/memory/SmallBlockPool.h"

namespace OrvicTest {

class RecordingChunkSource final : public Orvic::IChunkSource {
 public:
  void* TakeChunk(std::uint32_t& size) noexcept override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_asked.push_back(size);
    if (m_refuse) return nullptr;
    size += m_extraBytes;
    void* chunk = std::aligned_alloc(16, (size + 15) / 16 * 16);
    m_held.emplace(chunk, size);
    return chunk;
  }
  void GiveChunk(void* chunk, std::uint32_t size) noexcept override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_given.emplace_back(chunk, size);
    auto it = m_held.find({chunk, size});
    if (it == m_held.end()) {
      ++m_mismatched;
      return;
    }
    m_held.erase(it);
    std::free(chunk);
  }
  ~RecordingChunkSource() {
    for (auto& [chunk, size] : m_held) std::free(chunk);
  }

  std::mutex m_lock;
  bool m_refuse = false;
  std::uint32_t m_extraBytes = 0;
  std::vector<std::uint32_t> m_asked;
  std::vector<std::pair<void*, std::uint32_t>> m_given;
  std::set<std::pair<void*, std::uint32_t>> m_held;
  int m_mismatched = 0;
};

}  // namespace OrvicTest
