/*
 * Holds the game's list of sound ids against three other sources: the sound table, the generator's
 * recipes and the audio folder. The fixture loads the table afresh for each test and shares it
 * through `table`. The first test goes from each id through its table entry to the decoded clip
 * and its length; the second generates every recipe again and compares the bytes with the file on
 * disk. A new sound therefore needs an entry in all four places before both tests pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audio/BaseSoundNames.h"
#include "core/config/SoundTable.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "tools/soundgen/Sounds.h"

namespace GameplayAudioTests {
namespace {

namespace fs = std::filesystem;
namespace Names = Helpers::BaseSoundNames;

// Every id some part of the game plays, the pickups' included
const char* const kGameSounds[] = {
    "bgm_default",
    "won",
    "lost",
    "player_get_hit",
    "player_death",
    "slice_object_0",
    "enemy_death",
    "enemy_shoot",
    "projectile_hit_success",
    "projectile_reflect",
    "hit_protector",
    "coin_collect",
    "key_collect",
    "drop_collect",
    "open_chest",
    "weapon_selection_tick",
    "weapon_selection_end",
    Names::open_messagebox_error,
    Names::open_messagebox_info,
    Names::open_window,
    Names::close_window_or_messagebox,
    Names::button_click,
    Names::button_click_error,
    Names::toggle,
    Names::button_click_release,
    Names::skin_unlock,
    Names::skin_equip,
    Names::skin_unlock_random_tick,
    Names::currency_added_tick,
};

class SoundAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TypeRegistry::Reset();
        // The registry is emptied just before, so the record type is registered once per test, and
        // it has to be known before the load below.
        Engine::TypeRegistry::RegisterRecord<Data::Configs::SoundTable>("SoundTable");
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::DataReport report;
        table = Engine::Assets::LoadConfig<Data::Configs::SoundTable>("config/SoundTable", report);
        // A fatal failure here makes gtest skip the test body, so the tests can use `table`
        // without checking it.
        ASSERT_TRUE(table) << report.Issues().size() << " problems in the sound table";
    }
    void TearDown() override {
        Engine::Audio::ResetForTests();
        Engine::Assets::ResetForTests();
        Engine::TypeRegistry::Reset();
    }

    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // vector, so it shows up as a failed comparison and not as an exception.
    static std::vector<uint8_t> ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::shared_ptr<const Data::Configs::SoundTable> table;
};

TEST_F(SoundAssetsTest, EveryIdTheGamePlaysHasAShortClipAndTheMusicLoopsForHalfAMinute) {
    for (const char* id : kGameSounds) {
        SCOPED_TRACE(id);
        const Data::Serializables::SoundData* entry = table->GetById(id);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->m_clip.address, std::string("audio/") + id);
        auto clip = Engine::Audio::LoadClip(entry->m_clip.address);
        ASSERT_TRUE(clip);
        if (std::string(id) == "bgm_default") EXPECT_GE(clip->Length(), 30.0f);
        else EXPECT_LT(clip->Length(), 2.0f);
        EXPECT_GT(clip->Length(), 0.0f);
    }
    // The loop proves that each listed id has an entry; the equal count then rules out extra ones,
    // as long as the list repeats no id.
    EXPECT_EQ(table->m_dataArray.size(), std::size(kGameSounds));
}

TEST_F(SoundAssetsTest, TheGeneratorReproducesEveryShippedFileByteForByte) {
    std::set<std::string> recipes, files;
    // Holds the contents, not the names: two recipes that generate the same bytes collapse into
    // one element and leave this set smaller than `recipes`.
    std::set<std::vector<uint8_t>> distinct;
    for (const SoundGen::SoundRecipe& recipe : SoundGen::Recipes()) {
        SCOPED_TRACE(recipe.id);
        recipes.insert(recipe.id);
        std::vector<uint8_t> made = SoundGen::Generate(recipe.id);
        EXPECT_TRUE(made == ReadFile(fs::path(SLASHWAY_PROJECT_ASSETS) / "audio" / (std::string(recipe.id) + ".wav")));
        distinct.insert(std::move(made));
    }
    // The stem drops the extension, so won.wav counts as "won". A file whose stem is no recipe id
    // breaks the equality below.
    for (const auto& entry : fs::directory_iterator(fs::path(SLASHWAY_PROJECT_ASSETS) / "audio"))
        files.insert(entry.path().stem().string());
    EXPECT_EQ(distinct.size(), recipes.size());
    EXPECT_EQ(files, recipes);
    EXPECT_EQ(recipes, std::set<std::string>(std::begin(kGameSounds), std::end(kGameSounds)));
}

}  // namespace
}  // namespace GameplayAudioTests
