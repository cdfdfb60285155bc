// The typed property bag that layouts, styles and controls exchange: values keyed by 32-bit
// property ids, one table per kind (int, wide string, DWORD, byte, float) plus a table of
// flag bits. An id may be present in several tables at once; the tables are independent.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

// The property set's component id. The set is made directly, never through the factory, and
// never appears in the module's catalogue.
constexpr std::uint32_t kPropertySetComponentId = 282;

// Value kinds as the binary layout files number them.
enum class PropertyKind : std::uint32_t {
  Int = 0,
  String = 1,
  DWord = 2,
  Byte = 3,
  Float = 4,
};

// Getters take the id and a remove flag: when remove is non-zero a found entry is erased after
// it was read. Missing ids read as 0. Every First and Next operation of every kind shares one
// iteration position. The DWORD kind is pointer-sized so that pointers and handles travel whole.
struct IPropertySet : IComponent {
  // 9. Stores a float under the id; 1, or 0 (set unchanged) when memory runs out.
  virtual int SetFloat(std::uint32_t id, float value) = 0;
  // 10. Stores a byte under the id; 1, or 0 when memory runs out.
  virtual int SetByte(std::uint32_t id, BYTE value) = 0;
  // 11. Stores a pointer-sized unsigned value under the id; 1, or 0 when memory runs out.
  virtual int SetDWord(std::uint32_t id, DWORD_PTR value) = 0;
  // 12. Stores the set's own copy of the text; 0 and no change when text is null or memory runs out.
  virtual int SetString(std::uint32_t id, const wchar_t* text) = 0;
  // 13. Stores an int under the id; 1, or 0 when memory runs out.
  virtual int SetInt(std::uint32_t id, int value) = 0;
  // 14. The int under the id, 0 when missing.
  virtual int GetInt(std::uint32_t id, int remove) = 0;
  // 15. The byte under the id, 0 when missing.
  virtual BYTE GetByte(std::uint32_t id, int remove) = 0;
  // 16. The DWORD under the id, 0 when missing.
  virtual DWORD_PTR GetDWord(std::uint32_t id, int remove) = 0;
  // 17. The float under the id, 0.0 when missing.
  virtual float GetFloat(std::uint32_t id, int remove) = 0;
  // 18. Copies the text and its terminator into buffer only when buffer is not null and the
  //     text's length is below capacity; otherwise copies nothing and erases nothing.
  virtual void GetString(std::uint32_t id, wchar_t* buffer, int capacity, int remove) = 0;
  // 19. The text's length in characters, 0 when missing.
  virtual int GetStringLength(std::uint32_t id) = 0;
  // 20. 1 when an int is stored under the id, else 0.
  virtual int HasInt(std::uint32_t id) = 0;
  // 21. 1 when a text is stored under the id, else 0.
  virtual int HasString(std::uint32_t id) = 0;
  // 22. 1 when a DWORD is stored under the id, else 0.
  virtual int HasDWord(std::uint32_t id) = 0;
  // 23. 1 when a byte is stored under the id, else 0.
  virtual int HasByte(std::uint32_t id) = 0;
  // 24. 1 when a float is stored under the id, else 0.
  virtual int HasFloat(std::uint32_t id) = 0;
  // 25. Frees the five typed tables (they become absent again), then empties the flags.
  virtual void Clear() = 0;
  // 26. Erases the int under the id when present.
  virtual void RemoveInt(std::uint32_t id) = 0;
  // 27. Erases the byte under the id when present.
  virtual void RemoveByte(std::uint32_t id) = 0;
  // 28. Erases the DWORD under the id when present.
  virtual void RemoveDWord(std::uint32_t id) = 0;
  // 29. Erases the float under the id when present.
  virtual void RemoveFloat(std::uint32_t id) = 0;
  // 30. Erases the text under the id when present.
  virtual void RemoveString(std::uint32_t id) = 0;
  // 31. Copies every entry into target through its setters (ints, bytes, floats, DWORDs,
  //     strings, then flags ORed in), after target's Clear when clearFirst is non-zero.
  //     Nothing happens when target is null or this set itself.
  virtual void CopyAllTo(IPropertySet* target, int clearFirst) = 0;
  // 32. Sets this set's int under the id in target; 1, or 0 when target is null or the id is missing.
  virtual int CopyIntTo(IPropertySet* target, std::uint32_t id) = 0;
  // 33. As CopyIntTo, for the byte.
  virtual int CopyByteTo(IPropertySet* target, std::uint32_t id) = 0;
  // 34. As CopyIntTo, for the DWORD.
  virtual int CopyDWordTo(IPropertySet* target, std::uint32_t id) = 0;
  // 35. As CopyIntTo, for the float.
  virtual int CopyFloatTo(IPropertySet* target, std::uint32_t id) = 0;
  // 36. As CopyIntTo, for the text.
  virtual int CopyStringTo(IPropertySet* target, std::uint32_t id) = 0;
  // 37. Same as SetInt.
  virtual int Set(std::uint32_t id, int value) = 0;
  // 38. Same as SetString.
  virtual int Set(std::uint32_t id, const wchar_t* text) = 0;
  // 39. Same as SetDWord.
  virtual int Set(std::uint32_t id, DWORD_PTR value) = 0;
  // 40. Same as SetByte.
  virtual int Set(std::uint32_t id, BYTE value) = 0;
  // 41. Same as SetFloat.
  virtual int Set(std::uint32_t id, float value) = 0;
  // 42. A present id: mode non-zero ORs bits in, mode 0 keeps only bits; an absent id stores
  //     bits whatever the mode. 1, or 0 (set unchanged) when memory runs out.
  virtual int SetFlags(std::uint32_t id, DWORD bits, int mode) = 0;
  // 43. The flag bits under the id, 0 when missing.
  virtual DWORD GetFlags(std::uint32_t id, int remove) = 0;
  // 44. Empties the flags table.
  virtual void ClearFlags() = 0;
  // 45. Erases the flag bits under the id when present.
  virtual void RemoveFlags(std::uint32_t id) = 0;
  // 46. 1 when flag bits are stored under the id, else 0.
  virtual int HasFlags(std::uint32_t id) = 0;
  // 47. ORs this set's flag bits under the id into target; 1, or 0 when target is null or the
  //     id is missing.
  virtual int CopyFlagsTo(IPropertySet* target, std::uint32_t id) = 0;
  // 48. Restarts the shared position and reads the lowest int entry; 0 when there is none or an
  //     out pointer is null.
  virtual int FirstInt(std::uint32_t* id, int* value) = 0;
  // 49. Reads the int entry at the shared position and advances; 0 at the end.
  virtual int NextInt(std::uint32_t* id, int* value) = 0;
  // 50. Restarts the shared position and copies the lowest text; 0 when there is none, buffer is
  //     null, or the text's length is not below capacity (id written, position kept).
  virtual int FirstString(std::uint32_t* id, wchar_t* buffer, int capacity) = 0;
  // 51. Copies the text at the shared position and advances; 0 at the end or when it does not fit.
  virtual int NextString(std::uint32_t* id, wchar_t* buffer, int capacity) = 0;
  // 52. As FirstInt, for DWORDs.
  virtual int FirstDWord(std::uint32_t* id, DWORD_PTR* value) = 0;
  // 53. As NextInt, for DWORDs.
  virtual int NextDWord(std::uint32_t* id, DWORD_PTR* value) = 0;
  // 54. As FirstInt, for bytes.
  virtual int FirstByte(std::uint32_t* id, BYTE* value) = 0;
  // 55. As NextInt, for bytes.
  virtual int NextByte(std::uint32_t* id, BYTE* value) = 0;
  // 56. As FirstInt, for floats.
  virtual int FirstFloat(std::uint32_t* id, float* value) = 0;
  // 57. As NextInt, for floats.
  virtual int NextFloat(std::uint32_t* id, float* value) = 0;
  // 58. The stored text itself, owned by the set and valid until the entry changes; null when missing.
  virtual const wchar_t* GetStringPtr(std::uint32_t id) = 0;

 protected:
  ~IPropertySet() = default;
};
