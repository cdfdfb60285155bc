// The model components that carry nothing but their kind (218 to 222 but 217): no text, no
// state, no operation beyond GetModelKind. One template serves all four.
#pragma once

#include <cstdint>

#include "orvic/ITextModel.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

template <std::uint32_t kId, int kKind>
class TBaseOnlyComponent final : public TComponentImpl<TBaseOnlyModel<kId>, kId> {
 public:
  TBaseOnlyComponent() = default;
  ~TBaseOnlyComponent() override = default;
  TBaseOnlyComponent(const TBaseOnlyComponent&) = delete;
  TBaseOnlyComponent& operator=(const TBaseOnlyComponent&) = delete;

  // The kind of the class.
  int GetModelKind() override { return kKind; }
};

using BaseOnlyComponent218 = TBaseOnlyComponent<218, kBaseOnlyModel218Kind>;
using BaseOnlyComponent219 = TBaseOnlyComponent<219, kBaseOnlyModel219Kind>;
using BaseOnlyComponent221 = TBaseOnlyComponent<221, kBaseOnlyModel221Kind>;
using BaseOnlyComponent222 = TBaseOnlyComponent<222, kBaseOnlyModel222Kind>;
using BaseOnlyComponent220 = TBaseOnlyComponent<220, kModel220Kind>;

}  // namespace Orvic
