// The model provider (component 335, a singleton): hands out text models by kind and takes
// them back. It serves kind 1 only, making a new model through the component factory for each
// request; it keeps no record of the models it handed out.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/ITextModel.h"

constexpr std::uint32_t kModelProviderId = 335;

struct IModelProvider : IComponent {
  static constexpr std::uint32_t kComponentId = kModelProviderId;

  // 9. A new model of kind, its further part written to second (when second is not null); null
  //    with second untouched for any kind but 1 or when the factory makes nothing. The caller
  //    owns the model and gives it back with ReleaseModel or its own Release.
  virtual ITextModelBase* CreateModel(int kind, ITextModelPart** second) = 0;
  // 10. Takes a model back: 0 for null; for a model of another kind k, k - 1 and the model is
  //     left alone; for a kind-1 model 1, and the model is released.
  virtual int ReleaseModel(ITextModelBase* model) = 0;

 protected:
  ~IModelProvider() = default;
};
