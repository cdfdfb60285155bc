// What a host window that the library works in does with its messages: hands every one to the
// library's message sink as a message set and takes key 3 as the result. A message the sink
// leaves unhandled (a paint, a message of the bare window) goes on to the window's default
// procedure, as any window's does: a paint nobody validates would come back forever. A message
// sent while another is routed (the activation a press brings, a handler's own send) nests
// inside it, so each depth has a set of its own: the outer message's result is not overwritten
// by the inner's.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "MessageSet.h"
#include "orvic/WinTypes.h"

struct IMessageSink;

namespace Orvic::Viewer {

class MessageForwarder {
 public:
  // The sink the messages go to from now on (null: none, the library went); not owned.
  void SetSink(IMessageSink* sink) { m_sink = sink; }
  // Hands the message to the sink; true, with key 3 in result, when the sink handled it.
  bool Forward(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  IMessageSink* m_sink = nullptr;
  std::vector<std::unique_ptr<MessageSet>> m_sets;
  std::size_t m_depth = 0;
};

}  // namespace Orvic::Viewer
