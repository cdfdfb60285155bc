// The icon box (component 1244): one icon cell. An icon centred in the cell at a settable size,
// up to eight mask layers over it, three short texts (centred, in a top corner, in a bottom
// corner), a foreground over everything and the background beneath, which follows the mouse
// through its normal, hover, pressed and disabled states. A left click fires "OnIBClick", a
// right release "OnIBRClick"; a drag started on the cell offers the icon as the drag image.
// Hosts and the icon box grid (component 1245) drive it through these operations.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IVisualElement.h"

struct IIconBoxGrid;

constexpr std::uint32_t kIconBoxCtrlId = 1244;

struct IIconBox : IControl {
  // 65. Stores the icon's image id and reloads the icon in handle mode; an unchanged id does
  //     nothing. Answers the id.
  virtual std::uint32_t SetIconImageHandle(std::uint32_t handle) = 0;
  // 66. The icon's image id (0xFFFFFFFF until one is given).
  virtual std::uint32_t GetIconImageHandle() = 0;
  // 67. Stores the icon's path and reloads the icon unless in handle mode; 0 for null (ignored).
  virtual int SetIconImage(const wchar_t* path) = 0;
  // 68. Copies the icon's path into buffer; 0 for a null buffer, a path never set or one that
  //     does not fit (its length not below count).
  virtual BOOL GetIconImage(wchar_t* buffer, int count) = 0;
  // 69. Switches the icon between its image id (TRUE) and its path; nothing is reloaded.
  //     Answers the previous setting.
  virtual BOOL SetIconUseHandle(BOOL useHandle) = 0;
  // 70. Whether the icon loads from its image id.
  virtual BOOL GetIconUseHandle() = 0;
  // 71. Switches the mask layers between the layer image id and their paths; answers the
  //     previous setting.
  virtual BOOL SetLayersUseHandle(BOOL useHandle) = 0;
  // 72. Whether the mask layers load from the layer image id.
  virtual BOOL GetLayersUseHandle() = 0;
  // 73. The first mask layer's image id (0xFFFFFFFF until one is given).
  virtual std::uint32_t GetLayerImageHandle() = 0;
  // 74. Copies the last mask list given, as GetIconImage copies the icon's path.
  virtual BOOL GetLayerImages(wchar_t* buffer, int count) = 0;
  // 75. Enables (non-zero) or disables every existing mask layer; answers 1.
  virtual int SetLayersEnabled(int value) = 0;
  // 76. Empties the icon, the mask layers, the foreground and the three texts; the image ids
  //     stay. Answers 1.
  virtual int ClearImages() = 0;
  // 77. The cell can neither be dragged nor take a drop; answers 0.
  virtual int DisableDrag() = 0;
  // 78. The cell can be dragged and take a drop; answers 1.
  virtual int EnableDrag() = 0;
  // 79. Loads the mask layers from a ";"-separated list of up to eight paths ("null" leaves a
  //     position empty); 0 for null (ignored).
  virtual int SetLayerImages(const wchar_t* list) = 0;
  // 80. Stores the first mask layer's image id and loads it in handle mode; -1 answers -1 and
  //     changes nothing, otherwise 1.
  virtual int SetLayerImageHandle(std::uint32_t handle) = 0;
  // 81. Loads the background as one stretched picture; 0 for null or a description over 1,023
  //     characters (ignored).
  virtual int SetBackgroundImage(const wchar_t* path) = 0;
  // 82..84. Sets the centred, bottom-corner or top-corner text and places it again; 0 for null
  //     (ignored).
  virtual int SetCenterText(const wchar_t* text) = 0;
  virtual int SetSubscriptText(const wchar_t* text) = 0;
  virtual int SetTopscriptText(const wchar_t* text) = 0;
  // 85..87. The text colour (0x00BBGGRR) of the centred, bottom-corner or top-corner text.
  virtual int SetCenterTextColor(COLORREF color) = 0;
  virtual int SetSubscriptTextColor(COLORREF color) = 0;
  virtual int SetTopscriptTextColor(COLORREF color) = 0;
  // 88..90. The font of the text from a 14-field font text (another field count sets no font)
  //     and places it again. The centred text takes null as "no font"; the corners ignore null
  //     (answer 0).
  virtual int SetCenterTextFont(const wchar_t* fontText) = 0;
  virtual int SetSubscriptTextFont(const wchar_t* fontText) = 0;
  virtual int SetTopscriptTextFont(const wchar_t* fontText) = 0;
  // 91. The picture of 0 the background, 1 the icon, 2 the first mask layer, 3 the foreground;
  //     null for another value or without a picture. Owned by the element.
  virtual IElementImage* GetImage(int which) = 0;
  // 92. The icon's colour modulation.
  virtual int SetIconRGBAlpha(int value) = 0;
  // 93. Hands the last mask layer of the last list three drawing parameters; 0 when there is
  //     none.
  virtual int SetLastLayerImageParams(int a, int b, int c) = 0;
  // 94. Stores the foreground's path and reloads it unless in handle mode; 0 for null (ignored).
  virtual int SetForegroundImage(const wchar_t* path) = 0;
  // 95. Stores the foreground's image id and reloads it in handle mode; an unchanged id does
  //     nothing. Answers the id.
  virtual std::uint32_t SetForegroundImageHandle(std::uint32_t handle) = 0;
  // 96. The foreground's image id (0xFFFFFFFF until one is given).
  virtual std::uint32_t GetForegroundImageHandle() = 0;
  // 97. Copies the foreground's path, as GetIconImage copies the icon's.
  virtual BOOL GetForegroundImage(wchar_t* buffer, int count) = 0;
  // 98. Switches the foreground between its image id and its path; answers the previous setting.
  virtual BOOL SetForegroundUseHandle(BOOL useHandle) = 0;
  // 99. Whether the foreground loads from its image id.
  virtual BOOL GetForegroundUseHandle() = 0;
  // 100. The opacity (0..255) of the background, the mask layers, the icon and the foreground;
  //      the texts keep theirs.
  virtual void SetAlpha(int alpha) = 0;
  // 101. The grid that made the cell, null for a cell of its own; not owned.
  virtual IIconBoxGrid* GetGrid() = 0;
  // 102. The cell's index in its grid; -1 without a grid.
  virtual int GetIndexInGrid() = 0;
  // 103. Starts a drag of the cell through the control manager; 0 when none starts.
  virtual int BeginDrag() = 0;
  // 104. Loads the image id into 0 the background, 1 the icon, 2 every mask layer or 3 the
  //      foreground; 0 for another value.
  virtual int SetImageId(int which, int id) = 0;
  // 105. Places the foreground over the rectangle (cell coordinates).
  virtual int SetForegroundRect(int left, int top, int right, int bottom) = 0;
  // 106. TRUE when any existing mask layer is shown.
  virtual BOOL IsAnyLayerShown() = 0;
  // 107. The element of layer 0 (foreground), 1 (top-corner text), 2 (bottom-corner text),
  //      3 (centred text), 4 (first mask layer), 12 (icon) or 13 (background); null for any
  //      other number or a missing element. Owned by the cell.
  virtual IVisualElement* GetLayer(int layer) = 0;

 protected:
  ~IIconBox() = default;
};
