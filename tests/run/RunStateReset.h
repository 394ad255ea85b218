// Puts every class-wide field of the run back to the value it has when the program starts: these fields survive
// scene reloads, so without this one test's run would leak into the next. Call it in each fixture's SetUp.
#pragma once
#include "ads/GoogleAds.h"
#include "course/CameraMover.h"
#include "run/BallScript.h"
#include "run/ItemManager.h"
#include "screens/GameUI.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv::test {

inline void resetRunState() {
    using B = BallScript;
    B::score = B::currentScore = B::overallScore = B::previousScore = B::badScore = 0;
    B::doubleCoins = 1;
    B::dead = B::stop = B::inSlingshot = B::canEnd = B::started = B::changeBall = false;
    B::canAim = B::aimingActive = B::magnet = B::shield = B::gravity = B::safetyOn = false;
    B::slingshotPos = {0.0f, 0.0f, 0.0f};

    ItemManager::amountOfDoubles = ItemManager::amountOfAimers = ItemManager::amountOfSafetys = 0;
    ItemManager::amountOfGravitys = ItemManager::amountOfMagnets = ItemManager::amountOfShields = 0;

    SlingshotScript::started = SlingshotScript::shot = SlingshotScript::fire = false;
    SlingshotScript::freq = 3.0f;
    StartingSlingshot::shot = StartingSlingshot::fire = false;

    CameraMover::cameraHeight = CameraMover::cameraWidth = 0.0f;
    CameraMover::cameraPos = {0.0f, 0.0f};
    CameraMover::pos = {0.0f, 0.0f, -10.0f};
    CameraMover::shake = false;

    GameUI::height = 1;
    GameUI::changeScore = GameUI::addUp = GameUI::videoContinue = false;

    GoogleAds::PlayVideo = false;
}

}  // namespace lv::test
