/*
 * Gives the framework's components, assets and a set of callable methods the text names under
 * which the type registry knows them. One function makes all the entries, in three kinds:
 * components, assets and methods. It has to run before anything looks one of these names up. A new
 * type needs both its header above and an entry below, because taking a pointer to a member
 * requires the full class definition.
 */
#include "framework/FrameworkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/DamageableBehaviour.h"
#include "framework/LevelList.h"
#include "framework/MovingCanvas.h"
#include "framework/PoolManager.h"
#include "framework/Poolable.h"
#include "framework/Rotator.h"
#include "framework/ShopItemList.h"
#include "framework/SimpleAlignment.h"
#include "framework/Targetable.h"
#include "framework/action/BallisticProjectile.h"
#include "framework/action/ContactDestroyer.h"
#include "framework/action/DamageCollider.h"
#include "framework/action/DamageTrigger.h"
#include "framework/action/Damager.h"
#include "framework/action/HitscanAttack.h"
#include "framework/action/HomingLinearProjectile.h"
#include "framework/action/LinearProjectile.h"
#include "framework/action/PoolableEffect.h"
#include "framework/action/ProjectileEffect.h"
#include "framework/action/SelfDestroyTimer.h"
#include "framework/action/SplashDamager.h"
#include "framework/action/WobblingHomingProjectile.h"
#include "framework/action/HealthChangeAudioSource.h"
#include "framework/action/RandomAudioSource.h"
#include "framework/action/RandomHitObjectSpawner.h"
#include "framework/action/SingleHitObjectSpawner.h"
#include "framework/camera/CameraInitialState.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"
#include "framework/input/InputSchemeSwitcher.h"
#include "framework/input/KeyboardMouseInput.h"
#include "framework/input/TouchInput.h"
#include "framework/menu/AnimatingMainMenuPage.h"
#include "framework/menu/ExitButton.h"
#include "framework/menu/MouseScroll.h"
#include "framework/menu/PlayAnimation.h"
#include "framework/menu/SceneLoaderButton.h"
#include "framework/menu/SimpleMainMenuPage.h"
#include "framework/menu/UrlOpen.h"

namespace hf {

void RegisterFrameworkTypes() {
    // Held by reference, so that the entries land in the shared registry and not in a local copy.
    TypeRegistry& types = TypeRegistry::Get();
    // The template argument picks the C++ class and the string is the name it goes by. The two are
    // independent: renaming a class leaves its string alone, while changing a string breaks
    // whatever still uses the old one.
    types.RegisterComponent<PoolManager>("PoolManager");
    types.RegisterComponent<Poolable>("Poolable");
    types.RegisterComponent<Rotator>("Rotator");
    types.RegisterComponent<DamageableBehaviour>("DamageableBehaviour");
    types.RegisterComponent<Targetable>("Targetable");
    types.RegisterComponent<Damager>("Damager");
    types.RegisterComponent<DamageCollider>("DamageCollider");
    types.RegisterComponent<DamageTrigger>("DamageTrigger");
    types.RegisterComponent<HitscanAttack>("HitscanAttack");
    types.RegisterComponent<PoolableEffect>("PoolableEffect");
    types.RegisterComponent<SelfDestroyTimer>("SelfDestroyTimer");
    types.RegisterComponent<SplashDamager>("SplashDamager");
    types.RegisterComponent<ContactDestroyer>("ContactDestroyer");
    types.RegisterComponent<ProjectileEffect>("ProjectileEffect");
    types.RegisterComponent<BallisticProjectile>("BallisticProjectile");
    types.RegisterComponent<LinearProjectile>("LinearProjectile");
    types.RegisterComponent<HomingLinearProjectile>("HomingLinearProjectile");
    types.RegisterComponent<WobblingHomingProjectile>("WobblingHomingProjectile");
    types.RegisterComponent<RandomAudioSource>("RandomAudioSource");
    types.RegisterComponent<HealthChangeAudioSource>("HealthChangeAudioSource");
    types.RegisterComponent<SingleHitObjectSpawner>("SingleHitObjectSpawner");
    types.RegisterComponent<RandomHitObjectSpawner>("RandomHitObjectSpawner");
    types.RegisterComponent<InputController>("InputController");
    types.RegisterComponent<InputSchemeSwitcher>("InputSchemeSwitcher");
    types.RegisterComponent<KeyboardMouseInput>("KeyboardMouseInput");
    types.RegisterComponent<TouchInput>("TouchInput");
    types.RegisterComponent<CameraRig>("CameraRig");
    types.RegisterComponent<CameraInitialState>("CameraInitialState");
    // The cast picks the overload without parameters; the bare name would be ambiguous to the
    // compiler, as PlayRandomClip is overloaded.
    types.RegisterMethod("PlayRandomClip",
                         static_cast<void (RandomAudioSource::*)()>(&RandomAudioSource::PlayRandomClip));
    types.RegisterMethod("PlaySound", &HealthChangeAudioSource::PlaySound);
    // Wired to events that pass the health change or the hit on.
    types.RegisterMethod("PlayHealthChangeSound", &HealthChangeAudioSource::PlayHealthChangeSound);
    // The pointer is taken through HitObjectSpawner, which has no component entry of its own here;
    // the single and random spawners above do.
    types.RegisterMethod("InstantiateHitObject", &HitObjectSpawner::InstantiateHitObject);
    // Assets are registered through a call of their own, so a type listed here is not thereby
    // available as a component.
    types.RegisterAsset<SimpleAlignment>("SimpleAlignment");
    types.RegisterAsset<LevelList>("LevelList");
    types.RegisterAsset<ShopItemList>("ShopItemList");

    // From here on come the menu and canvas components, followed by the methods that belong to
    // them.
    types.RegisterComponent<SimpleMainMenuPage>("SimpleMainMenuPage");
    types.RegisterComponent<BasicAnimatingMainMenuPage>("BasicAnimatingMainMenuPage");
    // The registered name is shorter than the class name: look this one up as SceneLoader, not
    // SceneLoaderButton.
    types.RegisterComponent<SceneLoaderButton>("SceneLoader");
    types.RegisterComponent<ExitButton>("ExitButton");
    types.RegisterComponent<UrlOpen>("UrlOpen");
    types.RegisterComponent<PlayAnimation>("PlayAnimation");
    types.RegisterComponent<MouseScroll>("MouseScroll");
    types.RegisterComponent<MovingCanvas>("MovingCanvas");
    // The string names only the method; the class comes from the member pointer alone. A new entry
    // is therefore easiest to tell apart when its name is not already used in this function.
    types.RegisterMethod("LoadScene", &SceneLoaderButton::LoadScene);
    types.RegisterMethod("RestartCurrentScene", &SceneLoaderButton::RestartCurrentScene);
    types.RegisterMethod("OpenUrl", &UrlOpen::OpenUrl);
    types.RegisterMethod("Play", &PlayAnimation::Play);
}

} // namespace hf
