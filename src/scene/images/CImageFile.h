// The image file element (component 214): one image, loaded by path through the image
// creator, made by id or from the caller's pixels, or adopted from an image provider. It draws
// the whole image or a source rectangle of it at natural size, stretched, tiled or inside the
// inscribed ellipse, optionally mirrored, through the drawer the drawing selector hands out for
// the canvas format and image kind; it answers transparency per pixel, builds a window region
// from the alpha channel or a colour key, and plays multi-frame images through a frame player
// on the scene's UI clock.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/DrawRecords.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IImageCreator.h"
#include "orvic/IImageEngine.h"
#include "runtime/component/CachedComponent.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// Properties the element reads besides Alpha, TransColor, ImageOverturnMode, RGBAlpha and
// MixSEffect.
inline constexpr std::uint32_t kPropImageInset1 = 0x10002A;
inline constexpr std::uint32_t kPropImageInset2 = 0x10002B;
inline constexpr std::uint32_t kPropImageInset3 = 0x10002C;
inline constexpr std::uint32_t kPropImageInsetFloat = 0x10002D;
inline constexpr std::uint32_t kPropImageProvider = 0x10002F;
inline constexpr std::uint32_t kPropImageProviderIndex = 0x100A08;
inline constexpr std::uint32_t kPropImageRecordId = 0x20000C;
inline constexpr std::uint32_t kPropImageFactors = 0x20000D;

// The text after "?" in a path and the factors text are read from buffers of this many wide
// characters (terminator included); longer texts are ignored.
inline constexpr int kImageSuffixChars = 1024;
// No colour key.
inline constexpr COLORREF kNoTransColor = 0xFFFFFFFFu;

// h = (h rotated left by 19 bits) + c over the UTF-16 units of text.
std::uint32_t HashImageIdentity(const std::wstring& text);

class CImageFile final : public TVisualElementImpl<IAnimatedElement, kImageFileElementId> {
 public:
  CImageFile() = default;
  ~CImageFile() override;
  CImageFile(const CImageFile&) = delete;
  CImageFile& operator=(const CImageFile&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  void SetAlpha(int alpha) override;
  BOOL IsTransparentAt(int x, int y) override;
  void SetOwner(ISceneBase* owner, IElementHost* host) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IAnimatedElement
  BOOL LoadImage(const wchar_t* path) override;
  BOOL LoadImageById(int id) override;
  BOOL UnloadImage() override;
  BOOL ReloadImage() override;
  BOOL CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) override;
  void SetDrawMode(int mode, int width, int height) override;
  void GetDrawSize(int out[2]) override;
  HRGN GetRegion() override;
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  int GetCurrentFrame() override { return m_nCurrentFrame; }
  int SetCurrentFrame(int index) override;
  int GetFrameCount() override;
  int GetFrameDelay(int index) override;
  int FindFrame(int value) override;
  void Play(int loops, IAnimationStopListener* listener) override;
  void Stop() override;
  void DisablePlay() override;
  void SetMixEffect(int effect, DWORD color) override;
  IImageObject* GetImage() override { return m_pImage; }
  void SetRGBAlpha(DWORD color) override { m_params.color = color; }
  void SetImageParams(int a, int b, int c) override;
  void SetPendingFlag(BOOL pending) override;
  BOOL Scale(float factor) override;
  BOOL SetSourceRect(RECT rect) override;
  void GetSourceRect(RECT* out) override;
  void SetInsets(int inset1, int inset2, int inset3, float insetFloat) override;
  int ImageCall9(int a, int b, int c, float d) override;

  // Stops the player and gives the image back.
  void Uninit() override;

  // Inspection for tests.
  const ImageDrawParams& GetParams() const { return m_params; }
  const std::wstring& GetPath() const { return m_strPath; }
  std::uint32_t GetKeyHash() const { return m_nKeyHash; }
  COLORREF GetTransColor() const { return m_crTransColor; }
  int GetDrawMode() const { return m_nDrawMode; }
  int GetOverturnMode() const { return m_nOverturnMode; }
  IFramePlayer* GetPlayer() const { return m_pPlayer; }

 private:
  // Stops, forgets the player, deletes the region, gives the image back and clears the path.
  void Unload();
  // The picture of the file for this element: the one the open load batch shares among its
  // controls when this element keys no colour (shared then says so), else a load of its own.
  IImageObject* LoadFileImage(const std::wstring& file, bool& shared);
  // Before the image object is changed (its colour key, an adjustment), a shared one is
  // swapped for a load of this element's own, so that the others keep their look.
  void OwnImage();
  // The size from the image and source rectangle, the record reset to its defaults, the
  // bounds reported.
  void Recompute();
  // Inside the loaded image and not empty.
  bool IsValidSource(const RECT& rect) const;
  // Takes rect as the source rectangle and recomputes; a changed one drops the region.
  void SetSource(const RECT& rect);
  // The whole image, or all 0 without one.
  RECT WholeImage() const;
  // The record's destination from the clip by the overturn mode, and the tile or stretch
  // fields of the draw mode; false when nothing is to be drawn (stretch without a draw size).
  bool PrepareRecord(int x, int y, const RECT& clip);
  // The drawer for the canvas's format and the image's kind, fetched again when either changed.
  IImageDrawer* DrawerFor(Orvic::IPellCanvas* canvas);
  // Adopts the provider's image of the provider index.
  void RefreshFromProvider();
  // The region of the pixels that match: alpha 0 (alphaTest) or the colour key; null when
  // nothing matches.
  HRGN CollectRuns(bool alphaTest);
  void DeleteRegion();

  IFramePlayer* m_pPlayer = nullptr;
  bool m_bPending = false;
  BOOL m_bNoPlay = 0;
  IImageObject* m_pImage = nullptr;
  // m_pImage is held by other elements as well (see LoadFileImage).
  bool m_bSharedImage = false;
  int m_nDrawMode = kPictureDrawNatural;
  ImageDrawParams m_params{};
  std::wstring m_strPath;
  std::uint32_t m_nKeyHash = 0;
  int m_nDrawWidth = 0;
  int m_nDrawHeight = 0;
  RECT m_rcSource{};
  int m_nOverturnMode = kOverturnNone;
  int m_nWidth = 0;
  int m_nHeight = 0;
  HRGN m_hRegion = nullptr;
  COLORREF m_crTransColor = Orvic::kNoTransColor;
  int m_nDrawerCanvasFormat = 0;
  int m_nDrawerImageFormat = 0;
  int m_nCurrentFrame = 0;
  TOrvicPtr<IImageCreator> m_creator;
  IImageDrawer* m_pDrawer = nullptr;
  std::wstring m_strSavedPath;
  // The source rectangle at the last UnloadImage, given back by ReloadImage.
  RECT m_rcSavedSource{};
  IImageListData* m_pProvider = nullptr;
  int m_nProviderIndex = -1;
  // The two frame player kinds, made once when first needed and kept for the element's life.
  Orvic::TCachedComponent<IFramePlayer> m_playerKind4;
  Orvic::TCachedComponent<IFramePlayer> m_playerOther;
};

}  // namespace Orvic
