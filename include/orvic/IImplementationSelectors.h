// Four service components that choose or keep components of other modules, created through
// the component factory: the drawing-component selector (213), the font engine selector
// (1029), the object pool (342) and the one-handler forwarding service (0x100000d). All four
// are singletons. A component the factory cannot make gives null (or 0) and is tried again the
// next time it is needed.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/ITextModel.h"

constexpr std::uint32_t kImplementationSelector213Id = 213;
constexpr std::uint32_t kImplementationSelector1029Id = 1029;
constexpr std::uint32_t kKindObjectPoolId = 342;
constexpr std::uint32_t kInternalService0dId = 0x100000d;

// The image engine component that the drawing selector keeps for image engines 3 and 4.
constexpr std::uint32_t kImageEngineComponentId = 1196;

// The components that the object pool makes for its two kinds: the edit text model and the
// vertical text model, both of this module.
constexpr std::uint32_t kPooledEditTextModelId = kEditTextModelId;  // kind 2
constexpr std::uint32_t kPooledRichTextModelId = kVerticalTextModelId;  // kind 16

struct IImplementationSelector213 : IComponent {
  static constexpr std::uint32_t kComponentId = kImplementationSelector213Id;

  // 9. The drawing component for a canvas pixel format and an image format, made on first use
  //    and kept; null unless create is 1, for a pair no row serves, or when the factory makes
  //    nothing. The selector owns it until its final release.
  virtual IComponent* Select(int canvasFormat, int imageFormat, int create) = 0;
  // 10. The image engine component (1196) for image engines 3 and 4, made on first use and
  //     kept; null for any other engine or when the factory makes nothing. The selector owns it.
  virtual IComponent* GetEngineComponent() = 0;

 protected:
  ~IImplementationSelector213() = default;
};

struct IImplementationSelector1029 : IComponent {
  static constexpr std::uint32_t kComponentId = kImplementationSelector1029Id;

  // 9. Hands text to the 3-D font engine (use3D not 0) or the 2-D one and answers its result;
  //    0 when the configured engine number names no engine or the factory makes nothing.
  virtual int Forward(const wchar_t* text, int use3D) = 0;

 protected:
  ~IImplementationSelector1029() = default;
};

struct IKindObjectPool : IComponent {
  static constexpr std::uint32_t kComponentId = kKindObjectPoolId;

  // 9. A new object of kind 2 or 16, kept by the pool; null for another kind or when the
  //    factory makes nothing. The pool releases it in ReleaseObject or at its final release.
  virtual ITextModelBase* CreateObject(int kind) = 0;
  // 10. Releases an object that CreateObject made; null and unknown objects are ignored.
  virtual void ReleaseObject(ITextModelBase* object) = 0;

 protected:
  ~IKindObjectPool() = default;
};

// What the forwarding service calls; the service does not own it.
struct IInternalServiceHandler {
  // 1. Handles a non-zero value; the answer goes back to the service's caller.
  virtual int OnInvoke(int value) = 0;

 protected:
  ~IInternalServiceHandler() = default;
};

struct IInternalService0d : IComponent {
  static constexpr std::uint32_t kComponentId = kInternalService0dId;

  // 9. Stores the handler (null clears it) and answers it; the caller keeps ownership.
  virtual IInternalServiceHandler* SetHandler(IInternalServiceHandler* handler) = 0;
  // 10. The handler's answer for a non-zero value; -1 for 0 or without a handler.
  virtual int Invoke(int value) = 0;

 protected:
  ~IInternalService0d() = default;
};
