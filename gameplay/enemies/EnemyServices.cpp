#include "gameplay/enemies/EnemyServices.h"

#include "flow/managers/GameManager.h"
#include "audio/AudioManager.h"
#include "gameplay/player/Player.h"

namespace Game::Enemies::EnemyLinks {
namespace {

EnemyServices& Services() {
    static EnemyServices services;
    return services;
}

}  // namespace

void Configure(EnemyServices services) { Services() = std::move(services); }

void ResetForTests() { Services() = EnemyServices{}; }

Players::Player* Player() {
    if (Services().player) return Services().player();
    Managers::GameManager* game = Managers::GameManager::Instance();
    return game ? dynamic_cast<Players::Player*>(game->Player()) : nullptr;
}

const Data::Configs::GameConfig* GameConfig() {
    return Services().gameConfig ? Services().gameConfig() : Managers::GameManager::Data();
}

bool IsTutorialLevel() {
    return Services().isTutorialLevel ? Services().isTutorialLevel() : Managers::GameManager::IsTutorialLevel();
}

void PlaySound(std::string_view soundId) {
    if (Services().playSound) {
        Services().playSound(soundId);
        return;
    }
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) audio->PlaySound(soundId);
}

}  // namespace Game::Enemies::EnemyLinks
