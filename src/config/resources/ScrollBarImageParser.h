// The scroll-bar image configuration (component 1217): one per scroll bar, made by the
// catalogue's plain creator. It owns the XML document it loads into; the state rectangles and
// the image file name stay until the next load or parse.
#pragma once

#include <map>
#include <string>

#include "config/xml/XmlDocument.h"
#include "orvic/IScrollBarImageParser.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The line written to the shared logger when neither way loads the file: prefix, path, suffix.
constexpr const wchar_t* kScrollBarLoadFailedPrefix = L"Load the XML config file ";
constexpr const wchar_t* kScrollBarLoadFailedSuffix = L" failure!";

class ScrollBarImageParser final : public TComponentImpl<IScrollBarImageParser, kScrollBarImageParserId> {
 public:
  ScrollBarImageParser() = default;
  ~ScrollBarImageParser() override = default;
  ScrollBarImageParser(const ScrollBarImageParser&) = delete;
  ScrollBarImageParser& operator=(const ScrollBarImageParser&) = delete;

  BOOL LoadConfigFile(const wchar_t* path) override;
  BOOL Parse() override;
  int GetStateCount() override;
  BOOL GetStateRect(const wchar_t* stateName, RECT* rect) override;
  BOOL GetImageFile(wchar_t* buffer, int count) override;

  // Forgets the state rectangles.
  void Uninit() override;

 private:
  using StateName = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using StateMap =
      std::map<StateName, RECT, std::less<>, Orvic::ModuleStdAllocator<std::pair<const StateName, RECT>>>;

  // Reads the file through the file loader into the document; FALSE when it cannot be read
  // or does not parse.
  BOOL LoadThroughFileLoader(const wchar_t* path);
  // Enters every Image child of the main element (Images) in document order.
  void ReadImages();

  TraceContext m_trace{kScrollBarImageParserId};
  StateMap m_states;
  wchar_t m_szImageFile[kScrollBarImageNameChars] = {};
  XmlDocument m_document;
};

}  // namespace Orvic
