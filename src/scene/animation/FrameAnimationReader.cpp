#include "scene/animation/FrameAnimationReader.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "config/xml/XmlTextScan.h"
#include "orvic/IImageCreator.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"
#include "runtime/io/ZUBFile.h"
#include "scene/animation/CFrameAnimation.h"

namespace Orvic {

namespace {

// The fields of a Rectangle value.
constexpr int kRectangleFields = 4;

// A number as the C library's atoi reads it (the text's leading number, 0 without one).
std::int32_t ReadNumber(std::string_view text) { return ParseDecimalInt32(plat::Utf8ToWide(text)); }

bool IsNamed(const TiXmlElement* element, const char* name) {
  return element->Value() != nullptr && std::strcmp(element->Value(), name) == 0;
}

// left, top, right, bottom from "l,t,r,b"; missing fields read as 0.
RECT ReadRectangle(std::string_view text) {
  std::int32_t values[kRectangleFields] = {};
  for (int i = 0; i < kRectangleFields; ++i) {
    const std::size_t comma = text.find(',');
    values[i] = ReadNumber(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return RECT{values[0], values[1], values[2], values[3]};
}

void ApplySetting(CFrameAnimation* element, const char* name, const char* value) {
  if (std::strcmp(name, kAnimationLoopSetting) == 0) {
    element->SetLoopCount(static_cast<std::uint32_t>(ReadNumber(value)));
  } else if (std::strcmp(name, kAnimationStopAtSetting) == 0) {
    element->SetStopAt(static_cast<std::uint32_t>(ReadNumber(value)));
  } else if (std::strcmp(name, kAnimationHideAsStopSetting) == 0) {
    element->SetHideAsStop(std::strcmp(value, kAnimationHideAsStopOn) == 0);
  } else if (std::strcmp(name, kAnimationFrameEventSetting) == 0) {
    element->SetFrameEvent(value);
  } else if (std::strcmp(name, kAnimationLoopEventSetting) == 0) {
    element->SetLoopEvent(value);
  }
}

// The text of the file, line ends made LF, parsed; false when it cannot be read or parsed.
bool ParseFile(const std::wstring& path, TiXmlDocument& document) {
  ZUBFile file(path.c_str(), kResRootPathId);
  if (file.GetData() == nullptr || file.GetSize() == 0) return false;
  const std::string text =
      NormaliseLineEnds(std::string_view(reinterpret_cast<const char*>(file.GetData()), file.GetSize()));
  // Text nested deeper than the parser's stack allows is refused before it reaches it.
  const XmlTextScan scan = ScanXmlText(text);
  if (scan.tooDeep) return false;
  // Text that is not UTF-8 is read byte by byte, so that a broken sequence never takes the
  // parser past the end.
  document.Parse(text.c_str(), nullptr, scan.validUtf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY);
  return !document.Error();
}

}  // namespace

bool FrameAnimationReader::Load(const std::wstring& path, CFrameAnimation* element) {
  if (element == nullptr) return false;
  TiXmlDocument document;
  if (!ParseFile(path, document)) return false;

  const std::string path8 = plat::WideToUtf8(path);
  const std::size_t slash = path8.find_last_of("\\/");
  // A path without a folder takes its Source names as they are, never below the folder of an
  // earlier description.
  m_bHasDirectory = slash != std::string::npos;
  m_strDirectory = m_bHasDirectory ? path8.substr(0, slash) : std::string();

  const TiXmlElement* root = document.RootElement();
  if (root == nullptr || !IsNamed(root, kAnimationRootName)) return true;
  const TiXmlElement* animation = root->FirstChildElement();
  if (animation == nullptr) return true;

  for (const TiXmlElement* node = animation->FirstChildElement(); node != nullptr; node = node->NextSiblingElement()) {
    AnimationFrame frame;
    bool rectangleGiven = false;
    // A reference to the creator for the frame's image; the element owns what it answers.
    TOrvicPtr<IImageCreator> creator;
    for (const TiXmlAttribute* attribute = node->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
      const char* name = attribute->Name();
      const char* value = attribute->Value();
      if (std::strcmp(name, kAnimationSourceAttr) == 0) {
        const std::string file = m_bHasDirectory ? m_strDirectory + "\\" + value : std::string(value);
        // A second Source replaces the first image, which goes back at once.
        if (frame.image != nullptr && creator) creator->ReleaseImage(frame.image);
        frame.image = creator ? creator->LoadImage(plat::Utf8ToWide(file).c_str(), m_b3DMode) : nullptr;
      } else if (std::strcmp(name, kAnimationRectangleAttr) == 0) {
        frame.rect = ReadRectangle(value);
        rectangleGiven = true;
      } else if (std::strcmp(name, kAnimationTimeAttr) == 0) {
        frame.time = static_cast<std::uint32_t>(ReadNumber(value));
      }
    }
    if (!rectangleGiven && frame.image != nullptr)
      frame.rect = RECT{0, 0, frame.image->GetWidth(), frame.image->GetHeight()};
    element->AppendFrame(frame);
  }
  if (!element->GetFrames().empty()) {
    const RECT& first = element->GetFrames().front().rect;
    element->SetFrameDrawSize(first.right - first.left, first.bottom - first.top);
  }

  const TiXmlElement* settings = animation->NextSiblingElement(kAnimationSettingsName);
  if (settings == nullptr) return true;
  for (const TiXmlElement* node = settings->FirstChildElement(kAnimationFirstSettingName); node != nullptr;
       node = node->NextSiblingElement()) {
    const char* name = node->Attribute(kAnimationSettingNameAttr);
    const char* value = node->Attribute(kAnimationSettingValueAttr);
    if (name != nullptr && value != nullptr) ApplySetting(element, name, value);
  }
  return true;
}

}  // namespace Orvic
