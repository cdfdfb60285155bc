// The sample host's part of the tile page: a layout holds no frame script, so after the restore
// the viewer hands the frame drawing controls named "TileWall" and "TileHand" their records
// through IFrameDraw, as a game hands its tables their tiles. The records live as long as the
// program.
#pragma once

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

// The number of controls given a script; 0 when the restored layout holds neither.
int SetSampleTiles(Orvic::IUILib& library);

}  // namespace Orvic::Viewer
