#pragma once

#include "engine/audio/AudioMixer.h"
#include "framework/Singleton.h"
#include "framework/persistence/EncryptedJsonSaver.h"
#include "framework/persistence/GameDataStoreBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hf {

// The one object that lives for the whole run: it loads the saved data once, writes it
// back whenever it changes and applies the saved volumes to the mixer. TDataStore is a
// GameDataStoreBase with the game's own members.
template <class TGameManager, class TDataStore>
class GameManagerBase : public PersistentSingleton<TGameManager> {
public:
    static constexpr const char* k_SavedGameFile = "save";

    Ref<AudioMixer> gameMixer;
    // Exposed mixer parameters, in decibels; an empty name skips that volume.
    std::string masterVolumeParameter;
    std::string sfxVolumeParameter;
    std::string musicVolumeParameter;

    void Reflect(FieldVisitor& v) override {
        v.Field("gameMixer", gameMixer);
        v.Field("masterVolumeParameter", masterVolumeParameter);
        v.Field("sfxVolumeParameter", sfxVolumeParameter);
        v.Field("musicVolumeParameter", musicVolumeParameter);
    }

    virtual void GetVolumes(float& master, float& sfx, float& music) const {
        master = m_DataStore.masterVolume;
        sfx = m_DataStore.sfxVolume;
        music = m_DataStore.musicVolume;
    }
    virtual std::int32_t GetGoldScore() const { return m_DataStore.goldScore; }
    // The live list itself (callers change it in place); empty optional before any purchase.
    virtual std::optional<std::vector<ShopItem>>& GetShopItems() { return m_DataStore.shopItems; }
    virtual void SaveShopItems(std::optional<std::vector<ShopItem>> shopItems) {
        m_DataStore.shopItems = std::move(shopItems);
        SaveData();
    }
    virtual void SaveGoldScore(std::int32_t goldScore) {
        m_DataStore.goldScore = goldScore;
        SaveData();
    }
    // Applies the volumes (clamped to 0..1) to the mixer's parameters and, with `save`,
    // stores them as given and saves. Without a mixer nothing happens at all.
    virtual void SetVolumes(float master, float sfx, float music, bool save) {
        if (!gameMixer)
            return;
        SetMixerVolume(masterVolumeParameter, master);
        SetMixerVolume(sfxVolumeParameter, sfx);
        SetMixerVolume(musicVolumeParameter, music);
        if (!save)
            return;
        m_DataStore.masterVolume = master;
        m_DataStore.sfxVolume = sfx;
        m_DataStore.musicVolume = music;
        SaveData();
    }
    // A failed write is logged and play goes on with the data in memory.
    virtual void SaveData() {
        try {
            m_DataSaver->Save(m_DataStore);
        } catch (const std::exception& error) {
            Log::Error(std::string("[GAME] Cannot write the save file: ") + error.what());
        }
    }

    // Reads the save file, or starts from defaults (written at once) when there is none.
    // A file that cannot be read is first kept aside as save.bad, so a damaged file, or one
    // from before a change of device, can still be recovered.
    void LoadData() {
        m_DataSaver = std::make_unique<EncryptedJsonSaver<TDataStore>>(k_SavedGameFile);
        try {
            if (m_DataSaver->Load(m_DataStore))
                return;
        } catch (const std::exception& error) {
            Log::Info("Failed to load data, resetting");
            const std::filesystem::path aside = m_DataSaver->KeepAside();
            Log::Warning(aside.empty() ? "[GAME] The unreadable save file could not be kept aside (" +
                                             Reason(error) + ")"
                                       : "[GAME] The unreadable save file was kept as " +
                                             aside.filename().string() + " (" + Reason(error) + ")");
        }
        m_DataStore = TDataStore();
        SaveData();
    }

    // A linear 0..1 volume in decibels on a logarithmic curve: 0 is −80 dB, 1 is 0 dB.
    static float LogarithmicDbTransform(float volume) {
        const float a = 1.0f + 89.0f * volume;
        const float b = std::log(a) / 4.4998097f;
        return -80.0f + b * 80.0f;
    }

    const TDataStore& dataStore() const { return m_DataStore; }

protected:
    void Awake() override {
        PersistentSingleton<TGameManager>::Awake();
        // A duplicate is on its way out and must not touch the file.
        if (this->instance().Raw() != static_cast<TGameManager*>(this))
            return;
        LoadData();
    }
    void Start() override {
        if (this->instance().Raw() != static_cast<TGameManager*>(this))
            return;
        SetVolumes(m_DataStore.masterVolume, m_DataStore.sfxVolume, m_DataStore.musicVolume, false);
    }

    TDataStore m_DataStore;
    std::unique_ptr<JsonSaver<TDataStore>> m_DataSaver;

private:
    // Why a load failed, without quoting the deciphered text.
    static std::string Reason(const std::exception& error) {
        if (dynamic_cast<const RecordFormatError*>(&error))
            return "its text is not a valid save";
        return error.what();
    }
    void SetMixerVolume(const std::string& parameter, float volume) {
        if (!parameter.empty())
            gameMixer->SetFloat(parameter, LogarithmicDbTransform(std::clamp(volume, 0.0f, 1.0f)));
    }
};

} // namespace hf
