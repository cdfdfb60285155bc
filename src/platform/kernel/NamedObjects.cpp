// The registry of named objects: modules of one process find each other's shared objects
// by name, as they would through named file mappings.
#include <map>
#include <mutex>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

// Keeps a process-wide table from names to raw pointers, with one mutex held for the whole of each
// lookup or change. The table never owns or deletes an object: whoever publishes one keeps it
// alive while its name can be found. Failures are told through the calling thread's last error.
struct NamedObjectRegistry {
  std::mutex mutex;
  std::map<std::wstring, void*, std::less<>> objects;
};

NamedObjectRegistry& Registry() { return detail::Immortal<NamedObjectRegistry>(); }

}  // namespace

BOOL PublishNamedObject(const wchar_t* name, void* object) {
  if (name == nullptr || *name == L'\0' || object == nullptr) return detail::FailWith(ERROR_INVALID_PARAMETER);
  NamedObjectRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // emplace leaves an existing entry alone, so a second publish under the same name fails and the
  // first pointer stays.
  if (!registry.objects.emplace(name, object).second) return detail::FailWith(ERROR_ALREADY_EXISTS);
  return TRUE;
}

void* FindNamedObject(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  NamedObjectRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // The map's transparent std::less<> takes the view directly, without building a std::wstring.
  // Names match exactly, letter case included.
  const auto found = registry.objects.find(std::wstring_view(name));
  if (found == registry.objects.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return found->second;
}

BOOL RemoveNamedObject(const wchar_t* name) {
  if (name == nullptr) return detail::FailWith(ERROR_INVALID_PARAMETER);
  NamedObjectRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.objects.find(std::wstring_view(name));
  if (found == registry.objects.end()) return detail::FailWith(ERROR_FILE_NOT_FOUND);
  registry.objects.erase(found);
  return TRUE;
}

}  // namespace plat
