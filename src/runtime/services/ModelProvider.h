// The model provider (component 335, a singleton): makes a new kind-1 text model through the
// component factory for each request and hands it to the caller, who owns it.
#pragma once

#include "orvic/IModelProvider.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class ModelProvider final : public TComponentImpl<IModelProvider, kModelProviderId> {
 public:
  ModelProvider() = default;
  ~ModelProvider() override = default;
  ModelProvider(const ModelProvider&) = delete;
  ModelProvider& operator=(const ModelProvider&) = delete;

  ITextModelBase* CreateModel(int kind, ITextModelPart** second) override;
  int ReleaseModel(ITextModelBase* model) override;

 private:
  TraceContext m_trace{kModelProviderId};
};

}  // namespace Orvic
