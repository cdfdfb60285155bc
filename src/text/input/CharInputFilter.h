// CharInputFilter: what a text-input core embeds to take the characters of WM_CHAR. Characters
// typed while a Ctrl key is held are the core's shortcuts (handled from the key-down message),
// so they never reach the text; every other character goes on to the sink unchanged.
#pragma once

#include "orvic/WinTypes.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// The receiver of the characters a filter passes on; the owning core inserts them.
struct ICharInputSink {
  // Takes one typed character.
  virtual void OnChar(wchar_t character) = 0;

 protected:
  ~ICharInputSink() = default;
};

class CharInputFilter {
 public:
  CharInputFilter() = default;
  CharInputFilter(const CharInputFilter&) = delete;
  CharInputFilter& operator=(const CharInputFilter&) = delete;

  // Sets the receiver (not owned; null swallows every character). The owner keeps it alive as
  // long as the filter.
  void SetSink(ICharInputSink* sink) { m_pSink = sink; }
  ICharInputSink* GetSink() const { return m_pSink; }

  // Passes the character to the sink unless either Ctrl key is down now; always 0. The extra
  // value (the message's lParam) is not used.
  int OnChar(WPARAM character, LPARAM extra);
  // WM_CHAR goes to OnChar with its parameters; every other message answers 0.
  int OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The filter's own log channel; it writes no lines.
  TraceContext m_trace{0};
  ICharInputSink* m_pSink = nullptr;
};

}  // namespace Orvic
