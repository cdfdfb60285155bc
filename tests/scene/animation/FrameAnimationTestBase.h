// What the image loader, description reader and frame animation tests share: description
// files written below the temporary host folder, frame images served by the image factory
// stand-in under the paths the reader asks for, the loader singleton, and a scene with a
// recording UI clock, element host and script-recording control core.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvic/IImageLoader.h"
#include "platform/Kernel.h"
#include "runtime/StandInServiceFixture.h"
#include "scene/animation/CFrameAnimation.h"
#include "support/NullScene.h"
#include "support/RecordingDrawer.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingImageEngine.h"
#include "support/RecordingUIClock.h"
#include "support/ScriptEventRecordingCore.h"

namespace OrvicTest {

class FrameAnimationTestBase : public StandInServiceTest {
 protected:
  void TearDown() override {
    for (IAnimatedElement* element : m_elements) element->Release(0);
    m_elements.clear();
    StandInServiceTest::TearDown();
  }

  IImageLoader* Loader() {
    if (m_loader == nullptr) m_loader = Make<IImageLoader>(kImageLoaderId);
    return m_loader;
  }
  // The stand-in of the 2-D image factory, made by the image creator on its first request.
  RecordingImageFactory* Factory2D() {
    if (m_standIns.Made(331).empty()) Orvic::TOrvicPtr<IComponent> creator(nullptr, 1030);
    return dynamic_cast<RecordingImageFactory*>(m_standIns.Made(331).front());
  }

  // The full path of a file below the host folder ("/" separated relative path).
  std::wstring HostPath(const std::string& relative) const { return plat::Utf8ToWide((m_dir / relative).string()); }
  // Writes a description below the host folder and answers its full path.
  std::wstring WriteDescription(const std::string& relative, const std::string& xml) {
    WriteHostFile(relative, xml);
    return HostPath(relative);
  }
  // Serves the image the reader asks for when a description in folder (relative to the host
  // folder) names it as source.
  void AddFrameImage(const std::string& folder, const std::string& source, int width, int height) {
    Factory2D()->AddFile(HostPath(folder) + L"\\" + plat::Utf8ToWide(source), width, height);
  }

  // An element the test keeps until its end.
  template <class T = IAnimatedElement>
  T* Keep(IAnimatedElement* element) {
    if (element != nullptr) m_elements.push_back(element);
    return dynamic_cast<T*>(element);
  }
  // Loads path through the loader as a frame animation (asserted).
  Orvic::CFrameAnimation* LoadAnimation(const std::wstring& path) {
    auto* animation = Keep<Orvic::CFrameAnimation>(Loader()->LoadImage(path.c_str()));
    EXPECT_NE(animation, nullptr);
    return animation;
  }
  // A new empty frame animation element made by id.
  Orvic::CFrameAnimation* NewAnimation() { return Keep<Orvic::CFrameAnimation>(Make<IAnimatedElement>(Orvic::kFrameAnimationId)); }
  // Stops keeping an element the test released itself.
  void Forget(IAnimatedElement* element) { std::erase(m_elements, element); }

  // Puts the element into the scene with the clock, the host and the recording core.
  void Attach(Orvic::CFrameAnimation* element) {
    element->SetUserData(static_cast<IControlCore*>(&m_core));
    element->SetOwner(&m_scene, &m_host);
  }

  // Every image drawer call so far.
  std::vector<DrawerCall> DrawerCalls() const {
    std::vector<DrawerCall> calls;
    for (const auto& made : m_standIns.All()) {
      if (auto* drawer = dynamic_cast<RecordingImageDrawer*>(made.get()))
        calls.insert(calls.end(), drawer->Calls().begin(), drawer->Calls().end());
    }
    return calls;
  }

  RecordingUIClock m_clock;
  NullScene m_scene{&m_clock};
  RecordingElementHost m_host;
  ScriptEventRecordingCore m_core;

 private:
  IImageLoader* m_loader = nullptr;
  std::vector<IAnimatedElement*> m_elements;
};

// A description with the frames' XML and the settings' XML as given.
inline std::string Description(const std::string& frames, const std::string& settings = "") {
  return "<?xml version=\"1.0\"?>\n<FrameAnimations>\n<Animation>\n" + frames + "</Animation>\n" + settings +
         "</FrameAnimations>\n";
}

// A settings element of (name, value) pairs.
inline std::string Settings(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string xml = "<Custom>\n";
  for (const auto& [name, value] : pairs) xml += "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>\n";
  return xml + "</Custom>\n";
}

}  // namespace OrvicTest
