// The IControlCore operations that both control core lineages implement themselves (the full
// base with its pending set, bindings and listeners, and the lean second-generation base): one
// list, so that the two declare the same set in the same order. What a core without elements
// answers lives in TElementlessCore instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IControlCore.h"

#define ORVIC_CONTROL_CORE_OWN_OPERATIONS \
  void Init(IControl* owner, IControlWindowObject* windowObject, void* context) override; \
  IElementHost* SetScene(IScene* scene, IElementHost* host) override; \
  IScene* GetScene() override; \
  IElementHost* GetElementHost() override; \
  int SetState(int state) override; \
  int GetState() override; \
  RECT* UpdateClipRect() override; \
  RECT* GetClipRect(RECT* out) override; \
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override; \
  int GetClassID() override; \
  BOOL GetScriptFunction(int handler, wchar_t* buffer, int count) override; \
  int GetCustomCursorID() override; \
  IControlWindowObject* GetWindowObject() override; \
  void* GetInitContext() override; \
  BOOL GetDisableDblClick() override; \
  BOOL HasCapture() override; \
  BOOL HasFocus() override; \
  void SetAlpha(int alpha) override; \
  void ShowElements(BOOL show, BOOL invalidate) override; \
  BOOL IsAnchorTracked() override; \
  BOOL GetTipWhenDisabled() override; \
  IScrollContent* GetScrollContent() override; \
  void SetSubRoot(BOOL subRoot) override; \
  BOOL IsSubRoot() override; \
  BOOL GetShowTip() override; \
  void SetInitialRect(RECT rect) override; \
  BOOL GetNoFocusWhenLBD() override; \
  int ReservedZero3(int value) override; \
  int SyncWindowVisibility(int fadeDuration) override; \
  BOOL AddEventListener(std::uint32_t eventKey, IControlEventListener* listener) override; \
  void RemoveEventListener(std::uint32_t eventKey, IControlEventListener* listener) override; \
  void FireMessageEvent(UINT message, IPropertySet* set) override; \
  void FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature, const ScriptArg* args, std::size_t count) override; \
  void FireEventV(const char* functionName, const char* signature, const ScriptArg* args, std::size_t count) override; \
  void FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) override; \
  void SetMessageSink(IMessageSink* sink) override; \
  IMessageSink* GetMessageSink() override; \
  int AnswerMessageAlone(UINT message, WPARAM wParam, LPARAM lParam) override; \
  BOOL FireUnheardMessageEvent(UINT message) override; \
  void ForgetControlId() override;
