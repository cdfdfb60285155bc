// Handles of the system-services layer. Each kind of handle (files here; windows, regions
// and bitmaps in the windowing layer) keeps its own table and registers a closer, so that
// CloseHandle reaches every kind without knowing them.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "orvic/WinTypes.h"

namespace plat::detail {

// Closes the handle when it belongs to this closer's kind; answers false otherwise.
using HandleCloser = bool (*)(HANDLE handle);
// Adds a closer that CloseHandle asks; registering the same closer again changes nothing.
void RegisterHandleCloser(HandleCloser closer);
// Asks every registered closer in turn; false when none of them knew the handle.
bool CloseRegisteredHandle(HANDLE handle);
// A new handle value for a table below: never null, never INVALID_HANDLE_VALUE and never
// 4-byte aligned, so it cannot equal a handle that is an object's address.
HANDLE NewHandleValue();

// Handle -> object, safe across threads. Objects are shared, so a call that found one keeps
// it alive even while another thread closes its handle.
template <class T>
class HandleTable {
 public:
  // Stores the object under a new handle; answers the handle.
  HANDLE Add(std::shared_ptr<T> object) {
    const HANDLE handle = NewHandleValue();
    std::lock_guard lock(m_mutex);
    m_objects.emplace(handle, std::move(object));
    return handle;
  }
  // The object of a handle, or null for a handle the table does not hold.
  std::shared_ptr<T> Find(HANDLE handle) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_objects.find(handle);
    return found != m_objects.end() ? found->second : nullptr;
  }
  // Takes the object out of the table; null when the handle was not there.
  std::shared_ptr<T> Remove(HANDLE handle) {
    std::lock_guard lock(m_mutex);
    const auto found = m_objects.find(handle);
    if (found == m_objects.end()) return nullptr;
    std::shared_ptr<T> object = std::move(found->second);
    m_objects.erase(found);
    return object;
  }

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<HANDLE, std::shared_ptr<T>> m_objects;
};

}  // namespace plat::detail
