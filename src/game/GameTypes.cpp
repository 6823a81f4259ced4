/*
 * Enters the game's assets, components and callable methods in the type registry under text names.
 * One function does it all, covering agents, levels, towers, combat and the user interface. The
 * headers above are needed because the registration templates and member pointers take the real
 * classes. A type or method added to the game gets its name here, in the same form as its
 * neighbours.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/agents/AgentConfiguration.h"
#include "game/agents/AgentSlower.h"
#include "game/agents/AreaMeshCreator.h"
#include "game/agents/AttackingAgent.h"
#include "game/agents/FixedNodeSelector.h"
#include "game/agents/FlyingAgent.h"
#include "game/agents/HomeBaseAttacker.h"
#include "game/agents/Node.h"
#include "game/agents/RandomNodeSelector.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/BallisticLauncher.h"
#include "game/combat/CurrencyAffector.h"
#include "game/combat/HitscanLauncher.h"
#include "game/combat/HomingLauncher.h"
#include "game/combat/SlowAffector.h"
#include "game/combat/SuperTowerLauncher.h"
#include "game/combat/Targetter.h"
#include "game/economy/LootDrop.h"
#include "game/level/AutoTimedWave.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerHomeBase.h"
#include "game/level/TimedLevelIntro.h"
#include "game/level/TimedWave.h"
#include "game/level/WaveManager.h"
#include "game/persistence/GameManager.h"
#include "game/towers/PlacementTile.h"
#include "game/towers/SingleTowerPlacementArea.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerLevel.h"
#include "game/towers/TowerLevelData.h"
#include "game/towers/TowerLibrary.h"
#include "game/towers/TowerPlacementGrid.h"
#include "game/ui/CoinValueText.h"
#include "game/ui/EndGameScreen.h"
#include "game/ui/GameUI.h"
#include "game/ui/GoldScorePanel.h"
#include "game/ui/LevelSelectButton.h"
#include "game/ui/LevelSelectScreen.h"
#include "game/ui/OptionsMenu.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/TowerDefenseInputSchemeSwitcher.h"
#include "game/ui/TowerDefenseKeyboardMouseInput.h"
#include "game/ui/TowerDefenseMainMenu.h"
#include "game/ui/TowerDefenseTouchInput.h"
#include "game/ui/TowerPlacementGhost.h"
#include "game/ui/TowerSelectionMarker.h"

namespace hf {

void RegisterGameRulesTypes() {
    // One registry, held by reference, receives all the entries, so they outlast this call.
    TypeRegistry& types = TypeRegistry::Get();
    // The name is a literal separate from the template argument. Renaming the C++ class does not
    // change it, and the compiler does not notice when the two differ. Data types such as this one
    // go in with RegisterAsset, while the parts of scene objects use RegisterComponent.
    types.RegisterAsset<AgentConfiguration>("AgentConfiguration");
    types.RegisterComponent<AreaMeshCreator>("AreaMeshCreator");
    types.RegisterComponent<Node>("Node");
    types.RegisterComponent<AttackingAgent>("AttackingAgent");
    types.RegisterComponent<FlyingAgent>("FlyingAgent");
    types.RegisterComponent<HomeBaseAttacker>("HomeBaseAttacker");
    types.RegisterComponent<FixedNodeSelector>("FixedNodeSelector");
    types.RegisterComponent<RandomNodeSelector>("RandomNodeSelector");
    types.RegisterComponent<LootDrop>("LootDrop");
    types.RegisterComponent<LevelManager>("LevelManager");
    types.RegisterComponent<PlayerHomeBase>("PlayerHomeBase");
    types.RegisterComponent<TimedLevelIntro>("TimedLevelIntro");
    types.RegisterComponent<WaveManager>("WaveManager");
    // Wave is registered beside TimedWave and AutoTimedWave as a type in its own right. It has no
    // include of its own above and comes in through another header.
    types.RegisterComponent<Wave>("Wave");
    types.RegisterComponent<TimedWave>("TimedWave");
    types.RegisterComponent<AutoTimedWave>("AutoTimedWave");
    types.RegisterComponent<GameUI>("GameUI");
    types.RegisterComponent<TowerPlacementGhost>("TowerPlacementGhost");
    types.RegisterComponent<TowerSelectionMarker>("TowerSelectionMarker");
    // Methods are entered by name alone: the text carries no class, which is known only from the
    // member pointer. The names in this function are all different, so a second "Cancel" or
    // "Pause" on another class would be the first repeat.
    types.RegisterMethod("UpgradeSelectedTower", &GameUI::UpgradeSelectedTower);
    types.RegisterMethod("SellSelectedTower", &GameUI::SellSelectedTower);
    // These two entries come before the component entry of their own class further down. The
    // member pointer needs only the class definition, not an earlier registration.
    types.RegisterMethod("OnTowerPlacementConfirmation",
                         &TowerDefenseTouchInput::OnTowerPlacementConfirmation);
    types.RegisterMethod("Cancel", &TowerDefenseTouchInput::Cancel);
    types.RegisterComponent<TowerDefenseInputSchemeSwitcher>("TowerDefenseInputSchemeSwitcher");
    types.RegisterComponent<TowerDefenseKeyboardMouseInput>("TowerDefenseKeyboardMouseInput");
    types.RegisterComponent<TowerDefenseTouchInput>("TowerDefenseTouchInput");

    // From here come the game manager and the main menu with its pages, followed by the methods
    // they offer by name.
    types.RegisterComponent<GameManager>("GameManager");
    types.RegisterComponent<TowerDefenseMainMenu>("TowerDefenseMainMenu");
    types.RegisterComponent<OptionsMenu>("OptionsMenu");
    types.RegisterComponent<LevelSelectScreen>("LevelSelectScreen");
    types.RegisterComponent<LevelSelectButton>("LevelSelectButton");
    types.RegisterMethod("ShowOptionsMenu", &TowerDefenseMainMenu::ShowOptionsMenu);
    types.RegisterMethod("ShowLevelSelectMenu", &TowerDefenseMainMenu::ShowLevelSelectMenu);
    types.RegisterMethod("ShowShopMenu", &TowerDefenseMainMenu::ShowShopMenu);
    types.RegisterMethod("ShowTitleScreen", &TowerDefenseMainMenu::ShowTitleScreen);
    // Back is taken from the base class MainMenu, not from TowerDefenseMainMenu like its
    // neighbours. The cast picks the form without arguments; for an overloaded name, the address
    // alone would not tell the template which one is meant.
    types.RegisterMethod("Back", static_cast<void (MainMenu::*)()>(&MainMenu::Back));
    types.RegisterMethod("UpdateVolumes", &OptionsMenu::UpdateVolumes);
    types.RegisterMethod("ButtonClicked", &LevelSelectButton::ButtonClicked);
    types.RegisterMethod("ChangeScenes", &LevelSelectButton::ChangeScenes);
    types.RegisterComponent<PlacementTile>("PlacementTile");
    types.RegisterComponent<TowerPlacementGrid>("TowerPlacementGrid");
    types.RegisterComponent<SingleTowerPlacementArea>("SingleTowerPlacementArea");
    // Registered as an asset although TowerLevel next to it is a component: the level's data and
    // the scene part are separate types with similar names, so take care not to swap the calls.
    types.RegisterAsset<TowerLevelData>("TowerLevelData");
    types.RegisterComponent<TowerLevel>("TowerLevel");
    types.RegisterComponent<Tower>("Tower");
    types.RegisterComponent<AttackAffector>("AttackAffector");
    types.RegisterComponent<HitscanLauncher>("HitscanLauncher");
    types.RegisterComponent<BallisticLauncher>("BallisticLauncher");
    types.RegisterComponent<HomingLauncher>("HomingLauncher");
    types.RegisterComponent<SuperTowerLauncher>("SuperTowerLauncher");
    // The last of the three asset types here, after AgentConfiguration and TowerLevelData.
    types.RegisterAsset<TowerLibrary>("TowerLibrary");
    types.RegisterComponent<Targetter>("Targetter");
    types.RegisterComponent<AgentSlower>("AgentSlower");
    types.RegisterComponent<SlowAffector>("SlowAffector");
    types.RegisterComponent<CurrencyAffector>("CurrencyAffector");
    types.RegisterMethod("Kill", &TowerLevel::Kill);

    // The screens and panels of a running level, then the methods of the pause menu and the end
    // screen. Both can restart, under different names: "RestartPressed" belongs to PauseMenu and
    // "RestartLevel" to EndGameScreen.
    types.RegisterComponent<PauseMenu>("PauseMenu");
    types.RegisterComponent<EndGameScreen>("EndGameScreen");
    types.RegisterComponent<ScorePanel>("ScorePanel");
    types.RegisterComponent<GoldScorePanel>("GoldScorePanel");
    types.RegisterComponent<CoinValueText>("CoinValueText");
    types.RegisterMethod("LevelSelectPressed", &PauseMenu::LevelSelectPressed);
    types.RegisterMethod("RestartPressed", &PauseMenu::RestartPressed);
    types.RegisterMethod("Pause", &PauseMenu::Pause);
    types.RegisterMethod("Unpause", &PauseMenu::Unpause);
    types.RegisterMethod("GoToMainMenu", &EndGameScreen::GoToMainMenu);
    types.RegisterMethod("RestartLevel", &EndGameScreen::RestartLevel);
    types.RegisterMethod("GoToNextLevel", &EndGameScreen::GoToNextLevel);
}

} // namespace hf
