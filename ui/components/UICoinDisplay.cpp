/*
 * Pushes the coin text to the label and hands this counter's end point to the coin display
 * manager, once on enabling and again on every update, so nothing here is cached between frames.
 */
#include "ui/components/UICoinDisplay.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/managers/GameManager.h"
#include "ui/components/CurrencyDisplayManager.h"

namespace UI::Components {

void UICoinDisplay::Describe(Engine::FieldList<UICoinDisplay>& f) {
    f.Field("m_textCoins", &UICoinDisplay::m_textCoins);
    f.Field("m_flyerEndPoint", &UICoinDisplay::m_flyerEndPoint);
}

void UICoinDisplay::OnEnable() { Refresh(); }

void UICoinDisplay::Update() { Refresh(); }

void UICoinDisplay::Refresh() {
    Game::Managers::GameManager* gameManager = Game::Managers::GameManager::Instance();
    if (!gameManager) return;
    if (Engine::Text* text = m_textCoins.Get()) text->SetText(Game::Managers::GameManager::GetCoinsText());
    // A manager of another type, or none, casts to null; the text above is set regardless.
    auto* coins = dynamic_cast<Helpers::CurrencyDisplayManager*>(gameManager->CoinDisplayManager());
    Engine::RectTransform* endPoint = m_flyerEndPoint.Get();
    if (coins && endPoint) coins->SetFlyerTarget(endPoint->GetTransform());
}

}  // namespace UI::Components
