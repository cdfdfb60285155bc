// Building the record a script call passes for the signature letter 'o'.
#pragma once

#include <cstring>

#include "orvic/SharedServices.h"

namespace Orvic {

// A record of the object and its type name ("Orvic::IUILib", "RECT", "POINT"). A type name that
// would not fit the record with its terminator (64 characters or more) is not copied, so the
// record's name stays empty rather than cut.
inline ScriptObjectArg MakeScriptObjectArg(void* object, const char* typeName) {
  ScriptObjectArg record;
  record.pObject = object;
  if (typeName != nullptr) {
    const std::size_t length = ::strnlen(typeName, sizeof record.szTypeName);
    if (length < sizeof record.szTypeName) std::memcpy(record.szTypeName, typeName, length + 1);
  }
  return record;
}

}  // namespace Orvic
