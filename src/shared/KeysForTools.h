// The owners' keys for what stands outside the game: tests that put the state where a case needs it, and the
// reports and benches that stand in for a climb. The game's components never include this file.
#pragma once
#include "shared/RunState.h"

namespace lv {

struct KeysForTools {
    static BallKey ball() { return {}; }
    static PowerUpsKey powerUps() { return {}; }
    static SlingshotKey slingshot() { return {}; }
    static StartingSlingshotKey startingSlingshot() { return {}; }
    static CameraKey camera() { return {}; }
    static GameUIKey gameUI() { return {}; }
    static AdsKey ads() { return {}; }
    static AdStartKey adStart() { return {}; }
    static WallCheckerKey wallChecker() { return {}; }
};

}  // namespace lv
