// The picture elements whose look follows a control's state or shows one cell or one picture:
// the state image (334) and state animation (392), which the control cores switch through
// their IStateSelector part, the single image (0x100000A), the icon with caption (796) and the
// image cell (840). Each element also carries its component part (TElementComponent); convert
// between the parts through the class (dynamic_cast).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IStateSelector.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IAnimationStopListener;
struct IPropertySet;

constexpr std::uint32_t kStateImageId = 334;
constexpr std::uint32_t kStateAnimationId = 392;
constexpr std::uint32_t kIconCaptionId = 796;
constexpr std::uint32_t kImageCellId = 840;
constexpr std::uint32_t kSingleImageId = 0x100000A;

// A background with one image element per state (0 normal .. 3 disabled), each made by the
// image element factory; a multi-frame normal image selects frames instead of images.
struct IStateImage : IImageElement {
  // 39. Gives every state's image back to the factory; nothing is drawn afterwards.
  virtual void ClearImages() = 0;
  // 40. Replaces the state's image by a new, unloaded element of kind (ImageKind); the element
  //     keeps and owns it. Null when the factory makes none (the state then has no image).
  virtual IImageElement* CreateStateImage(std::uint32_t state, int kind) = 0;

 protected:
  ~IStateImage() = default;
};

// One picture (by image id or path) drawn in one of the five description draw modes.
struct ISingleImage : IImageElement {
  // 39. Whether pictures loaded afterwards may play their frames (FALSE by default); the
  //     picture held now is not touched.
  virtual void SetAnimated(BOOL animated) = 0;

 protected:
  ~ISingleImage() = default;
};

// An icon and a one-line caption laid out side by side as one element.
struct IIconCaption : IVisualElement {
  // 26. Sets the layout (1 both, 2 icon only, 3 caption only, 4 both shown but nothing drawn,
  //     0 none), then the icon path and caption (null leaves each as it is), then the gap.
  virtual void SetContent(const wchar_t* iconPath, const wchar_t* caption, int gap, int layout) = 0;
  // 27. Reads TextVertAlign, IconSize, the icon's and the caption's properties; FALSE for null.
  //     The set receives the icon's draw mode (Stretch) and keeps it.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 28. Hands the caption the draw option of x taken relative to the caption (0 when x lies
  //     outside it).
  virtual void SetCaptionDrawOption(int x) = 0;
  // 29. The caption text, owned by the caption; null without one.
  virtual const wchar_t* GetCaption() = 0;
  // 30. The distance from the icon's right edge to the caption.
  virtual int GetGap() = 0;
  // 31. Writes the icon's width and height into out[0], out[1]; TRUE (FALSE for null).
  virtual BOOL GetIconSize(int out[2]) = 0;
  // 32. SetContent with the layout chosen by which of iconPath and caption are not null.
  virtual void SetContentAuto(const wchar_t* iconPath, const wchar_t* caption, int gap) = 0;

 protected:
  ~IIconCaption() = default;
};

// One cell of a picture made of equal cells, numbered left to right, then row by row.
struct IImageCell : IVisualElement {
  // 26. Loads the picture ("file" or "file?left,top,right,bottom") and takes it as one row of
  //     ten cells; a picture that does not load leaves cells of 0 x 0.
  virtual void LoadImage(const wchar_t* path) = 0;
  // 27. The cell size, which is also the element's size; the scene is not told.
  virtual void SetCellSize(int width, int height) = 0;
  // 28. The cell shown from the next paint on; nothing is invalidated.
  virtual void SetCellIndex(int index) = 0;

 protected:
  ~IImageCell() = default;
};

// One picture or frame animation per state, the current one played while the element is shown.
struct IStateAnimation : IVisualElement {
  // 26. Reads the provider, draw mode, Alpha, AutoLoop, the four state pictures and
  //     CurrentFrame; FALSE for null or when every state named a picture that did not load
  //     (a state the set does not name counts as loaded).
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Stores the loop mode (1 for ever, else once) and plays the current picture with it.
  virtual void Play(int loopMode) = 0;
  // 28. Stops the current picture.
  virtual void Stop() = 0;
  // 29. The listener handed to the pictures' Play; not owned.
  virtual void SetPlayListener(IAnimationStopListener* listener) = 0;
  // 30. Forgets the listener.
  virtual void ClearPlayListener() = 0;
  // 31. Stops and shows frame index of the current picture; the picture's answer, -1 without one.
  virtual int ShowFrame(int index) = 0;
  // 32. Every picture gives its image back, keeping its path; always TRUE.
  virtual BOOL UnloadImages() = 0;
  // 33. Every picture loads its kept path again; always TRUE.
  virtual BOOL ReloadImages() = 0;
  // 34. Keeps the current picture from ever playing.
  virtual void DisablePlay() = 0;
  // 35. The size every picture is drawn to in draw modes other than natural size.
  virtual void SetSize(int width, int height) = 0;

 protected:
  ~IStateAnimation() = default;
};

// The elements as the factory hands them out.
struct IStateImageComponent : TElementComponent<IStateImage>, IStateSelector {
  static constexpr std::uint32_t kComponentId = kStateImageId;

 protected:
  ~IStateImageComponent() = default;
};

struct IStateAnimationComponent : TElementComponent<IStateAnimation>, IStateSelector {
  static constexpr std::uint32_t kComponentId = kStateAnimationId;

 protected:
  ~IStateAnimationComponent() = default;
};
