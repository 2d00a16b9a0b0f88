#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
class Text;
class UiImage;
}  // namespace Engine

namespace UCM {

struct UserConsentSettings;
struct UserConsentTexts;

// The privacy dialog: header, a description naming the company, the terms and privacy links
// (opened with the system's URL handler), the company's name and logos, and the accept button.
// It closes only through its accept button; the consent module waits for it and destroys it
class GDPRWindowController final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> headerText;
    Engine::Handle<Engine::Text> descriptionText;
    Engine::Handle<Engine::Button> termsButton;
    Engine::Handle<Engine::Text> termsText;
    Engine::Handle<Engine::Button> privacyButton;
    Engine::Handle<Engine::Text> privacyText;
    Engine::Handle<Engine::Text> companyNameText;
    Engine::Handle<Engine::UiImage> companyLogo;
    Engine::Handle<Engine::UiImage> secondLogo;
    Engine::Handle<Engine::Button> acceptButton;
    Engine::Handle<Engine::Text> acceptText;

    // Fills the texts and links; Hindi and Thai get room for their marks above and below the line
    void Init(const UserConsentTexts& texts, bool isHindi, bool isThai, const UserConsentSettings& settings);
    bool IsAccepted() const { return m_accepted; }

    static void Describe(Engine::FieldList<GDPRWindowController>& f);

private:
    bool m_accepted = false;
    bool m_connected = false;
};

}  // namespace UCM
