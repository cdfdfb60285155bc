// Stand-ins for components of other modules of the process (drawing components, image and font
// engines, text models): each answers the id it was made for and records its releases instead
// of ending, so that a test sees who released what. The set that made them owns them.
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/IComponent.h"

namespace OrvicTest {

// What the set of stand-ins keeps of every object it made, whatever its interface.
class IStandIn {
 public:
  virtual ~IStandIn() = default;
  // The object's component part.
  virtual IComponent* AsComponent() = 0;
  // The force argument of every Release so far, in order.
  virtual const std::vector<int>& Releases() const = 0;
};

template <class TInterface>
class TStandInComponent : public TInterface, public IStandIn {
 public:
  explicit TStandInComponent(std::uint32_t componentId) : m_componentId(componentId) {}
  ~TStandInComponent() override = default;
  TStandInComponent(const TStandInComponent&) = delete;
  TStandInComponent& operator=(const TStandInComponent&) = delete;

  std::uint32_t GetComponentId() override { return m_componentId; }
  int GetVersion() override { return 1; }
  // Records the call; the object lives on until its set ends.
  void Release(int force) override { m_releases.push_back(force); }
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

  IComponent* AsComponent() override { return this; }
  const std::vector<int>& Releases() const override { return m_releases; }

 private:
  const std::uint32_t m_componentId;
  int m_tag = -1;  // not 0, so a test sees that the creator set it
  std::vector<int> m_releases;
};

// A stand-in whose id is fixed by its type: the base of a double that implements one
// interface for a test, a benchmark or a fuzz program and leaves the eight component
// operations to this (releases are recorded, never obeyed: the owner ends the object).
template <class TInterface, std::uint32_t kComponentId>
class TStandInComponentFor : public TStandInComponent<TInterface> {
 public:
  TStandInComponentFor() : TStandInComponent<TInterface>(kComponentId) { this->SetTag(0); }
};

// A component that offers nothing beyond IComponent: the drawing components and the image
// engine component.
using StandInComponent = TStandInComponent<IComponent>;

}  // namespace OrvicTest
