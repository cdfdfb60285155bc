// The message sink of a window: takes window messages as property sets (key 0 message number,
// 1 wParam, 2 lParam, 3 result, 12 flag) and routes them to the controls of that window.
#pragma once

struct IPropertySet;

struct IMessageSink {
  // 1. Routes one message; the set stays the caller's, key 3 carries the result back. TRUE when
  //    a sent message was handled; FALSE for a posted one (key 12, removed when read) or null.
  virtual BOOL OnMessage(IPropertySet* message) = 0;

 protected:
  ~IMessageSink() = default;
};
