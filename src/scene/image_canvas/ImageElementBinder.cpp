#include "scene/image_canvas/ImageElementBinder.h"

#include <cwchar>
#include <string>

#include "orvic/IImageCreator.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/LayoutNumbers.h"
#include "scene/image_canvas/CImageCanvasElement.h"
#include "scene/images/CImageFile.h"

namespace Orvic {

namespace {

// Up to four integers of the text after "?", separated by "," (a run of them is one
// separator); missing ones stay 0.
void ParseSourceValues(const std::wstring& text, int out[4]) {
  int count = 0;
  std::size_t at = 0;
  while (count < 4 && at < text.size()) {
    const std::size_t start = text.find_first_not_of(L',', at);
    if (start == std::wstring::npos) break;
    std::size_t end = text.find(L',', start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring token = text.substr(start, end - start);
    // Read by the held reader; a token without a number gives 0.
    out[count] = 0;
    ScanLayoutNumbers(token, &out[count], 1);
    ++count;
    at = end;
  }
}

bool IsValidSource(const int v[4]) {
  return v[0] >= 0 && v[1] >= 0 && v[2] > 0 && v[3] > 0 && v[0] < v[2] && v[1] < v[3];
}

// Each value of the source rectangle is kept as an unsigned 16-bit number.
LONG Low16(int value) { return static_cast<LONG>(static_cast<std::uint16_t>(value)); }

}  // namespace

ImageElementBinder& ImageElementBinder::Get() {
  static ImageElementBinder binder;
  return binder;
}

bool ImageElementBinder::Bind(IImageObject* image, CImageCanvasElement* element) {
  if (image == nullptr || element == nullptr) return false;
  // A second bind gives the first image back instead of losing its reference.
  if (element->m_pImage != nullptr && element->m_pImage != image) Release(element);
  element->m_pImage = image;
  element->m_rcSource.right = element->m_rcSource.left + image->GetWidth();
  element->m_rcSource.bottom = element->m_rcSource.top + image->GetHeight();
  return true;
}

bool ImageElementBinder::LoadFromPath(const wchar_t* path, CImageCanvasElement* element) {
  if (path == nullptr || path[0] == L'\0' || element == nullptr) return false;
  const std::wstring text(path);
  const std::size_t mark = text.find(L'?');
  const std::wstring file = text.substr(0, mark);
  int values[4] = {};
  if (mark != std::wstring::npos) {
    // The suffix is read from a buffer of this many characters, terminator included.
    const std::wstring suffix = text.substr(mark + 1, Orvic::kImageSuffixChars - 1);
    ParseSourceValues(suffix, values);
  }
  TOrvicPtr<IImageCreator> creator;
  IImageObject* image = creator ? creator->LoadImage(file.c_str(), m_b3DMode ? 1 : 0) : nullptr;
  if (image == nullptr || !Bind(image, element)) return false;
  if (IsValidSource(values))
    element->m_rcSource = RECT{Low16(values[0]), Low16(values[1]), Low16(values[2]), Low16(values[3])};
  return true;
}

bool ImageElementBinder::LoadById(int imageId, CImageCanvasElement* element) {
  if (element == nullptr) return false;
  TOrvicPtr<IImageCreator> creator;
  IImageObject* image = creator ? creator->LoadImageById(imageId, m_b3DMode ? 1 : 0) : nullptr;
  return Bind(image, element);
}

bool ImageElementBinder::CreateFrom(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag,
                                    CImageCanvasElement* element) {
  if (bits == nullptr || width == 0 || height == 0 || element == nullptr) return false;
  TOrvicPtr<IImageCreator> creator;
  IImageObject* image =
      creator ? creator->CreateImage(bits, width, height, bitsPerPixel, pitch, flag, m_b3DMode ? 1 : 0) : nullptr;
  return Bind(image, element);
}

void ImageElementBinder::Release(CImageCanvasElement* element) {
  if (element == nullptr || element->m_pImage == nullptr) return;
  TOrvicPtr<IImageCreator> creator;
  if (creator) creator->ReleaseImage(element->m_pImage);
  element->m_pImage = nullptr;
}

}  // namespace Orvic
