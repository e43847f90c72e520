/*
 * Builds the game's mixer, source template and silent clips in code and binds an audio spawner
 * over them in the project container. The installer constructs AudioContent, whose constructor
 * makes everything, and then passes its references on to the spawner. Assets that scenes look up
 * by name go into the asset registry, their keys noted on the way. Dispose uses those keys and the
 * stored handles to undo the work, removing names before the objects behind them.
 */
#include "AudioStartup.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/ambience/ReverbZoneManager.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/assets/AssetRegistry.h"

namespace WildWeave {

namespace {

// Until the audio content is loaded from assets: a plain source template, a mixer and the world's
// sounds, made with the project context and released with it (engine objects must not outlive the
// engine's shutdown).
class AudioContent final : public Engine::DI::IDisposable {
public:
    AudioContent() {
        _template = Engine::ObjectTemplate::Create("AudioSource");
        _template->root().AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
        Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
        _mixer = mixer;
        Engine::AudioMixerGroup* sfx = mixer->AddGroup("SFX");
        Engine::AudioMixerGroup* music = mixer->AddGroup("Music");
        // The Dialog group has to be added before MakePlaceSound runs, which finds it by name for
        // the rewind snapshot instead of getting it as an argument. The order of the list follows
        // the fields of References: template, master, SFX, music, dialog.
        references = {&_template->root(), mixer->masterGroup(), sfx, music, mixer->AddGroup("Dialog")};
        MakePlaceSound(*mixer, *sfx, *music);
        MakeWorldSounds();
    }
    void Dispose() override {
        // The keys go first, so that the registry at no point names a destroyed object.
        for (const std::string& key : _assetKeys) Verrin::Common::AssetRegistry::Unregister(key);
        _assetKeys.clear();
        // A handle that no longer yields an object is passed over. Snapshots and groups are not in
        // this list; they were made through the mixer, which is destroyed last.
        for (const auto& asset : _assets)
            if (Engine::Object* object = asset.Get()) Engine::Object::DestroyImmediate(object);
        _assets.clear();
        if (Engine::ObjectTemplate* t = _template.Get()) Engine::Object::DestroyImmediate(t);
        if (Engine::AudioMixer* m = _mixer.Get()) Engine::Object::DestroyImmediate(m);
    }

    Verrin::Audio::AudioSpawner::References references;

private:
    // Notes the key so that Dispose can take it back. The registration does not put the asset in
    // _assets: a caller that creates a separate object has to add it there itself, or Dispose will
    // not destroy it.
    void Register(std::string_view key, Engine::Object& asset) {
        Verrin::Common::AssetRegistry::Register(std::string(key), asset);
        _assetKeys.emplace_back(key);
    }

    // The reverb blend's parameters on the master group, and the snapshots of the places: indoors the
    // music steps back behind the room, outdoors it comes forward, away from every zone both meet.
    void MakePlaceSound(Engine::AudioMixer& mixer, Engine::AudioMixerGroup& sfx, Engine::AudioMixerGroup& music) {
        Engine::AudioMixerGroup& master = *mixer.masterGroup();
        // A generic room's values (the engine's reverb-zone defaults) until a zone is heard.
        const float defaults[] = {-1000.0f, -100.0f, 1.49f, 0.83f, -2602.0f, 0.007f, 200.0f, 0.011f};
        // The two lists are matched by position alone, so defaults needs a value for each name, in
        // the order of ParameterNames. Each parameter is first added to the master group, and what
        // that returns is then exposed under the same name.
        for (std::size_t i = 0; i < ReverbZoneManager::ParameterNames.size(); ++i)
            mixer.ExposeParameter(ReverbZoneManager::ParameterNames[i],
                                  mixer.AddEffectParameter(master, ReverbZoneManager::ParameterNames[i], defaults[i]));
        // Wetness starts at its silent value, so the room values above are not heard until
        // something raises it.
        mixer.ExposeParameter(ReverbZoneManager::WetnessName,
                              mixer.AddEffectParameter(master, ReverbZoneManager::WetnessName, ReverbZoneManager::SilentWetness));
        Register(MasterMixerGroupKey, master);

        struct Place {
            std::string_view key;
            const char* name;
            float sfxDecibels, musicDecibels;
        };
        // What sets the places apart is the gap between effects and music: 8 dB in the tower, 1 dB
        // in the courtyard and none in the open air. The tower's -8 dB brings the music down to
        // about 0.4 of its amplitude.
        for (const Place& place : {Place{TowerSnapshotKey, "Tower", 0.0f, -8.0f}, Place{CourtyardSnapshotKey, "Courtyard", -2.0f, -3.0f},
                                   Place{OpenAirSnapshotKey, "Open Air", -4.0f, -4.0f}}) {
            Engine::AudioMixerSnapshot* snapshot = mixer.AddSnapshot(place.name);
            snapshot->SetParameter(sfx.volumeParameter(), place.sfxDecibels);
            snapshot->SetParameter(music.volumeParameter(), place.musicDecibels);
            Register(place.key, *snapshot);
        }
        // These two get no values of their own here, and the snapshot's name serves as its key as
        // well.
        for (const char* name : {"MainSettings", "StartEndSettings"}) Register(name, *mixer.AddSnapshot(name));
        // The skull's rewind: the tower's balance with the dialog pitched down.
        Engine::AudioMixerSnapshot* rewind = mixer.AddSnapshot("Bonewick Rewind");
        rewind->SetParameter(sfx.volumeParameter(), 0.0f);
        rewind->SetParameter(music.volumeParameter(), -8.0f);
        // Sets the pitch on whatever groups the mixer finds under this name; if it found none, the
        // snapshot would change only the two volumes.
        for (Engine::AudioMixerGroup* dialog : mixer.FindMatchingGroups("Dialog")) rewind->SetParameter(dialog->pitchParameter(), 0.8f);
        // The rewind snapshot has no key of its own, so it is reached through the mixer registered
        // here.
        Register(GameAudioMixerKey, mixer);
    }

