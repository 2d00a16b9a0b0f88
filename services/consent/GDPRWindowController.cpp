/*
 * Fills the privacy dialog with the texts of one language and wires its three buttons. Init writes
 * the texts and logos first and connects the buttons once. The link buttons open their addresses,
 * while the accept button merely raises a flag. Nothing here closes the dialog or stores an
 * answer: the consent manager polls IsAccepted and does both.
 */
#include "services/consent/GDPRWindowController.h"

#include <algorithm>
#include <string>

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/consent/UserConsentManager.h"
#include "services/consent/UserConsentSettings.h"

namespace UCM {
namespace {

// Changes the line spacing on a copy of the current settings, so the rest of the text's look stays
// as the prefab has it. A text missing from the prefab is skipped.
void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value, float lineSpacing) {
    Engine::Text* target = text.Get();
    if (!target) return;
    Engine::TextSettings settings = target->Settings();
    settings.lineSpacing = lineSpacing;
    target->SetSettings(settings);
    target->SetText(value);
}

void OpenLink(const std::string& url, const char* what) {
    if (url.empty()) {
        UserConsentManager::LogWarning(std::string("No ") + what + " link in the User Consent Settings");
        return;
    }
    if (!Engine::Application::OpenURL(url)) UserConsentManager::LogWarning("Could not open " + url);
}

}  // namespace

void GDPRWindowController::Describe(Engine::FieldList<GDPRWindowController>& f) {
    f.Field("headerText", &GDPRWindowController::headerText);
    f.Field("descriptionText", &GDPRWindowController::descriptionText);
    f.Field("termsButton", &GDPRWindowController::termsButton);
    f.Field("termsText", &GDPRWindowController::termsText);
    f.Field("privacyButton", &GDPRWindowController::privacyButton);
    f.Field("privacyText", &GDPRWindowController::privacyText);
    f.Field("companyNameText", &GDPRWindowController::companyNameText);
    f.Field("companyLogo", &GDPRWindowController::companyLogo);
    f.Field("secondLogo", &GDPRWindowController::secondLogo);
    f.Field("acceptButton", &GDPRWindowController::acceptButton);
    f.Field("acceptText", &GDPRWindowController::acceptText);
}

void GDPRWindowController::Init(const UserConsentTexts& texts, bool isHindi, bool isThai,
                                const UserConsentSettings& settings) {
    // Marks above and below the line need the room
    float spacing = isHindi || isThai ? 1.2f : 1.0f;
    SetText(headerText, texts.header, 1.0f);
    SetText(descriptionText, UserConsentLocalization::Description(texts, settings.companyName), spacing);
    // Lowers the smallest allowed size to 24 but never raises it: a minimum of 30 becomes 24, one
    // of 18 stays 18.
    if (Engine::Text* description = descriptionText.Get(); description && texts.overflow) {
        Engine::TextSettings shrink = description->Settings();
        shrink.minSize = std::min(shrink.minSize, 24.0f);
        description->SetSettings(shrink);
    }
    SetText(termsText, texts.termsButton, spacing);
    SetText(privacyText, texts.privacyButton, spacing);
    SetText(acceptText, texts.acceptButton, spacing);
    SetText(companyNameText, settings.companyName, 1.0f);
    // An empty sprite name keeps the logo the prefab came with.
    if (Engine::UiImage* logo = companyLogo.Get(); logo && !settings.companyLogo.empty())
        logo->SetSprite(settings.companyLogo);
    if (Engine::UiImage* logo = secondLogo.Get(); logo && !settings.secondLogo.empty())
        logo->SetSprite(settings.secondLogo);
    // A second Init refreshes texts and logos but must not add the listeners again, or one click
    // would open a link twice. The links of the first Init therefore stay in use.
    if (m_connected) return;
    m_connected = true;
    // Copied into the listeners, which can run long after the settings reference given to Init has
    // gone.
    std::string terms = settings.TermsLink(), privacy = settings.PrivacyLink();
    if (Engine::Button* button = termsButton.Get())
        button->OnClick().AddListener([terms] { OpenLink(terms, "terms"); });
    if (Engine::Button* button = privacyButton.Get())
        button->OnClick().AddListener([privacy] { OpenLink(privacy, "privacy"); });
    if (Engine::Button* button = acceptButton.Get()) button->OnClick().AddListener([this] { m_accepted = true; });
}

}  // namespace UCM
