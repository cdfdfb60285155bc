// A font engine: a component of another module of the process, chosen by the configured
// engine number (the font engine selector, component 1029, makes and keeps it). This module
// relies on the two operations below and on nothing else of the engine.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

// The text record that the drawing elements hand to the engine (its font field holds a
// LOGFONTW); defined in orvic/DrawRecords.h.
struct TextDrawRecord;

struct IFontEngine : IComponent {
  // 9. A font object for the record's font in 2-D or 3-D; null when the engine cannot make
  //    one. The engine owns the object.
  virtual void* CreateFontObject(const TextDrawRecord* record, int use3D) = 0;
  // 10. Hands a text to the engine and answers its integer result; what the number means is
  //     the engine's business.
  virtual int ForwardText(const wchar_t* text) = 0;

 protected:
  ~IFontEngine() = default;
};
