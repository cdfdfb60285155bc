// What the sample host does to a page once it is restored, as a host application readies its
// pages: it starts the slide shows and news tickers, fills the tree page's tree, hands the tile
// page its frame records and builds the menu page's sub-menu and menu button. The viewer does it
// after its restore; a host that restores a sample page from a hook does the same.
#pragma once

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// Readies the page the library holds now; a page without those controls is left as it is.
void PrepareSamplePage(Orvic::IUILib& library);

}  // namespace Orvic::Viewer
