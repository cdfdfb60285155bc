/*
 * Sets up, once per process, the folder and configuration that layout and style parsers read from,
 * and keeps state shared between inputs from piling up. The folder path sits in one global that
 * the file writer puts before each name, so PrepareLayoutFolder has to run before a target writes
 * its layout. Preparation ends by running one small style and layout through the parsers. After
 * that, targets write their files, parse them while a ScopedQuietScriptHost stands in for the
 * script host, and call ResetSharedState.
 */
#include "targets/LayoutFuzzSetup.h"

#include <filesystem>
#include <mutex>

#include "config/xml/XmlDocument.h"
#include "orvic/IColorLib.h"
#include "orvic/IName2idParser.h"
#include "orvic/IStyleParser.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/SharedServiceLookup.h"
#include "share/CConsoleLogger.h"
#include "share/CSharedServiceHost.h"
#include "targets/FuzzSupport.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

// The control classes the property registry has tables for, under the names the seeds and
// the dictionary use.
constexpr const char* kName2idText =
    "<UIComponentID>"
    "<UIClass Name='Dialog' ID='289'/><UIClass Name='Button' ID='290'/><UIClass Name='Edit' ID='353'/>"
    "<UIClass Name='Container' ID='345'/><UIClass Name='Adapter' ID='349'/><UIClass Name='Line' ID='864'/>"
    "<UIClass Name='CheckBox' ID='370'/><UIClass Name='ComboBox' ID='372'/>"
    "<UIClass Name='CaptionButtons' ID='350'/><UIClass Name='Label' ID='799'/>"
    "<UIClass Name='LevelBar' ID='385'/><UIClass Name='Menu' ID='1053'/>"
    "<UIClass Name='StaticText' ID='339'/><UIClass Name='Tooltip' ID='415'/>"
    "<UIClass Name='SelectionGroup' ID='347'/><UIClass Name='CurrentSelectGroup' ID='348'/>"
    "<UIClass Name='Table' ID='808'/>"
    // The controls the live targets restore.
    "<UIClass Name='RichTextBox' ID='1251'/><UIClass Name='RichEdit2' ID='1248'/><UIClass Name='RichEdit' ID='831'/>"
    "<UIClass Name='ListBox' ID='368'/><UIClass Name='Header' ID='793'/><UIClass Name='Tree' ID='1163'/>"
    "<UIClass Name='ListView' ID='827'/><UIClass Name='ScrollBar' ID='364'/><UIClass Name='ScrollView' ID='821'/>"
    "<UIClass Name='Slider' ID='394'/><UIClass Name='IconBox' ID='1244'/><UIClass Name='IconBoxGrid' ID='1245'/>"
    "<UIClass Name='SoftKeyboard' ID='1393'/><UIClass Name='MultiImageAnim' ID='845'/>"
    "<UIClass Name='Marquee' ID='1422'/><UIClass Name='Splitter' ID='1235'/><UIClass Name='Accordion' ID='16777231'/>"
    "</UIComponentID>";
constexpr const wchar_t* kName2idFileName = L"name2id.xml";
// Has to equal the ID that kName2idText gives Button, because Prepare looks Button up and compares
// the two.
constexpr std::uint32_t kButtonClassId = 290;
constexpr const wchar_t* kScriptFolderName = L"scripts/";
// The shared logger keeps every line; parsers log every unknown property name.
constexpr std::size_t kMaxKeptLogLines = 4096;

// A layout that reaches every singleton the parsers use and builds the registry's tables.
constexpr const char* kWarmUpLayout =
    "<OrvicUILayout Version='1.0'><UIObject Type='Button' Name='b'><Properties StylePath='style.xml/Button/s'>"
    "<Property Name='Background' Value='COLOR:RGB:1,2,3;'/><Property Name='Text' Value='t'/></Properties>"
    "</UIObject></OrvicUILayout>";
// Control "Button" and style "s" are the last two segments of "style.xml/Button/s", which
// kWarmUpLayout and Prepare both use; rename them together.
constexpr const char* kWarmUpStyle =
    "<UIStyles><Control Name='Button'><Style Name='s'><Properties><Property Name='Width' Value='1'/>"
    "</Properties></Style></Control></UIStyles>";

// Empty until Prepare fills it; written only there, under the once flag.
std::wstring g_folder;

