// The dialog's own operations over its wrapper: one level that the windowed dialog (289) and
// its windowless twin (829) share. The window states also reach the window service, and the
// modal loop runs under the wrapper's call guard so that a dialog released inside its own loop
// ends only when the loop returns.
#pragma once

#include "orvic/IDialog.h"
#include "runtime/component/ComponentBase.h"
#include "platform/WindowConstants.h"

namespace Orvic {

template <class TWrapper>
class TDialogForwarding : public TWrapper {
 public:
  int MoveToCenter() override { return this->Core() != nullptr ? this->Core()->MoveToCenter() : 0; }
  int MinimizeToPos() override {
    ShowWindowState(plat::SW_MINIMIZE);
    return this->Core() != nullptr ? this->Core()->MinimizeToPos() : 0;
  }
  int Maximize() override {
    ShowWindowState(plat::SW_MAXIMIZE);
    return this->Core() != nullptr ? this->Core()->Maximize() : 0;
  }
  void Restore() override {
    ShowWindowState(plat::SW_RESTORE);
    if (this->Core() != nullptr) this->Core()->Restore();
  }
  int DoModal() override {
    const ComponentCallGuard guard(this->InitialisedWord(), this->ActiveCallsWord(), this);
    if (!guard.Entered() || this->Core() == nullptr) return 0;
    return this->Core()->DoModal();
  }
  void EndModal(int value) override {
    if (this->Core() != nullptr) this->Core()->EndModal(value);
  }
  int CallWrapperService() override { return 0; }
  int EnableSysMenuItem(UINT itemId, BOOL enable) override {
    return this->Core() != nullptr ? this->Core()->EnableSysMenuItem(itemId, enable) : 0;
  }
  int SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) override {
    return this->Core() != nullptr ? this->Core()->SetWindowPos(insertAfter, x, y, width, height, flags) : 0;
  }
  int AddExtraDragRect(int left, int top, int right, int bottom) override {
    return this->Core() != nullptr ? this->Core()->AddExtraDragRect(left, top, right, bottom) : 0;
  }
  void ClearExtraDragRects() override {
    if (this->Core() != nullptr) this->Core()->ClearExtraDragRects();
  }
  void ShowDialog(BOOL show) override {
    if (this->Core() != nullptr) this->Core()->ShowDialog(show);
  }

 private:
  void ShowWindowState(int code) {
    if constexpr (requires(TWrapper& w) { w.GetService()->ShowWindow(code); }) {
      if (this->GetService() != nullptr) this->GetService()->ShowWindow(code);
    }
  }
};

}  // namespace Orvic
