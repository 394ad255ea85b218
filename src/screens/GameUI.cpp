// The in-game screen: the height band of the run.
#include "screens/GameUI.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace lv {

void GameUI::awake() {
    // A new scene is a new run: the band starts over.
    height = 1;
}

void GameUI::start() {
    if (!ball)
        if (GameObject* player = scene().findWithTag("Player")) ball = player->body();
}

void GameUI::update() {
    // One band per tick at most: a ball that passes two thresholds at once takes two ticks to catch up.
    if (ball && ball->object().position().y > bandHeight * static_cast<float>(height)) ++height;
}

}  // namespace lv
