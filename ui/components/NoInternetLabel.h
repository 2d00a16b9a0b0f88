#pragma once

#include <memory>

#include "core/config/NoInternetLabelConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace UI::Components {

// The hint that no video can be had: the label rises from its spawn height while it fades
// in, then sinks while it fades out and hides itself
class NoInternetLabel : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> Label;
    Engine::AssetRef<Data::Configs::NoInternetLabelConfig> Config;

    // Plays the rise and fall unless the label is already showing
    void Show();
    // Transparent at once
    void Hide();
    bool IsVisible() const { return _isVisible; }

    static void Describe(Engine::FieldList<NoInternetLabel>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLocalY(float y);

    std::shared_ptr<const Data::Configs::NoInternetLabelConfig> m_config;
    bool _isVisible = false;
    Engine::Sequence _tween;
};

}  // namespace UI::Components
