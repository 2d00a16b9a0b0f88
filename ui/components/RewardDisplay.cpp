/*
 * Draws a reward as a picture with an optional text and draws it again every frame from the stored
 * copy. Create replaces that copy; UpdateDisplay does not, so a different reward passed to it
 * directly lasts only until the next Update. Because of the constant redrawing, picture and text
 * are compared with what is already shown before they are set.
 */
#include "ui/components/RewardDisplay.h"

#include "core/data/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/windows/GameAccess.h"

namespace Assets::Scripts::Game {

void RewardDisplay::Describe(Engine::FieldList<RewardDisplay>& f) {
    f.Field("m_textRewardName", &RewardDisplay::m_textRewardName);
    f.Field("m_imageReward", &RewardDisplay::m_imageReward).Required();
    f.Field("m_coinFormatString", &RewardDisplay::m_coinFormatString);
}

void RewardImage::Describe(Engine::FieldList<RewardImage>& f) {
    f.Field("root", &RewardImage::root).Required();
    f.Field("image", &RewardImage::image);
    f.Field("imageMask", &RewardImage::imageMask);
    f.Field("defaultPosition", &RewardImage::defaultPosition);
    f.Field("claimPosition", &RewardImage::claimPosition);
    f.Field("defaultSize", &RewardImage::defaultSize);
    f.Field("claimSize", &RewardImage::claimSize);
}

std::string FormatWithValue(const std::string& format, const std::string& value) {
    std::string out = format;
    // The search goes on behind the inserted value, so a value that itself contains "{0}" cannot
    // cause an endless loop. For "+{0} / {0}" and "50", the match at 1 gives "+50 / {0}", the
    // search resumes at 3, finds the next at 6 and ends with "+50 / 50".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}

void RewardDisplay::Create(const Reward& reward) {
    m_reward = reward;
    UpdateDisplay(m_reward);
}

void RewardDisplay::Update() { UpdateDisplay(m_reward); }

// m_shownPicture knows only the sprites set through this method; one set on the image from
// elsewhere would go unnoticed and stay until the reference changes.
void RewardDisplay::SetPicture(const std::string& reference) {
    Engine::UiImage* image = m_imageReward.Get();
    if (!image) return;
    // Loading is cached, but setting a sprite redraws the image: only on a change
    if (reference != m_shownPicture) {
        image->SetSprite(reference);
        m_shownPicture = reference;
    }
    // Needed even when the picture is unchanged, since a reward of type None hides the image but
    // leaves m_shownPicture as it was.
    UI::Windows::Show(image->GetGameObject(), true);
}

void RewardDisplay::UpdateDisplay(const Reward& reward) {
    Engine::Text* name = m_textRewardName.Get();
    switch (reward.type) {
        case RewardType::None:
            if (name) UI::Windows::Show(name->GetGameObject(), false);
            if (Engine::UiImage* image = m_imageReward.Get()) UI::Windows::Show(image->GetGameObject(), false);
            break;
        case RewardType::Skin:
            SetPicture(UI::Windows::SkinIcon(reward.skinIndex, 1));
            if (name) UI::Windows::Show(name->GetGameObject(), false);
            break;
        case RewardType::Coins:
            // The text is optional; without it a coin reward still shows its picture, just no
            // amount.
            if (name) {
                UI::Windows::Show(name->GetGameObject(), true);
                std::string text = FormatWithValue(m_coinFormatString, std::to_string(reward.currencyAmount));
                if (name->GetText() != text) name->SetText(text);
            }
            SetPicture(UI::Windows::CurrencyIcon(int(Data::Enums::CurrencyType::Coin)));
            break;
        // Any other type leaves the display as the previous reward left it.
        default: break;
    }
}

}  // namespace Assets::Scripts::Game
