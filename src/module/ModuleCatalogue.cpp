#include "runtime/component/ComponentCatalogue.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "orvic/IMemoryStats.h"
#include "runtime/memory/MemoryStats.h"
#include "config/xml/XmlDocument.h"
#include "config/settings/CUIConfig.h"
#include "config/xml/XmlParserFactory.h"
#include "config/resources/ScrollBarImageParser.h"
#include "runtime/component/BaseOnlyComponent.h"
#include "runtime/services/CClipboardText.h"
#include "runtime/services/FontPool.h"
#include "runtime/services/ImplementationSelector1029.h"
#include "runtime/services/ImplementationSelector213.h"
#include "runtime/services/InternalService0d.h"
#include "runtime/services/KindObjectPool.h"
#include "runtime/services/ModelProvider.h"
#include "runtime/trace/ZUBTrace.h"
#include "config/settings/CCustomEvent.h"
#include "config/settings/ColorLibComponent.h"
#include "config/settings/LocalizationManager.h"
#include "framework/properties/UIProperty.h"
#include "config/settings/Name2idParser.h"
#include "config/resources/CursorFactory.h"
#include "config/layout/StyleParser.h"
#include "config/layout/UILayoutParser.h"
#include "config/layout/LayoutWriter.h"
#include "config/settings/UIAudio.h"
#include "runtime/services/WindowHost.h"
#include "config/resources/PathData.h"
#include "config/resources/PathCache.h"
#include "framework/behaviours/CBehaviorDesigner.h"
#include "framework/behaviours/BehaviorDesigner2.h"
#include "uilib/item_tree/IdItemTreeStore.h"
#include "uilib/item_tree/ItemTreeStore.h"
#include "uilib/control_creator/ControlCreator.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/hit_region/HitRegionSet.h"
#include "uilib/layout/CAnchorLayoutManager.h"
#include "uilib/layout/PercentLayoutManager.h"
#include "uilib/node_tree/CUINodeTree.h"
#include "text/models/EditTextModel.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/winless_site/WinlessControlSite.h"
#include "uilib/ui_lib/UILib.h"
#include "text/models/VerticalTextModel.h"
#include "text/richtext/CRichText.h"
#include "text/richtext/CRichLayoutElement.h"
#include "uilib/frame_ticker/FrameTicker.h"
#include "scene/canvas/CanvasFactory.h"
#include "scene/animation/CFrameAnimation.h"
#include "scene/frames/CBorderRect.h"
#include "scene/frames/CColorFill.h"
#include "scene/frames/CImageElementFactory.h"
#include "scene/frames/CImageHost.h"
#include "scene/frames/CNinePartImage.h"
#include "scene/frames/CThreePartImage.h"
#include "scene/images/CImageFile.h"
#include "scene/images/CImageLoader.h"
#include "scene/images/CZUBImageCreator.h"
#include "scene/dirty/DirtyRectGrid.h"
#include "scene/dirty/DirtyRectList.h"
#include "scene/dirty/DirtyRectWholeSurface.h"
#include "scene/layers/CNormalScene.h"
#include "scene/caret/CCaret.h"
#include "scene/custom_draw/CCustomDrawElement.h"
#include "scene/grid/CGridLineElement.h"
#include "scene/image_canvas/CImageCanvasElement.h"
#include "scene/sequence/CFrameSequenceElement.h"
#include "scene/state_images/CIconCaption.h"
#include "scene/state_images/CImageCell.h"
#include "scene/state_images/CSingleImage.h"
#include "scene/state_images/CStateAnimation.h"
#include "scene/state_images/CStateImage.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "scene/text_elements/CSimpleText.h"
#include "scene/text_elements/CTextElement.h"
#include "text/richtext/CRichLineElement.h"
#include "controls/ControlList.h"
#include "controls/extended/message_box/MessageBox.h"
#include "controls/games/cards/CardHandLayer.h"

