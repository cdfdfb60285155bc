#include "runtime/component/ComponentCatalogue.h"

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
#include "controls/basic/container/CTContainerCtrl.h"
#include "controls/basic/container/CTWinContainerCtrl.h"
#include "controls/basic/static_text/CTStaticTextCtrl.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "controls/basic/dialog/CTDialogCtrl.h"
#include "controls/basic/dialog/CTWinlessDialogCtrl.h"

namespace Orvic {

namespace {

// The registrations in their fixed order. Each component adds its row at its own position
// when it is built; the ones not built yet are simply absent.
constexpr CatalogueRow kRows[] = {
    // 1 to 10
    {kUINodeTreeId, &CreatePlainComponent<CUINodeTree>},  // 1: UI node tree
    {kClipboardTextId, &CreatePlainComponent<CClipboardText>},  // 2: clipboard text
    {kThreePartImageHId, &CreatePlainComponent<CThreePartImageH>},  // 3: horizontal three-part image element
    {kThreePartImageVId, &CreatePlainComponent<CThreePartImageV>},  // 4: vertical three-part image element
    {kNinePartImageId, &CreatePlainComponent<CNinePartImage>},  // 5: nine-part image element
    {kColorFillId, &CreatePlainComponent<CColorFill>},  // 6: colour fill element
    {kImageHostId, &CreatePlainComponent<CImageHost>},  // 7: image host element
    {kImageElementFactoryId, &CreateSingletonComponent<CImageElementFactory>},  // 8: image element factory (singleton)
    {kBorderRectId, &CreatePlainComponent<CBorderRect>},  // 9: bordered rectangle element
    {kCaretId, &CreatePlainComponent<CCaret>},  // 10: caret element
    // 11 to 20
    {kCustomDrawElementId, &CreatePlainComponent<CCustomDrawElement>},  // 11: custom-draw element
    {Orvic::kFrameAnimationId, &CreatePlainComponent<CFrameAnimation>},  // 12: frame animation element
    {kSingleImageId, &CreatePlainComponent<CSingleImage>},  // 13: single image element
    {kIconCaptionId, &CreatePlainComponent<CIconCaption>},  // 14: icon and caption element
    {kImageFileElementId, &CreatePlainComponent<CImageFile>},  // 15: image file element
    {kImageLoaderId, &CreateSingletonComponent<CImageLoader>},  // 16: image loader (singleton)
    {kImageCellId, &CreatePlainComponent<CImageCell>},  // 17: image cell element
    {kStateImageId, &CreatePlainComponent<CStateImage>},  // 19: state image element
    {kStateAnimationId, &CreatePlainComponent<CStateAnimation>},  // 20: state animation element
    // 21 to 30
    {kStateTextElementId, &CreatePlainComponent<CTextElement>},  // 21: state text element
    {kNormalSceneId, &CreatePlainComponent<CNormalScene>},  // 22: scene
    {kSimpleTextElementId, &CreatePlainComponent<CSimpleText>},  // 23: simple text element
    {kModelProviderId, &CreateSingletonComponent<ModelProvider>},  // 26: model provider (singleton)
    {kImageElementId, &CreatePlainComponent<CImageCanvasElement>},  // 27: image canvas element
    {kFrameSequenceElementId, &CreatePlainComponent<CFrameSequenceElement>},  // 28: frame sequence element
    {kEffectTextElementId, &CreatePlainComponent<CEffectTextElement>},  // 29: text element with effects
    {kGridLineElementId, &CreatePlainComponent<CGridLineElement>},  // 30: grid-line element
    // 31 to 40
    {kBehaviorDesignerId, &CreatePlainComponent<CBehaviorDesigner>},  // 31: behaviour animator
    {kContainerCtrlId, &CreateControlWrapper<CTContainerCtrl>},  // 32: container control
    {kScrollBarImageParserId, &CreatePlainComponent<ScrollBarImageParser>},  // 33: scroll-bar image configuration
    {kButtonCtrlId, &CreateControlWrapper<CTButtonCtrl>},  // 37: button
    {kDialogCtrlId, &CreateControlWrapper<CTDialogCtrl>},  // 40: dialog
    // 41 to 50
    {kLabelCtrlId, &CreateControlWrapper<CTLabelCtrl>},  // 45: label
    {kHitRegionSetId, &CreatePlainComponent<HitRegionSet>},  // 46: hit-region dispatcher
    // 51 to 60
    {kPathDataId, &CreatePlainComponent<PathData>},  // 52: path data
    {kPathCacheId, &CreateSingletonComponent<PathCache>},  // 53: path cache (singleton)
    // 61 to 70
    {kStaticTextCtrlId, &CreateControlWrapper<CTStaticTextCtrl>},  // 61: static text
    {kWinContainerCtrlId, &CreateControlWrapper<CTWinContainerCtrl>},  // 68: windowed container
    {kWinlessDialogCtrlId, &CreateControlWrapper<CTWinlessDialogCtrl>},  // 69: windowless dialog
    // 71 to 80
    {kCanvasFactoryId, &CreateSingletonComponent<CanvasFactory>},  // 79: canvas factory (singleton)
    {kCursorFactoryId, &CreateSingletonComponent<CursorFactory>},  // 80: cursor factory (singleton)
    // 81 to 90
    {BaseOnlyComponent222::kComponentId, &CreatePlainComponent<BaseOnlyComponent222>},  // 81: base-only model
    {BaseOnlyComponent221::kComponentId, &CreatePlainComponent<BaseOnlyComponent221>},  // 82: base-only model
    {kZUBTraceId, &CreateSingletonComponent<ZUBTrace>},  // 83: trace component (singleton)
    {BaseOnlyComponent218::kComponentId, &CreatePlainComponent<BaseOnlyComponent218>},  // 84: base-only model
    {BaseOnlyComponent219::kComponentId, &CreatePlainComponent<BaseOnlyComponent219>},  // 85: base-only model
    {kFontPoolId, &CreateSingletonComponent<FontPool>},  // 86: font pool (singleton)
    {kImplementationSelector213Id, &CreateSingletonComponent<ImplementationSelector213>},  // 87: drawing implementation selector (singleton)
    {Orvic::EditTextModel::kComponentId, &CreatePlainComponent<Orvic::EditTextModel>},  // 88: edit text model
    {BaseOnlyComponent220::kComponentId, &CreatePlainComponent<BaseOnlyComponent220>},  // 89: base-only model
    {kDirtyRectListId, &CreatePlainComponent<DirtyRectList>},  // 90: dirty-rectangle list
    // 91 to 100
    {kDirtyRectWholeSurfaceId, &CreatePlainComponent<DirtyRectWholeSurface>},  // 91: whole-surface dirty collector
    {kDirtyRectGridId, &CreatePlainComponent<DirtyRectGrid>},  // 92: dirty-rectangle grid
    {kInternalService0dId, &CreateSingletonComponent<InternalService0d>},  // 93: forwarding service (singleton)
    {kKindObjectPoolId, &CreateSingletonComponent<KindObjectPool>},  // 94: object pool (singleton)
    {kImplementationSelector1029Id, &CreateSingletonComponent<ImplementationSelector1029>},  // 95: font engine selector (singleton)
    {kImageCreatorId, &CreateSingletonComponent<CZUBImageCreator>},  // 96: image creator (singleton)
    {Orvic::VerticalTextModel::kComponentId, &CreatePlainComponent<Orvic::VerticalTextModel>},  // 97: vertical text model
    {kColorLibId, &CreateSingletonComponent<ColorLibComponent>},  // 98: colour library (singleton)
    {kCustomEventId, &CreateSingletonComponent<CCustomEvent>},  // 99: custom events (singleton)
    {kName2idParserId, &CreateSingletonComponent<Name2idParser>},  // 100: name-to-id table (singleton)
    // 101 to 110
    {kStyleParserId, &CreatePlainComponent<StyleParser>},  // 101: style parser
    {kUILayoutParserId, &CreatePlainComponent<UILayoutParser>},  // 102: layout parser
    {kLayoutWriterId, &CreatePlainComponent<LayoutWriter>},  // 103: layout writer
    {kXmlParserFactoryId, &CreateSingletonComponent<XmlParserFactory>},  // 104: XML parser factory (singleton)
    {kAnchorLayoutManagerId, &CreatePlainComponent<CAnchorLayoutManager>},  // 105: anchor layout manager
    {kControlCreatorId, &CreateSingletonComponent<ControlCreator>},  // 106: control creator (singleton)
    {kControlManagerId, &CreatePlainComponent<CControlManager>},  // 107: control manager
    {kPercentLayoutManagerId, &CreatePlainComponent<PercentLayoutManager>},  // 108: percentage layout manager
    {kUIAudioId, &CreatePlainComponent<UIAudio>},  // 109: UI audio configuration
    {kFrameTickerId, &CreatePlainComponent<FrameTicker>},  // 110: frame ticker
    // 111 to 120
    {kUIConfigId, &CreateSingletonComponent<CUIConfig>},  // 111: configuration (singleton)
    {kUILibId, &CreatePlainComponent<UILib>},  // 112: UI library
    {kWinControlId, &CreatePlainComponent<Orvic::WinControl>},  // 113: windowed control
    {kWinlessControlSiteId, &CreatePlainComponent<WinlessControlSite>},  // 114: windowless control site
    {kLocalizationId, &CreateSingletonComponent<LocalizationManager>},  // 115: localization (singleton)
    {kUIPropertyId, &CreateSingletonComponent<UIProperty>},  // 116: property registry (singleton)
    {kBehaviorDesigner2Id, &CreatePlainComponent<BehaviorDesigner2>},  // 118: key-frame behaviour
    // 141 to 150
    {kItemTreeStoreId, &CreatePlainComponent<ItemTreeStore>},  // 147: item tree store (second form)
    {kIdItemTreeStoreId, &CreatePlainComponent<IdItemTreeStore>},  // 148: item tree store keyed by id
    {IMemoryStats::kComponentId, &CreateMemoryStats},  // 149: memory statistics (singleton)
    {kXmlDocumentId, &CreatePlainComponent<XmlDocument>},  // 150: XML document
    // 151 to 151
    {kWindowHostId, &CreatePlainComponent<WindowHost>},  // 151: native window host
};

}  // namespace

std::span<const CatalogueRow> GetComponentCatalogue() { return std::span<const CatalogueRow>(kRows); }

}  // namespace Orvic
