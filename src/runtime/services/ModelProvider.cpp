#include "runtime/services/ModelProvider.h"

#include "runtime/component/FactoryClient.h"

namespace Orvic {

ITextModelBase* ModelProvider::CreateModel(int kind, ITextModelPart** second) {
  if (kind != kProvidedModelKind) return nullptr;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  TOrvicPtr<IProvidedTextModel> reference(nullptr, kProvidedTextModelId);
  if (!reference) return nullptr;
  // The caller owns the model from here on: the reference lets it go unreleased.
  IProvidedTextModel* model = reference.Detach();
  if (second != nullptr) *second = static_cast<ITextModelPart*>(model);
  return static_cast<ITextModelBase*>(model);
}

int ModelProvider::ReleaseModel(ITextModelBase* model) {
  if (model == nullptr) return 0;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  const int kind = model->GetModelKind();
  if (kind != kProvidedModelKind) return kind - 1;
  // The provider never keeps its models among its owned objects, so there is no entry to drop;
  // the model ends through its own component part.
  if (auto* component = dynamic_cast<IComponent*>(model)) component->Release(0);
  return 1;
}

}  // namespace Orvic