namespace Orvic {

namespace {

// A registration at its fixed place in the module's order.
struct PlacedRow {
  int position;
  CatalogueRow row;
};

// The registrations of every component that is not a control, at their fixed places. Each
// component adds its row at its own position when it is built; the ones not built yet are
// simply absent. Controls declare their place in their own folder (controls/ControlList.h).
constexpr PlacedRow kComponentRows[] = {
    // 1 to 10
    {1, {kUINodeTreeId, &CreatePlainComponent<CUINodeTree>}},  // UI node tree
    {2, {kClipboardTextId, &CreatePlainComponent<CClipboardText>}},  // clipboard text
    {3, {kThreePartImageHId, &CreatePlainComponent<CThreePartImageH>}},  // horizontal three-part image element
    {4, {kThreePartImageVId, &CreatePlainComponent<CThreePartImageV>}},  // vertical three-part image element
    {5, {kNinePartImageId, &CreatePlainComponent<CNinePartImage>}},  // nine-part image element
    {6, {kColorFillId, &CreatePlainComponent<CColorFill>}},  // colour fill element
    {7, {kImageHostId, &CreatePlainComponent<CImageHost>}},  // image host element
    {8, {kImageElementFactoryId, &CreateSingletonComponent<CImageElementFactory>}},  // image element factory (singleton)
    {9, {kBorderRectId, &CreatePlainComponent<CBorderRect>}},  // bordered rectangle element
    {10, {kCaretId, &CreatePlainComponent<CCaret>}},  // caret element
    // 11 to 20
    {11, {kCustomDrawElementId, &CreatePlainComponent<CCustomDrawElement>}},  // custom-draw element
    {12, {Orvic::kFrameAnimationId, &CreatePlainComponent<CFrameAnimation>}},  // frame animation element
    {13, {kSingleImageId, &CreatePlainComponent<CSingleImage>}},  // single image element
    {14, {kIconCaptionId, &CreatePlainComponent<CIconCaption>}},  // icon and caption element
    {15, {kImageFileElementId, &CreatePlainComponent<CImageFile>}},  // image file element
    {16, {kImageLoaderId, &CreateSingletonComponent<CImageLoader>}},  // image loader (singleton)
    {17, {kImageCellId, &CreatePlainComponent<CImageCell>}},  // image cell element
    {18, {kRichTextElementId, &CreatePlainComponent<CRichText>}},  // first-generation rich text element
    {19, {kStateImageId, &CreatePlainComponent<CStateImage>}},  // state image element
    {20, {kStateAnimationId, &CreatePlainComponent<CStateAnimation>}},  // state animation element
    // 21 to 30
    {21, {kStateTextElementId, &CreatePlainComponent<CTextElement>}},  // state text element
    {22, {kNormalSceneId, &CreatePlainComponent<CNormalScene>}},  // scene
    {23, {kSimpleTextElementId, &CreatePlainComponent<CSimpleText>}},  // simple text element
    {24, {kRichLineElementId, &CreatePlainComponent<CRichLineElement>}},  // rich line element of the first rich edit
    {25, {kRichLayoutElementId, &CreatePlainComponent<CRichLayoutElement>}},  // multi-row rich text element
    {26, {kModelProviderId, &CreateSingletonComponent<ModelProvider>}},  // model provider (singleton)
    {27, {kImageElementId, &CreatePlainComponent<CImageCanvasElement>}},  // image canvas element
    {28, {kFrameSequenceElementId, &CreatePlainComponent<CFrameSequenceElement>}},  // frame sequence element
    {29, {kEffectTextElementId, &CreatePlainComponent<CEffectTextElement>}},  // text element with effects
    {30, {kGridLineElementId, &CreatePlainComponent<CGridLineElement>}},  // grid-line element
    // 31 to 40
    {31, {kBehaviorDesignerId, &CreatePlainComponent<CBehaviorDesigner>}},  // behaviour animator
    {33, {kScrollBarImageParserId, &CreatePlainComponent<ScrollBarImageParser>}},  // scroll-bar image configuration
    // 41 to 50
    {46, {kHitRegionSetId, &CreatePlainComponent<HitRegionSet>}},  // hit-region dispatcher
    // 51 to 60
    {52, {kPathDataId, &CreatePlainComponent<PathData>}},  // path data
    {53, {kPathCacheId, &CreateSingletonComponent<PathCache>}},  // path cache (singleton)
    // 61 to 70
    // 71 to 80
    {79, {kCanvasFactoryId, &CreateSingletonComponent<CanvasFactory>}},  // canvas factory (singleton)
    {80, {kCursorFactoryId, &CreateSingletonComponent<CursorFactory>}},  // cursor factory (singleton)
    // 81 to 90
    {81, {BaseOnlyComponent222::kComponentId, &CreatePlainComponent<BaseOnlyComponent222>}},  // base-only model
    {82, {BaseOnlyComponent221::kComponentId, &CreatePlainComponent<BaseOnlyComponent221>}},  // base-only model
    {83, {kZUBTraceId, &CreateSingletonComponent<ZUBTrace>}},  // trace component (singleton)
    {84, {BaseOnlyComponent218::kComponentId, &CreatePlainComponent<BaseOnlyComponent218>}},  // base-only model
    {85, {BaseOnlyComponent219::kComponentId, &CreatePlainComponent<BaseOnlyComponent219>}},  // base-only model
    {86, {kFontPoolId, &CreateSingletonComponent<FontPool>}},  // font pool (singleton)
    {87, {kImplementationSelector213Id, &CreateSingletonComponent<ImplementationSelector213>}},  // drawing implementation selector (singleton)
    {88, {Orvic::EditTextModel::kComponentId, &CreatePlainComponent<Orvic::EditTextModel>}},  // edit text model
    {89, {BaseOnlyComponent220::kComponentId, &CreatePlainComponent<BaseOnlyComponent220>}},  // base-only model
    {90, {kDirtyRectListId, &CreatePlainComponent<DirtyRectList>}},  // dirty-rectangle list
    // 91 to 100
    {91, {kDirtyRectWholeSurfaceId, &CreatePlainComponent<DirtyRectWholeSurface>}},  // whole-surface dirty collector
    {92, {kDirtyRectGridId, &CreatePlainComponent<DirtyRectGrid>}},  // dirty-rectangle grid
    {93, {kInternalService0dId, &CreateSingletonComponent<InternalService0d>}},  // forwarding service (singleton)
    {94, {kKindObjectPoolId, &CreateSingletonComponent<KindObjectPool>}},  // object pool (singleton)
    {95, {kImplementationSelector1029Id, &CreateSingletonComponent<ImplementationSelector1029>}},  // font engine selector (singleton)
    {96, {kImageCreatorId, &CreateSingletonComponent<CZUBImageCreator>}},  // image creator (singleton)
    {97, {Orvic::VerticalTextModel::kComponentId, &CreatePlainComponent<Orvic::VerticalTextModel>}},  // vertical text model
    {98, {kColorLibId, &CreateSingletonComponent<ColorLibComponent>}},  // colour library (singleton)
    {99, {kCustomEventId, &CreateSingletonComponent<CCustomEvent>}},  // custom events (singleton)
    {100, {kName2idParserId, &CreateSingletonComponent<Name2idParser>}},  // name-to-id table (singleton)
    // 101 to 110
    {101, {kStyleParserId, &CreatePlainComponent<StyleParser>}},  // style parser
    {102, {kUILayoutParserId, &CreatePlainComponent<UILayoutParser>}},  // layout parser
    {103, {kLayoutWriterId, &CreatePlainComponent<LayoutWriter>}},  // layout writer
    {104, {kXmlParserFactoryId, &CreateSingletonComponent<XmlParserFactory>}},  // XML parser factory (singleton)
    {105, {kAnchorLayoutManagerId, &CreatePlainComponent<CAnchorLayoutManager>}},  // anchor layout manager
    {106, {kControlCreatorId, &CreateSingletonComponent<ControlCreator>}},  // control creator (singleton)
    {107, {kControlManagerId, &CreatePlainComponent<CControlManager>}},  // control manager
    {108, {kPercentLayoutManagerId, &CreatePlainComponent<PercentLayoutManager>}},  // percentage layout manager
    {109, {kUIAudioId, &CreatePlainComponent<UIAudio>}},  // UI audio configuration
    {110, {kFrameTickerId, &CreatePlainComponent<FrameTicker>}},  // frame ticker
    // 111 to 120
    {111, {kUIConfigId, &CreateSingletonComponent<CUIConfig>}},  // configuration (singleton)
    {112, {kUILibId, &CreatePlainComponent<UILib>}},  // UI library
    {113, {kWinControlId, &CreatePlainComponent<Orvic::WinControl>}},  // windowed control
    {114, {kWinlessControlSiteId, &CreatePlainComponent<WinlessControlSite>}},  // windowless control site
    {115, {kLocalizationId, &CreateSingletonComponent<LocalizationManager>}},  // localization (singleton)
    {116, {kUIPropertyId, &CreateSingletonComponent<UIProperty>}},  // property registry (singleton)
    {118, {kBehaviorDesigner2Id, &CreatePlainComponent<BehaviorDesigner2>}},  // key-frame behaviour
    // 131 to 140
    {131, {kSpecialCardLayerId, &CreatePlainComponent<SpecialCardLayer>}},  // special-card layer
    {139, {kMessageBoxId, &CreatePlainComponent<MessageBox>}},  // message box
    // 141 to 150
    {147, {kItemTreeStoreId, &CreatePlainComponent<ItemTreeStore>}},  // item tree store (second form)
    {148, {kIdItemTreeStoreId, &CreatePlainComponent<IdItemTreeStore>}},  // item tree store keyed by id
    {149, {IMemoryStats::kComponentId, &CreateMemoryStats}},  // memory statistics (singleton)
    {150, {kXmlDocumentId, &CreatePlainComponent<XmlDocument>}},  // XML document
    // 151 to 151
    {151, {kWindowHostId, &CreatePlainComponent<WindowHost>}},  // native window host
};

constexpr std::size_t kRowCount = std::size(kComponentRows) + std::size(kControlDescriptors);

// Both lists in one, ordered by place; positions appear once.
constexpr std::array<PlacedRow, kRowCount> PlaceAllRows() {
  std::array<PlacedRow, kRowCount> placed{};
  std::size_t count = 0;
  for (const PlacedRow& row : kComponentRows) placed[count++] = row;
  for (const ControlDescriptor& control : kControlDescriptors) {
    placed[count++] = {control.cataloguePosition, {control.classId, control.creator}};
  }
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = i; j > 0 && placed[j].position < placed[j - 1].position; --j) {
      const PlacedRow moved = placed[j];
      placed[j] = placed[j - 1];
      placed[j - 1] = moved;
    }
  }
  return placed;
}

constexpr std::array<PlacedRow, kRowCount> kPlacedRows = PlaceAllRows();

constexpr bool PositionsAreUnique() {
  for (std::size_t i = 1; i < kRowCount; ++i) {
    if (kPlacedRows[i].position == kPlacedRows[i - 1].position) return false;
  }
  return true;
}
static_assert(PositionsAreUnique(), "two registrations claim one catalogue position");

constexpr std::array<CatalogueRow, kRowCount> RowsInOrder() {
  std::array<CatalogueRow, kRowCount> rows{};
  for (std::size_t i = 0; i < kRowCount; ++i) rows[i] = kPlacedRows[i].row;
  return rows;
}

constexpr std::array<CatalogueRow, kRowCount> kRows = RowsInOrder();

}  // namespace

std::span<const CatalogueRow> GetComponentCatalogue() { return std::span<const CatalogueRow>(kRows); }

}  // namespace Orvic
