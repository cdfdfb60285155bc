// The text models' root interface and the models that carry nothing but their kind.
//
// A text model object starts with its ITextModelBase part and has its IComponent part second,
// so a pointer to the object and a pointer to its component part differ: convert between them
// through the class (dynamic_cast), never by reinterpreting the pointer.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

// The model kinds that GetModelKind answers.
constexpr int kProvidedModelKind = 1;   // the model that the model provider hands out
constexpr int kEditTextModelKind = 2;   // the edit text model and its default variant
constexpr int kBaseOnlyModel218Kind = 11;
constexpr int kBaseOnlyModel219Kind = 12;
constexpr int kModel220Kind = 13;
constexpr int kBaseOnlyModel221Kind = 14;
constexpr int kBaseOnlyModel222Kind = 15;
constexpr int kRichTextModelKind = 16;

// The kind-1 model is made by another module of the process under this id.
constexpr std::uint32_t kProvidedTextModelId = 0x1000101;

struct ITextModelBase {
  // 1. The model's kind, a constant of its class.
  virtual int GetModelKind() = 0;

 protected:
  ~ITextModelBase() = default;
};

// The further part of the kind-1 model, which the model provider hands out beside the model.
struct ITextModelPart {
  // 1. The model this part belongs to; the model owns the part.
  virtual ITextModelBase* GetOwnerModel() = 0;

 protected:
  ~ITextModelPart() = default;
};

// The kind-1 model as the model provider receives it from the factory.
struct IProvidedTextModel : ITextModelBase, IComponent, ITextModelPart {
  static constexpr std::uint32_t kComponentId = kProvidedTextModelId;

 protected:
  ~IProvidedTextModel() = default;
};

// The interface of a model component that adds nothing to its kind (components 218, 219, 221
// and 222): the model part first, the component part second.
template <std::uint32_t kId>
struct TBaseOnlyModel : ITextModelBase, IComponent {
  static constexpr std::uint32_t kComponentId = kId;

 protected:
  ~TBaseOnlyModel() = default;
};

using IBaseOnlyComponent218 = TBaseOnlyModel<218>;
using IBaseOnlyComponent219 = TBaseOnlyModel<219>;
using IBaseOnlyComponent221 = TBaseOnlyModel<221>;
using IBaseOnlyComponent222 = TBaseOnlyModel<222>;
