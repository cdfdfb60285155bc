// The image creator (component 1030, a singleton): hides from image elements which image
// factory serves ordinary drawing and which serves 3-D mode. The two factories are made from
// the configured engine codes and kept for the creator's life; an image finds its factory
// again by its kind (kind 4 by the factory remembered when it was loaded).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "orvic/IImageCreator.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/CachedComponent.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class CZUBImageCreator final : public TComponentImpl<IImageCreator, kImageCreatorId> {
 public:
  // Makes the 2-D and the 3-D factory from the configured engine codes.
  CZUBImageCreator();
  ~CZUBImageCreator() override;
  CZUBImageCreator(const CZUBImageCreator&) = delete;
  CZUBImageCreator& operator=(const CZUBImageCreator&) = delete;

  IImageObject* LoadImage(const wchar_t* path, BOOL is3D) override;
  IImageObject* LoadImageById(int id, BOOL is3D) override;
  IImageObject* CreateImage(const void* source, int a, int b, int c, int d, int e, BOOL is3D) override;
  void ReleaseImage(IImageObject* image) override;
  int AddRefImage(IImageObject* image) override;

  // Inside an open load batch (a layout restore): the image the batch first loaded for the path
  // and mode, with one more reference for the caller, so that every control of a style shows
  // the same decoded picture; shared tells the caller that others hold the same image object
  // (it must not change it). A multi-frame image, whose holders each show their own frame, and
  // every load outside a batch are the caller's alone, as LoadImage gives them.
  IImageObject* LoadSharedImage(const wchar_t* path, BOOL is3D, bool& shared);
  // Number of images the open batch keeps.
  std::size_t SharedCount() const { return m_shared.size(); }

  // The images kept for a batch go back.
  void Uninit() override { DropShared(); }

  // The factory component of an engine code, 0 when the code names none.
  static std::uint32_t FindFactoryId(int engineCode);
  // The factory component an image kind leads back to, 0 for kind 4 and unknown kinds.
  static std::uint32_t FindFactoryIdOfKind(int kind);

  // The number of kind-4 images whose factory is remembered.
  std::size_t RememberedCount() const { return m_remembered.size(); }

 private:
  // The factory for is3D, made again from the current engine code when none is held.
  IImageFactory* SelectFactory(BOOL is3D);
  // The held factory that gave the image, or null.
  IImageFactory* FindFactoryOf(IImageObject* image);
  // Gives back the references the batch kept.
  void DropShared();

  struct BatchKeeper final : ISharedLoadKeeper {
    explicit BatchKeeper(CZUBImageCreator& creator) : owner(creator) {}
    void OnSharedLoadsEnd() override { owner.DropShared(); }
    CZUBImageCreator& owner;
  };

  TraceContext m_trace{kImageCreatorId};
  Orvic::TCachedComponent<IImageFactory> m_factory2D;
  Orvic::TCachedComponent<IImageFactory> m_factory3D;
  TOrvicPtr<IUIConfig> m_config;
  // A kind-4 image's factory and the references handed out through this creator.
  struct Remembered {
    IImageFactory* factory = nullptr;
    int references = 0;
  };
  std::map<IImageObject*, Remembered> m_remembered;
  // The images of the open batch by path and mode, each with one reference of the batch's;
  // found by a path in place, so that a load that finds its image makes no copy of the path.
  using SharedKey = std::pair<std::wstring, BOOL>;
  struct SharedKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const int order = std::wstring_view(a.first).compare(std::wstring_view(b.first));
      return order != 0 ? order < 0 : a.second < b.second;
    }
  };
  std::map<SharedKey, IImageObject*, SharedKeyLess> m_shared;
  BatchKeeper m_keeper{*this};
};

}  // namespace Orvic
