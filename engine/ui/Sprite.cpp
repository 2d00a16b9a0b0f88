/*
 * Turns a sprite reference into a shared Sprite and checks such references when data is read.
 * Sprite::Load tries the live cache first, then the set of references known to fail, and loads
 * from an atlas or a whole image when neither has an answer. The cache holds weak pointers, so the
 * callers own the sprites, while a separate map keeps the atlas textures loaded. FieldCodec's Read
 * goes through the same LoadAtlas, so data is checked against the records the sprites later come
 * from.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Sprites are shared while something shows them and let go after: a window that shows a new
// picture each time (a skin to earn, a prize) would otherwise keep every one it ever showed.
// References that failed stay known, so each is reported once
struct SpriteCache {
    // Weak, so an entry here does not keep its sprite alive. The transparent comparator lets find
    // take a string_view without building a string.
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> live;
    // Entries leave through ClearCache alone: an asset that turns up later is not tried again
    // before that.
    std::set<std::string, std::less<>> missing;
    // Size of live just after the last sweep; it sets how far the map may grow before the next
    // one.
    size_t liveAtLastSweep = 0;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

// Sprites load wherever the UI runs, registered types or not
std::shared_ptr<const SpriteAtlasData> LoadAtlas(const std::string& address, DataReport& report) {
    // Looked up on each call, so the record is registered again if the registry no longer has it.
    if (!TypeRegistry::FindRecord("SpriteAtlas")) TypeRegistry::RegisterRecord<SpriteAtlasData>("SpriteAtlas");
    return Assets::LoadConfig<SpriteAtlasData>(address, report);
}

// Null when the atlas, its texture or the name is missing. If two entries share a name, the first
// one wins.
std::shared_ptr<Sprite> LoadFromAtlas(const std::string& atlasAddress, std::string_view name, const std::string& ref) {
    DataReport report;
    auto atlas = LoadAtlas(atlasAddress, report);
    if (!atlas) {
        report.Log("UI");
        Log::Error("UI", "Sprite " + ref + ": no sprite atlas at " + atlasAddress);
        return nullptr;
    }
    // The atlas's texture is shared by all its sprites: one load, one GPU copy
    static std::map<std::string, std::shared_ptr<Texture>> textures;
    // A reference into the map, so the load below fills the entry itself. After a failed load the
    // entry stays null, and the next sprite of that atlas tries again.
    std::shared_ptr<Texture>& texture = textures[atlas->texture];
    if (!texture) texture = Texture::Load(atlas->texture);
    if (!texture) return nullptr;
    for (const SpriteAtlasEntry& entry : atlas->sprites)
        if (entry.name == name)
            return std::make_shared<Sprite>(texture, Rect(entry.rect.x, entry.rect.y, entry.rect.z, entry.rect.w),
                                            entry.border, ref);
    Log::Error("UI", "Sprite " + ref + ": the atlas has no sprite named \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, glm::vec4 border, std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_border(border), m_name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, glm::vec4 border) {
    if (!texture) return nullptr;
    Rect rect(0.0f, 0.0f, float(texture->Width()), float(texture->Height()));
    // Copied out first, because the return line moves the texture pointer away.
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(texture), rect, border, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view reference) {
    SpriteCache& cache = Cache();
    // An entry whose sprite has died falls through to a fresh load, which overwrites it further
    // down.
    if (auto it = cache.live.find(reference); it != cache.live.end()) {
        if (std::shared_ptr<Sprite> sprite = it->second.lock()) return sprite;
    }
    if (cache.missing.find(reference) != cache.missing.end()) return nullptr;
    std::string ref(reference);
    std::shared_ptr<Sprite> sprite;
    size_t hash = ref.find('#');
    // "ui/UiAtlas#Coin" has its '#' at 10: the address is the first 10 characters and the name
    // starts at 11. The name is a view into ref, which outlives the call.
    if (hash != std::string::npos) {
        sprite = LoadFromAtlas(ref.substr(0, hash), std::string_view(ref).substr(hash + 1), ref);
    } else {
        sprite = FromTexture(Texture::Load(ref));
        if (!sprite) Log::Error("UI", "Sprite " + ref + ": no image at that address");
    }
    if (sprite) {
        // Entries of sprites nobody holds any more go as the map grows
        if (cache.live.size() >= 2 * cache.liveAtLastSweep + 64) {
            // The first sweep comes at 64 entries; if 40 survive it, the next comes at 2 * 40 + 64
            // = 144. The growing gap keeps loads from scanning the whole map each time.
            std::erase_if(cache.live, [](const auto& entry) { return entry.second.expired(); });
            cache.liveAtLastSweep = cache.live.size();
        }
        cache.live[ref] = sprite;
    } else {
        cache.missing.insert(ref);
    }
    return sprite;
}

// Sprites still held elsewhere live on, but the next Load of their reference makes a second
// object.
void Sprite::ClearCache() {
    Cache().live.clear();
    Cache().missing.clear();
    Cache().liveAtLastSweep = 0;
}

// Without a texture of positive size it gives the full range, which avoids dividing by zero. A
// 64x32 region at (128, 0) of a 256x128 texture gives (0.5, 0, 0.25, 0.25).
Rect Sprite::UvRect() const {
    if (!m_texture || m_texture->Width() <= 0 || m_texture->Height() <= 0) return Rect(0, 0, 1, 1);
    float w = float(m_texture->Width()), h = float(m_texture->Height());
    return Rect(m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h);
}

// Each failure reports through ctx and returns false by the comma operator, leaving out untouched.
// Without ctx.assets the lookups are skipped and just the JSON type is checked.
bool FieldCodec<SpriteRef>::Read(const Json& j, SpriteRef& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reference.clear();
        return true;
    }
    if (!j.is_string())
        return ctx.Error("expected a sprite (\"atlas#name\" or an image address), found " + Detail::JsonTypeName(j)),
               false;
    std::string ref = j.get<std::string>();
    // With no '#', find gives npos and substr keeps the whole string.
    std::string address = ref.substr(0, ref.find('#'));
    if (ctx.assets && !address.empty() && !ctx.assets->Exists(address))
        return ctx.Error("dangling reference: no asset at \"" + address + "\""), false;
    // A sprite of an atlas must be one the atlas names (a broken atlas is reported as its own file)
    size_t hash = ref.find('#');
    if (ctx.assets && hash != std::string::npos) {
        DataReport atlasReport;
        if (auto atlas = LoadAtlas(address, atlasReport)) {
            std::string name = ref.substr(hash + 1), known;
            bool found = false;
            // Runs to the end even after a match, so that known lists all the names for the error
            // message.
            for (const SpriteAtlasEntry& entry : atlas->sprites) {
                found = found || entry.name == name;
                known += (known.empty() ? "" : ", ") + entry.name;
            }
            if (!found)
                return ctx.Error("no sprite \"" + name + "\" in the atlas \"" + address + "\" (known: " + known + ")"),
                       false;
        }
    }
    out.reference = std::move(ref);
    return true;
}

// An entry without a border keeps the zero default, which HasBorder reads as no nine-slice.
void SpriteAtlasEntry::Describe(FieldList<SpriteAtlasEntry>& f) {
    f.Field("name", &SpriteAtlasEntry::name).Required();
    f.Field("rect", &SpriteAtlasEntry::rect).Required();
    f.Field("border", &SpriteAtlasEntry::border);
}

void SpriteAtlasData::Describe(FieldList<SpriteAtlasData>& f) {
    f.Field("texture", &SpriteAtlasData::texture).Required();
    f.Field("sprites", &SpriteAtlasData::sprites).Required();
}

}  // namespace Engine
