/*
 * Runs one level from its intro to a win or a loss. Awake builds the currency and subscribes to
 * the waves, the intro and the home bases; their events, together with calls from outside, drive
 * ChangeLevelState, which announces each new state and then acts on it. A win needs the
 * AllEnemiesSpawned state, a count of zero enemies and no spawns left, and is looked for when that
 * state begins, when an enemy is counted out and in Update. A loss comes when the last home base
 * falls.
 */
#include "game/level/LevelManager.h"

#include "engine/core/RunRecorder.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/WaveManager.h"

namespace hf {

void LevelManager::Reflect(FieldVisitor& v) {
    v.Field("intro", intro);
    v.Field("towerLibrary", towerLibrary);
    v.Field("startingCurrency", startingCurrency, {0, 1.0e9});
    v.Field("currencyGainer", currencyGainer);
    v.Field("alwaysGainCurrency", alwaysGainCurrency);
    v.Field("homeBases", homeBases);
    v.Field("environmentColliders", environmentColliders);
}

void LevelManager::Awake() {
    Singleton::Awake();
    if (instance().Raw() != this)
        return; // a duplicate: its object is on its way out

    m_WaveManager.Reset(GetComponent<WaveManager>());
    if (WaveManager* waves = m_WaveManager.Get())
        waves->spawningCompleted.Subscribe(this, &LevelManager::OnSpawningCompleted);

    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;

    // The currency must exist before IntroCompleted can run below: without an intro that raises
    // levelStateChanged at once, and a listener calling currency() would dereference null.
    // Reporting starts before it too, so the opening balance is recorded ahead of the first state
    // change.
    m_Currency = std::make_unique<Currency>(startingCurrency);
    currencyGainer.Initialize(*m_Currency);
    StartReporting();

    if (LevelIntro* levelIntro = intro.Get())
        levelIntro->introCompleted.Subscribe(this, &LevelManager::IntroCompleted);
    else
        IntroCompleted();

    m_NumberOfHomeBases = m_NumberOfHomeBasesLeft = static_cast<int>(homeBases.size());
    m_HomeBaseLost.assign(homeBases.size(), false);
    for (const Ref<PlayerHomeBase>& base : homeBases)
        if (base)
            base->died.Subscribe(this, &LevelManager::OnHomeBaseDestroyed);
}

void LevelManager::OnDestroy() {
    // A duplicate returned early from Awake and subscribed to nothing, so it has nothing to drop.
    if (instance().Raw() != this)
        return;
    Singleton::OnDestroy();
    if (WaveManager* waves = m_WaveManager.Get())
        waves->spawningCompleted.Unsubscribe(this, &LevelManager::OnSpawningCompleted);
    if (LevelIntro* levelIntro = intro.Get())
        levelIntro->introCompleted.Unsubscribe(this, &LevelManager::IntroCompleted);
    StopReporting();
    // Entries added to the list after Awake were not subscribed, so the count taken there bounds
    // the loop along with the present size.
    for (size_t i = 0; i < homeBases.size() && i < static_cast<size_t>(m_NumberOfHomeBases); ++i)
        if (PlayerHomeBase* base = homeBases[i].Get())
            base->died.Unsubscribe(this, &LevelManager::OnHomeBaseDestroyed);
}

void LevelManager::Update() {
    // Income belongs to the level: it ends with the level, won or lost, whatever runs on.
    if (!isGameOver() && (alwaysGainCurrency || m_LevelState >= LevelState::SpawningEnemies))
        currencyGainer.Tick(Time::Get().deltaTime);
    // A wave's last instructions may spawn nothing (no template, no pool): no removal
    // then brings the win, so it is looked for here.
    WinIfCleared();
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    WinIfCleared();
}

void LevelManager::WinIfCleared() {
    // Requiring this one state also keeps a lost level from being won when its remaining enemies
    // are removed.
    if (m_LevelState != LevelState::AllEnemiesSpawned || m_NumberOfEnemies != 0)
        return;
    // A timed last wave ends before its spawns do.
    if (const WaveManager* waves = m_WaveManager.Get(); waves && waves->HasSpawnsLeft())
        return;
    ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    ChangeLevelState(LevelState::SpawningEnemies);
}

float LevelManager::GetAllHomeBasesHealth() const {
    float health = 0.0f;
    for (const Ref<PlayerHomeBase>& base : homeBases)
        if (base)
            health += base->configuration.currentHealth();
    return health;
}

void LevelManager::AddHomeBaseHealth(float healthAmount) {
    if (homeBases.empty() || !homeBases.front() || homeBases.front()->isDead())
        return;
    homeBases.front()->configuration.IncreaseHealth(healthAmount);
}

void LevelManager::ChangeLevelState(LevelState newState) {
    if (newState == m_LevelState)
        return;
    const LevelState oldState = m_LevelState;
    // The state is stored before the event, so listeners reading levelState() see the new one. A
    // listener that changes the state again runs that change to its end first, and the action
    // below still follows for newState.
    m_LevelState = newState;
    if (RunRecorder::isRecording())
        RunRecorder::Record("levelState",
                            {{"from", LevelStateName(oldState)}, {"to", LevelStateName(newState)}});
    levelStateChanged.Raise(oldState, newState);

    switch (newState) {
    case LevelState::SpawningEnemies:
        if (WaveManager* waves = m_WaveManager.Get())
            waves->StartWaves();
        break;
    case LevelState::AllEnemiesSpawned:
        // A last wave whose enemies are already gone wins here, in a nested call inside this
        // change.
        WinIfCleared();
        break;
    case LevelState::Lose:
        SafelyCallLevelFailed();
        break;
    case LevelState::Win:
        SafelyCallLevelCompleted();
        break;
    case LevelState::Intro:
    case LevelState::Building:
        break;
    }
}

void LevelManager::IntroCompleted() {
    ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    // Waves outlive a lost level while nothing freezes game time (a headless run): their
    // end must not turn the loss into a win.
    if (isGameOver())
        return;
    ChangeLevelState(LevelState::AllEnemiesSpawned);
}

void LevelManager::OnHomeBaseDestroyed(DamageableBehaviour& homeBase) {
    // Each entry is subscribed once; the first entry of this base not yet lost takes the
    // loss. A base healed after its fall and felled again finds none.
    size_t entry = 0;
    // With the list A, B, A a first call for A marks entry 0, a second marks entry 2, and a third
    // finds none and returns, leaving the count alone.
    while (entry < m_HomeBaseLost.size() && (m_HomeBaseLost[entry] || homeBases[entry].Get() != &homeBase))
        ++entry;
    if (entry == m_HomeBaseLost.size())
        return;
    m_HomeBaseLost[entry] = true;
    --m_NumberOfHomeBasesLeft;
    homeBaseDestroyed.Raise();
    // homeBaseDestroyed comes before the loss; after a win, a falling base still counts but
    // changes no state.
    if (m_NumberOfHomeBasesLeft == 0 && !isGameOver())
        ChangeLevelState(LevelState::Lose);
}

void LevelManager::SafelyCallLevelCompleted() {
    if (levelCompleted.HasSubscribers())
        levelCompleted.Raise();
}

void LevelManager::SafelyCallNumberOfEnemiesChanged() {
    if (numberOfEnemiesChanged.HasSubscribers())
        numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManager::SafelyCallLevelFailed() {
    if (levelFailed.HasSubscribers())
        levelFailed.Raise();
}

// The run report follows the money and every base's health; nothing is watched unless
// a report was asked for.
void LevelManager::StartReporting() {
    if (!RunRecorder::isRecording())
        return;
    RunRecorder::Record("currency", {{"value", m_Currency->currentCurrency()}});
    // This needs no matching unsubscribe: the event belongs to the currency, which the manager
    // owns and which goes with it.
    m_Currency->currencyChanged.Subscribe([this] {
        RunRecorder::Record("currency", {{"value", m_Currency->currentCurrency()}});
    });
    for (const Ref<PlayerHomeBase>& base : homeBases) {
        SubscriptionId id = 0;
        if (base)
            id = base->configuration.healthChanged.Subscribe([](HealthChangeInfo info) {
                if (info.newHealth != info.oldHealth)
                    RunRecorder::Record("baseHealth", {{"health", info.newHealth}});
            });
        // An unset base stores id 0 to keep the ids in step with homeBases: A, unset, B gives
        // three entries, and StopReporting skips the middle one.
        m_BaseHealthReports.push_back(id);
    }
}

void LevelManager::StopReporting() {
    for (size_t i = 0; i < m_BaseHealthReports.size() && i < homeBases.size(); ++i)
        if (DamageableBehaviour* base = homeBases[i].Get(); base && m_BaseHealthReports[i] != 0)
            base->configuration.healthChanged.Unsubscribe(m_BaseHealthReports[i]);
    m_BaseHealthReports.clear();
}

} // namespace hf
