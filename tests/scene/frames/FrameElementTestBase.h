// What the image element tests share: elements made by id and released at the end, part images
// served by the image factory stand-in under plain names, a property set to load from, a
// recording canvas and the drawer calls the parts made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../animation/FrameAnimationTestBase.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/images/CImageFile.h"
#include "support/ImageObjectDouble.h"
#include "support/RecordingCanvas.h"

namespace OrvicTest {

class FrameElementTestBase : public FrameAnimationTestBase {
 protected:
  void TearDown() override {
    for (IComponent* made : m_made) made->Release(0);
    m_made.clear();
    FrameAnimationTestBase::TearDown();
  }

  // A product element made by id, released at the end of the test.
  template <class T>
  T* New(std::uint32_t componentId) {
    IComponent* component = ProductModuleEntries::Get().createComponent(componentId, 0);
    if (component != nullptr) m_made.push_back(component);
    T* typed = dynamic_cast<T*>(component);
    EXPECT_NE(typed, nullptr) << "component " << componentId;
    return typed;
  }
  // Stops releasing an element the test released itself.
  void Drop(IComponent* component) { std::erase(m_made, component); }

  // A fresh set holding the given (key, path) strings.
  Orvic::CPropertySet* Set(const std::vector<std::pair<std::uint32_t, const wchar_t*>>& paths = {}) {
    m_set.CreatePropertySet();
    for (const auto& [key, path] : paths) m_set->SetString(key, path);
    return m_set.Get();
  }
  // The nine part keys of a frame with one image for the corners, one for the top and bottom
  // edges, one for the sides and one for the centre.
  static std::vector<std::pair<std::uint32_t, const wchar_t*>> NineParts(const wchar_t* corner, const wchar_t* edge,
                                                                         const wchar_t* side, const wchar_t* centre) {
    const wchar_t* names[9] = {corner, edge, corner, side, centre, side, corner, edge, corner};
    std::vector<std::pair<std::uint32_t, const wchar_t*>> parts;
    for (std::uint32_t i = 0; i < 9; ++i) parts.emplace_back(0x200001 + i, names[i]);
    return parts;
  }
  // The image double behind a part (null without one).
  static ImageObjectDouble* ImageOf(IAnimatedElement* part) {
    return part != nullptr ? dynamic_cast<ImageObjectDouble*>(part->GetImage()) : nullptr;
  }
  // The draw size a part answers, as "w x h".
  static std::string DrawSizeOf(IAnimatedElement* part) {
    if (part == nullptr) return "none";
    int size[2] = {};
    part->GetDrawSize(size);
    return std::to_string(size[0]) + "x" + std::to_string(size[1]);
  }
  // Every drawer call's destination as "x,y wxh", in order.
  std::vector<std::string> Destinations() const {
    std::vector<std::string> out;
    for (const DrawerCall& call : DrawerCalls()) {
      const auto record = call.RecordAs<ImageDrawParams>();
      out.push_back(std::to_string(record.destX) + "," + std::to_string(record.destY) + " " +
                    std::to_string(record.destWidth) + "x" + std::to_string(record.destHeight));
    }
    return out;
  }

  Orvic::CPropertySetHolder m_set;
  RecordingCanvas m_canvas{1};
  std::vector<IComponent*> m_made;
};

// "x,y" of a point.
inline std::string PointText(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace OrvicTest
