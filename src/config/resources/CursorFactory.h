// The cursor factory (component 408, a singleton). The cursor configuration file (the one
// CUIConfig names as "CursorConfigFile") is read on the first operation that needs it. A
// named file that fails to load is not read again (nor its failure logged) until the
// configuration names another file or Uninit runs; with no file named, every such operation
// tries again:
//
//   <CursorConfig>
//     <StandardCursor> <Cursor Name="Normal" Path="cursor\normal.cur" HotSpotX="1" HotSpotY="2"/> ... </StandardCursor>
//     <CustomCursor>   <Cursor ID="12" Path="cursor\busy.cur" HotSpotX="0" HotSpotY="0"/> ... </CustomCursor>
//     <OtherConfig>    <Cursor HideTime="3000"/> </OtherConfig>
//   </CursorConfig>
//
// The three sections are looked up in this order, each after the one found last. Cursor
// files lie below the host folder and are read through the virtual file system, then the
// disk, and decoded in memory; each is loaded on first use and its handle kept for good.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/ICursorFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class XmlDocument;

// The configuration's failure line: prefix + path + suffix + the last system error code.
constexpr const wchar_t* kCursorConfigFailedPrefix = L"CursorFactory Load FileSys xml ";
constexpr const wchar_t* kCursorConfigFailedSuffix = L" failed! lasterror=";
// Characters of an entry's cursor file path, terminator included.
constexpr int kCursorPathChars = MAX_PATH;

class CursorFactory final : public TComponentImpl<ICursorFactory, kCursorFactoryId> {
 public:
  CursorFactory() = default;
  ~CursorFactory() override = default;
  CursorFactory(const CursorFactory&) = delete;
  CursorFactory& operator=(const CursorFactory&) = delete;

  HCURSOR LoadSystemCursor(int systemCursorId) override;
  BOOL SetStandardCursor(int index) override;
  BOOL SetCustomCursor(int id) override;
  POINT* GetCustomHotSpot(POINT* out, int id) override;
  POINT* GetStandardHotSpot(POINT* out, int index) override;
  BOOL SetStandardCursorPath(int index, const wchar_t* path) override;
  BOOL IsHideTimeSet() override;
  std::int32_t GetHideTime() override;
  void DisableCursorChange() override;
  void EnableCursorChange() override;
  void Reserved19(int value) override;
  HCURSOR GetStandardCursorHandle(int index) override;
  HCURSOR GetCustomCursorHandle(int id) override;
  HWND SetCursorWindow(HWND window) override;

  // Empties both tables and clears the loaded flag, so the next use reads the file again.
  void Uninit() override;

  // Inspection: whether the configuration has been read, and an entry's path ("" for an
  // unconfigured entry or one out of range).
  bool IsLoaded() const { return m_bLoaded != 0; }
  const wchar_t* GetStandardPath(int index) const;
  const wchar_t* GetCustomPath(int id) const;

 private:
  struct CursorEntry {
    wchar_t path[Orvic::kCursorPathChars] = {};
    std::int32_t hotSpotX = 0;
    std::int32_t hotSpotY = 0;
    HCURSOR cursor = nullptr;
  };

  // Reads the configuration file unless it has been read; failures are logged and leave the
  // loaded flag clear.
  void LoadConfig();
  // Reads the Cursor elements of the list element the document's main cursor stands on.
  void ReadCursorList(XmlDocument& document, bool standard);
  // Files a standard entry under its kind's name (unknown names are ignored); a Normal entry
  // also becomes the Drag entry.
  void StoreStandardCursor(const wchar_t* name, const wchar_t* path, std::int32_t x, std::int32_t y);
  // The standard entry of index 0..8 or the custom entry of id 1..100; null otherwise.
  CursorEntry* FindEntry(int indexOrId, bool standard);
  const CursorEntry* FindEntry(int indexOrId, bool standard) const;
  // The standard entry that the path and handle operations number 1..9; null otherwise.
  CursorEntry* NumberedStandardEntry(int number);
  // Shows the entry's cursor, loading it first: 1, or 0 while changes are disabled, for an
  // entry without path, and when the file does not load (which empties the entry's path).
  BOOL ApplyCursor(int indexOrId, bool standard);
  // The cursor of a configured path: the file below the host folder, decoded in memory, else
  // the path as configured through the platform's cursor-file loader; null when neither loads.
  static HCURSOR LoadCursorFile(const wchar_t* path);
  // A cursor decoded from the bytes of a cursor file; null for bytes that are not one.
  static HCURSOR CursorFromBytes(const std::uint8_t* bytes, std::uint32_t count);
  // Shows a cursor through the process's cursor host with the cursor window, else directly.
  void ShowCursorHandle(HCURSOR cursor) const;
  // The entry's handle, loaded straight from its path on first use; null without a path.
  static HCURSOR EntryHandle(CursorEntry* entry);

  CursorEntry m_standard[kStandardCursorCount];
  CursorEntry m_custom[kCustomCursorCount];
  BOOL m_bLoaded = FALSE;
  // The configured file that failed to load last ("" when none did).
  std::wstring m_failedConfigFile;
  // The configuration's path stamp when that file was last found failing.
  std::uint64_t m_failedStamp = 0;
  BOOL m_bHideTimeSet = FALSE;
  std::int32_t m_nHideTime = 0;
  BOOL m_bChangesDisabled = FALSE;
  HWND m_hCursorWindow = nullptr;
  TraceContext m_trace{kCursorFactoryId};
};

}  // namespace Orvic