// The order matters: the folder exists before files go into it, the id file before the
// configuration names it, and the configuration before the name-to-id parser is first made.
void Prepare() {
  PrepareFuzzProcess();
  g_folder = FuzzTempPath(L"layouts/");
  std::error_code ignored;
  // Makes the layout folder too, as the parent of the script folder. The error is dropped because
  // a missing folder shows up as a failed write on the next line.
  std::filesystem::create_directories(plat::ToNativePath(g_folder + kScriptFolderName), ignored);
  WriteLayoutFile(kName2idFileName, kName2idText);
  {
    TOrvicPtr<IUIConfig> config;
    if (!FuzzCheck(static_cast<bool>(config), "layout setup: no configuration component")) return;
    config->SetLayoutRootPath(g_folder.c_str());
    config->SetStyleRootPath(g_folder.c_str());
    config->SetScriptRootPath((g_folder + kScriptFolderName).c_str());
    config->SetName2IDFilePath((g_folder + kName2idFileName).c_str());
  }
  // The table is read when it is first made, from the file just named; the singletons then
  // live as long as the process, outside every entry's footprint.
  TOrvicPtr<IName2idParser> name2id;
  // Made earlier from another file, the table would leave every layout without controls.
  FuzzCheck(name2id && name2id->GetIdByName(L"Button") == kButtonClassId,
            "layout setup: the name-to-id table does not hold the fuzz folder's classes");
  TOrvicPtr<IXmlParserFactory> parserFactory;
  TOrvicPtr<IColorLib> colorLib;
  WriteLayoutFile(kFuzzLayoutFileName, kWarmUpLayout);
  WriteLayoutFile(kFuzzStyleFileName, kWarmUpStyle);
  {
    TOrvicPtr<IStyleParser> style;
    CPropertySetHolder bag;
    if (style) style->ApplyStylePath(L"style.xml/Button/s", bag.Get());
  }
  {
    TOrvicPtr<IUILayoutParser> layout;
    if (layout) layout->RestoreXMLFile(kFuzzLayoutFileName, FALSE);
  }
  ResetSharedState();
}

}  // namespace

const std::wstring& PrepareLayoutFolder() {
  static std::once_flag once;
  // A return from Prepare after a failed check still counts as done, so later calls get the folder
  // without another attempt.
  std::call_once(once, &Prepare);
  return g_folder;
}

bool WriteLayoutFile(std::wstring_view name, std::string_view bytes) {
  return WriteFuzzFile(g_folder + std::wstring(name), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                       bytes.size());
}

// The layout target compares this answer with RestoreXMLFile's, so a change here changes what that
// check expects.
bool LoadsWithRoot(const std::string& text, const wchar_t* rootName) {
  XmlDocument document;
  // Passed as a C string, so an embedded null ends the document.
  if (!document.LoadXmlText(text.c_str())) return false;
  if (rootName == nullptr) return true;
  document.ResetCursor();
  return document.FindSibling(rootName) != FALSE;
}

void ResetSharedState(bool dropEveryLogLine) {
  ISharedServiceHost* host = GetSharedServiceHost();
  auto* logger = host != nullptr ? dynamic_cast<Orvic::Host::CConsoleLogger*>(host->GetLogger()) : nullptr;
  // With the default argument, 4096 lines are kept and 4097 are cleared.
  if (logger != nullptr && (dropEveryLogLine || logger->GetLineCount() > kMaxKeptLogLines)) logger->Clear();
  TOrvicPtr<IColorLib> colorLib;
  if (colorLib) colorLib->Clear();
}

// With a service host of another class nothing is replaced, and m_previous stays null.
ScopedQuietScriptHost::ScopedQuietScriptHost() {
  auto* host = dynamic_cast<Orvic::Host::CSharedServiceHost*>(GetSharedServiceHost());
  if (host == nullptr) return;
  m_previous = host->GetScriptHost();
  host->SetScriptHost(this);
}

ScopedQuietScriptHost::~ScopedQuietScriptHost() {
  auto* host = dynamic_cast<Orvic::Host::CSharedServiceHost*>(GetSharedServiceHost());
  // Restores only while this object is still installed, so a host set later by other code stays.
  // Nested objects must end in reverse order, since each puts back the pointer it saved.
  if (host != nullptr && host->GetScriptHost() == this) host->SetScriptHost(m_previous);
}

int ScopedQuietScriptHost::LoadScript(const char* path) {
  // The 65th path is answered with 0 like the others but not recorded.
  if (path != nullptr && m_paths.size() < kMaxKeptPaths) m_paths.emplace_back(path);
  return 0;
}

}  // namespace OrvicTest
