#include "runtime/services/CClipboardText.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/Kernel.h"
#include "platform/User.h"

namespace Orvic {

namespace {

constexpr std::size_t kUnitBytes = sizeof(char16_t);

bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Opens the clipboard without an owner for one scope; closes it again when it was opened.
class ScopedClipboard {
 public:
  ScopedClipboard() : m_bOpen(plat::OpenClipboard(nullptr) != FALSE) {}
  ~ScopedClipboard() {
    if (m_bOpen) plat::CloseClipboard();
  }
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;

  bool IsOpen() const { return m_bOpen; }

 private:
  bool m_bOpen = false;
};

// The clipboard's text block size in UTF-16 units, with the block locked meanwhile; 0 when
// there is no text block or it cannot be locked.
std::uint32_t TextBlockUnits(HANDLE block) {
  if (block == nullptr || plat::GlobalLock(block) == nullptr) return 0;
  const std::size_t units = plat::GlobalSize(block) / kUnitBytes;
  plat::GlobalUnlock(block);
  return static_cast<std::uint32_t>(std::min<std::size_t>(units, UINT32_MAX));
}

}  // namespace

std::uint32_t CClipboardText::GetTextLength() {
  ScopedClipboard clipboard;
  if (!clipboard.IsOpen()) return 0;
  return TextBlockUnits(plat::GetClipboardData(plat::CF_UNICODETEXT));
}

int CClipboardText::GetText(wchar_t* buffer, std::uint32_t count) {
  // A caller with no room for even the terminator gets nothing, and the clipboard is not
  // opened for it.
  if (buffer == nullptr || count == 0) return 0;
  ScopedClipboard clipboard;
  if (!clipboard.IsOpen()) return 0;
  HANDLE block = plat::GetClipboardData(plat::CF_UNICODETEXT);
  if (block == nullptr) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(plat::GlobalLock(block));
  if (bytes == nullptr) return 0;

  std::size_t units = plat::GlobalSize(block) / kUnitBytes;
  if (units >= count) units = count - 1;
  // A cut between the two halves of a pair would leave half a character: drop that half.
  if (units > 0) {
    const auto last = static_cast<std::uint16_t>(bytes[(units - 1) * kUnitBytes] |
                                                 (bytes[(units - 1) * kUnitBytes + 1] << 8));
    if (IsHighSurrogate(last)) --units;
  }
  // Pairs join into one character, so the text never has more characters than units.
  const std::wstring text = plat::Utf16LeToWide(bytes, units * kUnitBytes);
  const std::size_t length = ::wcsnlen(text.c_str(), text.size());
  std::wmemcpy(buffer, text.c_str(), length);
  buffer[length] = L'\0';
  plat::GlobalUnlock(block);
  return 0;
}

int CClipboardText::SetText(const wchar_t* text) {
  if (text == nullptr) return 0;
  ScopedClipboard clipboard;
  if (!clipboard.IsOpen()) return 0;
  if (!plat::EmptyClipboard()) return 0;
  const std::string units = plat::WideToUtf16LeBytes(text);
  // The block is zero-filled, so the terminator is there already.
  plat::HGLOBAL block = plat::GlobalAlloc(plat::GPTR, units.size() + kUnitBytes);
  if (block == nullptr) return 0;
  void* target = plat::GlobalLock(block);
  if (target == nullptr) {
    plat::GlobalFree(block);
    return 0;
  }
  std::memcpy(target, units.data(), units.size());
  plat::GlobalUnlock(block);
  // A block the clipboard refuses stays ours: free it rather than lose it.
  if (plat::SetClipboardData(plat::CF_UNICODETEXT, block) == nullptr) {
    plat::GlobalFree(block);
    return 0;
  }
  return 1;
}

}  // namespace Orvic
