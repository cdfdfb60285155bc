// The icon component (component 407, a singleton): loads icon files named relative to the
// resource root and shares one platform icon handle among every user of the same file, with a
// reference count per handle; it also forwards a new resource root to the configuration.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kZUBTraceId = 407;

struct IZUBTrace : IComponent {
  static constexpr std::uint32_t kComponentId = kZUBTraceId;

  // 9. The icon of path (relative: below the resource root), shared with every caller that
  //    named the same full path while a reference is outstanding; null for an empty path, a
  //    full path of 260 characters or more, or a file that is not an icon. Each handle
  //    answered is given back once with ReleaseIcon; the caller never destroys it.
  virtual HICON LoadIcon(const wchar_t* path) = 0;
  // 10. Gives one reference back; the icon is destroyed with its last reference. Null does
  //     nothing; an unknown handle is reported to the shared logger.
  virtual void ReleaseIcon(HICON icon) = 0;
  // 11. Hands path unchanged to the configuration's SetResRootPath; nothing without one.
  virtual void SetResRootPath(const wchar_t* path) = 0;

 protected:
  ~IZUBTrace() = default;
};
