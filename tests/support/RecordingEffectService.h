// A text effect service that records the item texts it is given and answers a set value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/ITextModel.h"
#include "support/StandInComponent.h"

namespace OrvicTest {

class RecordingEffectService final : public TStandInComponent<ITextEffectService> {
 public:
  RecordingEffectService() : TStandInComponent<ITextEffectService>(kTextEffectServiceId) {}
  std::uint32_t CreateUserEffect(const wchar_t* item) override {
    items.emplace_back(item != nullptr ? item : L"<null>");
    return answer;
  }
  std::vector<std::wstring> items;
  std::uint32_t answer = 0x77;
};

}  // namespace OrvicTest
