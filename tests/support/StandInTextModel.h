// A text model stand-in of any kind, laid out as the models are: the model part first, the
// component part second and the further part third.
#pragma once

#include <cstdint>

#include "StandInComponent.h"
#include "orvic/ITextModel.h"

namespace OrvicTest {

class StandInTextModel final : public TStandInComponent<IProvidedTextModel> {
 public:
  StandInTextModel(std::uint32_t componentId, int kind)
      : TStandInComponent<IProvidedTextModel>(componentId), m_kind(kind) {}

  int GetModelKind() override { return m_kind; }
  ITextModelBase* GetOwnerModel() override { return this; }

 private:
  const int m_kind;
};

}  // namespace OrvicTest
