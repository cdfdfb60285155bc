// What the composite tests share: one event of a child handed to the composite's core as child
// notification hands it on (WM_NOTIFY with the child's id and the event set).
#pragma once

#include <gtest/gtest.h>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IPropertySet.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace OrvicTest {

// fill writes the child's event into the set; the composite answers 0 for every notification.
template <class TFill>
void NotifyChildEvent(IControlCore* composite, int childId, TFill fill) {
  Orvic::CPropertySetHolder event;
  fill(event.Get());
  Orvic::CPropertySetHolder message;
  message->SetInt(Orvic::kSetKeyMessage, static_cast<int>(plat::WM_NOTIFY));
  message->SetDWord(Orvic::kSetKeyWParam, static_cast<DWORD_PTR>(static_cast<unsigned>(childId)));
  message->SetDWord(Orvic::kSetKeyLParam, reinterpret_cast<DWORD_PTR>(event.Get()));
  EXPECT_EQ(composite->HandleControlMessage(message.Get()), 0);
}

}  // namespace OrvicTest
