#pragma once

#include "framework/Currency.h"
#include "framework/CurrencyGainer.h"
#include "framework/Singleton.h"
#include "game/level/LevelIntro.h"
#include "game/level/LevelState.h"
#include "game/level/PlayerHomeBase.h"
#include "game/towers/TowerLibrary.h"

#include <memory>
#include <vector>

namespace hf {

class Collider;
class WaveManager;

// The per-level authority: the level's state machine and outcome, its money and
// income, the count of living enemies and of home bases still standing.
class LevelManager : public Singleton<LevelManager> {
public:
    Ref<LevelIntro> intro;
    // The towers the player may build in this level.
    Ref<TowerLibrary> towerLibrary;
    std::int32_t startingCurrency = 0;
    CurrencyGainer currencyGainer;
    bool alwaysGainCurrency = false;
    std::vector<Ref<PlayerHomeBase>> homeBases;
    // Scenery that ballistic projectiles are told to ignore.
    std::vector<Ref<Collider>> environmentColliders;

    Event<> levelCompleted;
    Event<> levelFailed;
    // Raised before the entry action of the new state.
    Event<LevelState, LevelState> levelStateChanged;
    Event<int> numberOfEnemiesChanged;
    Event<> homeBaseDestroyed;

    WaveManager* waveManager() const { return m_WaveManager.Get(); }
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    LevelState levelState() const { return m_LevelState; }
    Currency& currency() const { return *m_Currency; }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    const std::vector<Ref<PlayerHomeBase>>& playerHomeBases() const { return homeBases; }
    bool isGameOver() const { return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win; }

    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    // Destroyed bases count 0.
    float GetAllHomeBasesHealth() const;
    // Heals the first home base only, and only while it stands: a lost base stays lost.
    void AddHomeBaseHealth(float healthAmount);
    // Any state may follow any other; the callers decide.
    virtual void ChangeLevelState(LevelState newState);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void OnHomeBaseDestroyed(DamageableBehaviour& homeBase);
    void SafelyCallLevelCompleted();
    void SafelyCallNumberOfEnemiesChanged();
    void SafelyCallLevelFailed();

private:
    // Win once every wave has spawned all it will and no agent is left.
    void WinIfCleared();
    void StartReporting();
    void StopReporting();

    Ref<WaveManager> m_WaveManager;
    int m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    std::unique_ptr<Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;
    std::vector<bool> m_HomeBaseLost; // per entry of homeBases: a base is lost once
    std::vector<SubscriptionId> m_BaseHealthReports;
};

} // namespace hf
