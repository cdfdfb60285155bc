// The image source of the image list controls (1118 and 1162): picture elements and trees take
// an image and its source rectangle by index through it (element property 0x10002F).
#pragma once

#include "orvic/WinTypes.h"

struct IImageObject;

struct IImageListData {
  // 1. The platform image list the control fills, null when it keeps none (the file image
  //    list) or before its image size is known; owned by the control.
  virtual HIMAGELIST GetImageListHandle() = 0;
  // 2. The image of index, or null; the control keeps its reference (a user adds its own).
  virtual IImageObject* GetImage(int index) = 0;
  // 3. Writes the source rectangle of index into out: zeros when there is none; nothing for
  //    a null out.
  virtual void GetImageRect(RECT* out, int index) = 0;

 protected:
  ~IImageListData() = default;
};
