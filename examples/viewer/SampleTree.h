// The sample host's part of the tree page: a layout holds no tree items, so after the restore
// the viewer fills a drawn tree named "SampleTree" through ITree, as a host application fills
// its trees: three top-level items, the first with two children.
#pragma once

#include <functional>

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// The number of items inserted; 0 when the restored layout holds no tree of that name. An
// item's controls hear their OnInit as it is inserted: the filling stops once ours (see
// PrepareSamplePage) says the library or its page is no longer the host's, or the tree ended.
int FillSampleTree(Orvic::IUILib& library, const std::function<bool()>& ours);

}  // namespace Orvic::Viewer
