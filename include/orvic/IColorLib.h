// The colour library (component 1129, a singleton): 64 named colours shared by layouts,
// loaded from and saved to a colour-library file. A colour text "INDEX n" takes entry n.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kColorLibId = 1129;
// Entries of the library, ids 0 to kColorLibEntries - 1.
constexpr std::uint32_t kColorLibEntries = 64;
// Characters of an entry name, terminator included (names hold at most 255).
constexpr int kColorLibNameChars = 256;

struct IColorLib : IComponent {
  static constexpr std::uint32_t kComponentId = kColorLibId;

  // 9. Merges the named file into the table (entries it does not mention stay); a relative
  //    name lies below the library folder. 0 for no file name, a file that cannot be read or
  //    parsed, or one without "colorlib" (table unchanged then), else 1.
  virtual BOOL Load() = 0;
  // 10. Writes all 64 entries to the named file (relative: below the library folder);
  //     0 when there is no name or the file cannot be written.
  virtual BOOL Save() = 0;
  // 11. The colour of an entry; 0 for an index above 63.
  virtual COLORREF GetColor(std::uint32_t index) = 0;
  // 12. Sets an entry's colour; an index above 63 changes nothing. Answers 1 when an entry
  //     was set, else 0 (callers need not look).
  virtual BOOL SetColor(std::uint32_t index, COLORREF color) = 0;
  // 13. Copies an entry's name into buffer (count characters); 0, buffer unchanged, for an
  //     index above 63, a null buffer or a name that does not fit.
  virtual BOOL GetName(std::uint32_t index, wchar_t* buffer, int count) = 0;
  // 14. Sets an entry's name; 0, nothing changed, for an index above 63, a null text or one
  //     longer than 255 characters.
  virtual BOOL SetName(std::uint32_t index, const wchar_t* text) = 0;
  // 15. Names the library file; 0, nothing changed, for null or a path longer than 259
  //     characters.
  virtual BOOL SetFile(const wchar_t* path) = 0;
  // 16. Copies the file name into buffer; 0, buffer unchanged, for a null buffer or a name
  //     that does not fit count characters.
  virtual BOOL GetFile(wchar_t* buffer, int count) = 0;
  // 17. Every entry's colour and name become zero; the file name stays.
  virtual void Clear() = 0;

 protected:
  ~IColorLib() = default;
};
