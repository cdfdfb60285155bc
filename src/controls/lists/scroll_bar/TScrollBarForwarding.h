// The scroll bar's own operations, passed on unchanged to the scroll bar core: one level that the
// windowless scroll bar (364) and its windowed twin (418) share over their wrapper.
#pragma once

#include "orvic/IScrollBar.h"

namespace Orvic {

template <class TWrapper>
class TScrollBarForwarding : public TWrapper {
 public:
  int SetMinThumbLength(int reserved1, int reserved2, int reserved3, int length) override {
    return this->Core() != nullptr ? this->Core()->SetMinThumbLength(reserved1, reserved2, reserved3, length) : 0;
  }
  int SetPos(int position, int reserved) override {
    return this->Core() != nullptr ? this->Core()->SetPos(position, reserved) : 0;
  }
  int SetScrollRange(int contentLength, int viewLength, int unit, int offset, int reserved) override {
    return this->Core() != nullptr ? this->Core()->SetScrollRange(contentLength, viewLength, unit, offset, reserved) : 0;
  }
  void SetScrollInfo(const SCROLLINFO* info, int reserved) override {
    if (this->Core() != nullptr) this->Core()->SetScrollInfo(info, reserved);
  }
  void GetScrollInfo(SCROLLINFO* out) override {
    if (this->Core() != nullptr) this->Core()->GetScrollInfo(out);
  }
  int GetPos() override { return this->Core() != nullptr ? this->Core()->GetPos() : 0; }
  int GetThickness() override { return this->Core() != nullptr ? this->Core()->GetThickness() : 0; }
  int ScrollToStart() override { return this->Core() != nullptr ? this->Core()->ScrollToStart() : 0; }
  int ScrollToEnd() override { return this->Core() != nullptr ? this->Core()->ScrollToEnd() : 0; }
  int ScrollBy(int delta) override { return this->Core() != nullptr ? this->Core()->ScrollBy(delta) : 0; }
};

}  // namespace Orvic
