// The one scene of the game and the objects its builders hand to each other.
#pragma once
#include <vector>

#include "platform/Scene.h"

namespace lv {

// Filled in order by the builders below; each reads what the earlier ones made.
struct SceneParts {
    GameObject* camera = nullptr;                 // the main camera (Camera + CameraMover)
    GameObject* slingshotTemplate = nullptr;      // a course slingshot
    GameObject* exitSlingshotTemplate = nullptr;  // the gliding slingshot the shop's catch places above the ball
    // What the ball takes or breaks, as templates: the ball's builder gives them the sparkles it makes.
    std::vector<GameObject*> gems;      // worth 1, 2 and 5
    std::vector<GameObject*> pickUps;   // the power-ups' pick-ups
    std::vector<GameObject*> spikes;    // the free spike and the orbiting spikes
    GameObject* ball = nullptr;         // the player's ball (BallScript, StartingSlingshot)
    GameObject* startAnchor = nullptr;  // the starting slingshot's anchor
    class GameUI* gameUI = nullptr;     // the in-game screen's component (made with the course)
    // Screens; stand-ins until their own components exist.
    GameObject* gameCanvas = nullptr;  // the in-game screen
    GameObject* menu = nullptr;        // the main menu
    GameObject* endPanel = nullptr;    // the end-of-run panel with the continue offers
    GameObject* shopCanvas = nullptr;  // the shop screen
    GameObject* shopSlingshot = nullptr;
    // The end-of-run panel's watch-video button: the continue video's placement binds its press.
    class Button* watchVideoButton = nullptr;
    class Label* watchVideoCaption = nullptr;
    GameObject* gemsPanel = nullptr;  // the menu's gems panel, where the gems video's placement sits
    // The gems panel's watch-video button: the gems video's placement binds its press.
    class Button* watchGemsVideoButton = nullptr;
    class Label* watchGemsVideoCaption = nullptr;
};

void buildCamera(Scene& scene, SceneParts& parts);  // src/scene/CourseScene.cpp
// The camera's mover (follow and shake) as the course has it, on the given camera object.
class CameraMover& addCameraMover(GameObject& camera);         // src/scene/CourseScene.cpp
void buildSlingshotTemplate(Scene& scene, SceneParts& parts);  // src/scene/SlingshotTemplate.cpp
void buildCourse(Scene& scene, SceneParts& parts);             // src/scene/CourseScene.cpp
void buildBall(Scene& scene, SceneParts& parts);               // src/scene/BallScene.cpp
void buildShopSlingshot(Scene& scene, SceneParts& parts);      // src/scene/SlingshotTemplate.cpp
void buildScreens(Scene& scene, SceneParts& parts);            // src/scene/ScreensScene.cpp
// The shop screen (src/scene/ShopScene.cpp), made by buildScreens.
GameObject& buildShop(Scene& scene, SceneParts& parts, class RunScreen& runScreen);
void buildMenu(Scene& scene, SceneParts& parts);  // src/scene/MenuScene.cpp: the menu and its panels
// The power-ups' course objects (src/scene/PowerUpTemplates.cpp): the safety net's template, and the gravity field
// added to a course slingshot's template.
GameObject& makeSafetyNet(Scene& scene);
void addGravityField(Scene& scene, GameObject& slingshot);
// The in-game screen, the pause panel and the end-of-run panel, wired to the screen's component.
void buildGameScreen(Scene& scene, SceneParts& parts, class GameUI& ui);  // src/scene/GameScreenScene.cpp
// The ad placements, after the ball so that the interstitial's check follows the tap that ends a run in the
// same frame; the rewarded ones bind the watch-video buttons.
void buildAds(Scene& scene, SceneParts& parts);  // src/scene/AdsScene.cpp
// The caption over a replay being watched (src/scene/ScreensScene.cpp): last, so that every object before it keeps
// the place it had before there was one, and runs recorded then play the same.
void buildReplayCaption(Scene& scene);

// The whole scene, as loaded at start and at every reload.
void buildGameScene(Scene& scene);

}  // namespace lv