    // Silent mono clips at 44.1 kHz of the given length; a clip asset of the SFX group for each.
    Verrin::Audio::AudioClipAsset* Sound(const char* name, float seconds, bool keyed) {
        // Length in samples is seconds times the rate, cut to a whole number: the 2 s of "Distant
        // Bell" make 88200.
        Engine::AudioClip* clip = Engine::AudioClip::Create(name, static_cast<int32_t>(seconds * 44100.0f), 1, 44100);
        auto* asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        asset->SetName(name);
        asset->_audioGroup = Verrin::Audio::AudioGroup::SFX;
        // The asset and its clip are separate engine objects, so each needs its own entry to be
        // destroyed. The asset goes in first and is therefore destroyed before the clip it was
        // made from.
        _assets.emplace_back(asset);
        _assets.emplace_back(clip);
        // Sounds without a key are members of a collection and are reached through it.
        if (keyed) Register(name, *asset);
        return asset;
    }
    // The members were made by Sound and are already in _assets, so only the collection itself is
    // added here.
    void Collection(const char* name, std::vector<Verrin::Audio::AudioAsset*> members) {
        auto* collection = Verrin::Audio::AudioAssetCollection::CreateInstance(std::move(members));
        collection->SetName(name);
        _assets.emplace_back(collection);
        Register(name, *collection);
    }
    void MakeWorldSounds() {
        Collection("Courtyard Birds", {Sound("Bird Call 1", 0.4f, false), Sound("Bird Call 2", 0.6f, false)});
        Collection("Tower Creaks", {Sound("Tower Creak", 0.8f, false)});
        Collection("Gravel Steps", {Sound("Gravel Step", 0.2f, false)});
        Sound("Distant Bell", 2.0f, true);
        Sound("Cart Rumble", 1.0f, true)->_looping = true;
        // These keys lead to bare clips, whereas "Distant Bell" and "Cart Rumble" lead to clip
        // assets, so code that looks them up has to expect the right type. Each clip is 4 x 44100
        // = 176400 samples, or 4 s.
        for (const char* loop : {"Tower Hum", "Courtyard Wind", "Menu Ambience", "Crypt Drone", "Crypt Deep Drone", "Crypt Wind",
                                 "Fortress Echoes", "Well Crank Turning", "Door Creak", "Chain Rattle"}) {
            Engine::AudioClip* clip = Engine::AudioClip::Create(loop, 4 * 44100, 1, 44100);
            _assets.emplace_back(clip);
            Register(loop, *clip);
        }
        // The cauldron brew's water loop and its splashes, played once from the pool.
        struct Water {
            const char* name;
            float seconds;
        };
        // Bare clips again, but with lengths of their own, hence the small table.
        for (const Water& water : {Water{"Cauldron Brew Loop", 4.0f}, Water{"Brew Splash 1", 0.6f}, Water{"Brew Splash 2", 0.8f}}) {
            Engine::AudioClip* clip = Engine::AudioClip::Create(water.name, static_cast<int32_t>(water.seconds * 44100.0f), 1, 44100);
            _assets.emplace_back(clip);
            Register(water.name, *clip);
        }
    }

    Engine::Handle<Engine::ObjectTemplate> _template;
    Engine::Handle<Engine::AudioMixer> _mixer;
    // Not one to one with the keys below: a collection's members are here without a key, and the
    // mixer, its master group and its snapshots have keys without an entry here.
    std::vector<Engine::Handle<Engine::Object>> _assets;
    std::vector<std::string> _assetKeys;
};

class AudioInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override {
        // The content must exist before the spawner is bound, since its finished references are
        // the spawner's argument. Binding it by its interfaces makes it known to the container as
        // an IDisposable, which is how its objects are released with the project context.
        auto content = std::make_shared<AudioContent>();
        Container().BindInterfacesTo<AudioContent>().FromInstance(content);
        Container().BindInterfacesAndSelfTo<Verrin::Audio::AudioSpawner>().AsSingle().WithArguments(content->references);
    }
};

} // namespace

// Makes no sound objects yet: the mixer and clips come into being when the runtime runs the
// installer.
void RegisterAudioInstaller() {
    Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<AudioInstaller>(); });
}

} // namespace WildWeave
