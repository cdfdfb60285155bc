// The message sink of a window: takes window messages as property sets (key 0 message number,
// 1 wParam, 2 lParam, 3 result, 12 flag) and routes them to the controls of that window.
#pragma once

struct IPropertySet;

struct IMessageSink {
  // 1. Routes one message; the set stays the caller's, key 3 carries the result back.
  virtual void OnMessage(IPropertySet* message) = 0;

 protected:
  ~IMessageSink() = default;
};
