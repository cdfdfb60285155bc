// The sample host's part of the tree page: a layout holds no tree items, so after the restore
// the viewer fills a drawn tree named "SampleTree" through ITree, as a host application fills
// its trees: three top-level items, the first with two children.
#pragma once

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// The number of items inserted; 0 when the restored layout holds no tree of that name.
int FillSampleTree(Orvic::IUILib& library);

}  // namespace Orvic::Viewer
