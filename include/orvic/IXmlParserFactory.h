// The XML parser factory (component 1181, a singleton): opens the configuration and layout
// XML files of the readers by path id and name. A document is either handed out for one use
// or shared through a cache whose users nest: each user gets its cursor position back when an
// inner user gives the document back.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IXmlDocument.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kXmlParserFactoryId = 1181;

struct IXmlParserFactory : IComponent {
  static constexpr std::uint32_t kComponentId = kXmlParserFactoryId;

  // 9. Opens name below the root of pathId (UIConfigPathId; an absolute name ignores it) with
  //    its cursor reset. shared 0, or a disabled cache, hands out a document of its own; else
  //    the document cached under the name is shared. Null when the file cannot be read or
  //    parsed. Every document goes back through ReleaseXml; the caller never deletes it.
  virtual IXmlDocument* OpenXml(int pathId, const wchar_t* name, BOOL shared) = 0;
  // 10. Gives a document back: one of its own is destroyed, a shared one gets the previous
  //     user's cursor back. Null and documents the factory did not hand out are ignored.
  virtual void ReleaseXml(IXmlDocument* document) = 0;
  // 11. Non-zero makes every later open unshared; answers the flag.
  virtual int SetCacheDisabled(int disabled) = 0;
  // 12. Reserved; does nothing.
  virtual void Reserved12(int value) = 0;

 protected:
  ~IXmlParserFactory() = default;
};
