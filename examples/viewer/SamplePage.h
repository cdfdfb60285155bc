// What the sample host does to a page once it is restored, as a host application readies its
// pages: it starts the slide shows and news tickers, fills the tree page's tree, hands the tile
// page its frame records and builds the menu page's sub-menu and menu button. The viewer does it
// after its restore; a host that restores a sample page from a hook does the same.
#pragma once

#include <functional>

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// Readies the page the library holds now; a page without those controls is left as it is.
// Filling the tree makes the controls of its items, whose OnInit runs the page's handlers and
// the host's hooks: one may end the page, restore another, or have the host let the library go.
// ours answers whether the library is still the host's and holds the page the host restored;
// it is asked after each such call, and once it says no nothing more is readied.
void PrepareSamplePage(Orvic::IUILib& library, const std::function<bool()>& ours);

}  // namespace Orvic::Viewer
