/*
 * Feeds JSON templates, sprite names, animator records and tweens to the engine and checks the
 * values that land on live UI components. Each test begins with fresh type and binding
 * registrations, since the JSON names components and fields only by text. The template tests go
 * through one helper, which gathers parse and build problems in a single report. The sprite tests
 * compare shared pointers to tell a reused sprite from a new one. The animator test steps its own
 * clock by hand, while the tween test advances whole frames.
 */
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTests {
namespace {

class UiDataTest : public UiTest {
protected:
    // The registries are static, so leftovers from another test are cleared before registering.
    // Registration comes last because a reset after it would drop the types that the templates
    // name.
    void SetUp() override {
        UiTest::SetUp();
        Engine::TypeRegistry::Reset();
        Engine::AnimationBindings::ResetForTests();
        Engine::RegisterUiComponents();
    }
    // The base fixture tears down first, while the types are still registered. The resets then
    // keep these registrations from reaching later tests in the same process.
    void TearDown() override {
        UiTest::TearDown();
        Engine::TypeRegistry::Reset();
        Engine::AnimationBindings::ResetForTests();
    }

    // Returns null when the JSON gives no template. The same report goes to parsing and to
    // instantiation, so a caller can print it to see which stage complained. The result has no
    // parent, which makes it a root object.
    Engine::GameObject* Place(const char* json, Engine::DataReport& report) {
        auto tpl = Engine::Template::FromJson("ui/Test", "ui/Test.json", Engine::Json::parse(json), report);
        return tpl ? tpl->Instantiate(nullptr, &report) : nullptr;
    }
};

TEST_F(UiDataTest, TemplateBuildsAWindowWithItsFieldsAndReferences) {
    Engine::DataReport report;
    Engine::GameObject* root = Place(R"({"kind": "template", "root": {"name": "Window", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 2}},
        {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1}}], "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                               "anchoredPosition": [0, 80], "sizeDelta": [300, 120]}},
          {"type": "Image", "fields": {"color": "#FF8000FF", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}},
          {"type": "Button", "fields": {"targetGraphic": "Ok", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0}}}],
         "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"text": "OK", "fontSize": 48, "alignH": "Left", "shadow": true, "raycastTarget": false}}]}]}]}})",
                                     report);
    ASSERT_TRUE(root) << report.ToString();
    auto* canvas = root->GetComponent<Engine::Canvas>();
    EXPECT_EQ(canvas->SortingOrder(), 2);
    EXPECT_EQ(root->GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(), 1.0f);
    Engine::Transform* ok = root->GetTransform()->Find("Ok");
    auto* image = ok->GetGameObject()->GetComponent<Engine::UiImage>();
    EXPECT_EQ(image->GetType(), Engine::UiImage::Type::Filled);
    EXPECT_EQ(image->FillAmount(), 0.5f);
    auto* button = ok->GetGameObject()->GetComponent<Engine::Button>();
    // The JSON gave only the object name "Ok", so this pointer match shows that the name was
    // resolved to the graphic component on that object.
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(button->Colors().pressedColor, Engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto* label = root->GetTransform()->Find("Ok/Label")->GetGameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), "OK");
    EXPECT_EQ(label->Settings().fontSize, 48.0f);
    EXPECT_EQ(label->Settings().alignH, Engine::TextAlignH::Left);
    EXPECT_FALSE(label->RaycastTarget());
    // Anchor and pivot both sit at the bottom centre, so the left edge is half the canvas width
    // less half the button: 1080 / 2 - 300 / 2 = 390. The bottom edge is the anchored 80.
    EXPECT_EQ(ok->GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect(),
              Engine::Rect(390, 80, 300, 120));
}

TEST_F(UiDataTest, MistypedUiFieldsAreReportedWithTheirKeys) {
    Engine::DataReport report;
    // Mistakes are spread over several components and a child, so reading has to go on past the
    // first one for all of them to be reported. The returned object is ignored, as only the report
    // matters here.
    Place(R"({"kind": "template", "root": {"name": "Window", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5], "pivott": [0, 0]}},
        {"type": "Image", "fields": {"type": "Tiled", "sprite": "ui/Nowhere#Coin"}},
        {"type": "Text", "fields": {"alignH": "Middle"}}], "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "ui/UiAtlas#Coinn"}}]}]}})",
          report);
    std::string text = report.ToString();
    EXPECT_NE(text.find("anchorMin"), std::string::npos) << text;
    EXPECT_NE(text.find("pivott"), std::string::npos) << text;
    EXPECT_NE(text.find("Tiled"), std::string::npos) << text;
    EXPECT_NE(text.find("Middle"), std::string::npos) << text;
    EXPECT_NE(text.find("Nowhere"), std::string::npos) << text;
    // This atlas exists but lacks the sprite, so the message has to name the missing sprite and
    // not merely the path.
    EXPECT_NE(text.find("no sprite \"Coinn\""), std::string::npos) << text;
}

TEST_F(UiDataTest, AtlasSpritesLoadWithTheirBordersAndShareOneTexture) {
    auto panel = Engine::Sprite::Load("ui/UiAtlas#Panel");
    auto coin = Engine::Sprite::Load("ui/UiAtlas#Coin");
    ASSERT_TRUE(panel && coin);
    EXPECT_TRUE(panel->HasBorder());
    EXPECT_FALSE(coin->HasBorder());
    EXPECT_EQ(panel->GetTexture(), coin->GetTexture());
    // Pointer equality: a second load while the first is held returns the same object, not an
    // equal copy.
    EXPECT_EQ(Engine::Sprite::Load("ui/UiAtlas#Coin"), coin);
    for (const char* name : {"Button", "ButtonRound", "Key", "Star", "StarEmpty", "Lock", "Close", "Check", "Spinner"})
        EXPECT_TRUE(Engine::Sprite::Load(std::string("ui/UiAtlas#") + name)) << name;
    EXPECT_FALSE(Engine::Sprite::Load("ui/UiAtlas#Nothing"));
}

// A window that shows a new picture each time (a skin to earn) must not keep every one it showed
TEST_F(UiDataTest, ASpriteIsSharedWhileHeldAndLetGoAfter) {
    // A weak pointer watches the sprite without keeping it alive. It can expire after the block
    // only if the loader holds no owning reference of its own.
    std::weak_ptr<Engine::Sprite> released;
    {
        auto finger = Engine::Sprite::Load("ui/icons/Finger");
        ASSERT_TRUE(finger);
        EXPECT_EQ(Engine::Sprite::Load("ui/icons/Finger"), finger);
        released = finger;
    }
    EXPECT_TRUE(released.expired());
    // Loading after expiry has to produce a usable sprite again, not a dead cache entry.
    auto again = Engine::Sprite::Load("ui/icons/Finger");
    ASSERT_TRUE(again);
    EXPECT_GT(again->Size().x, 0.0f);

    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Sprite::Load("ui/icons/NoSuchPicture"));
    // The count is kept instead of a fixed number, because one failed load may log more than one
    // error. Later failures must still return null but add nothing to it.
    size_t reported = log.Count(Engine::LogLevel::Error);
    EXPECT_GT(reported, 0u);
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Engine::Sprite::Load("ui/icons/NoSuchPicture"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), reported);
}

// A window's open animation moves and fades it, driven by "IsOpen", resting in "Idle"
TEST_F(UiDataTest, AnimatorDrivesRectAndColourPropertiesToRest) {
    Engine::DataReport report;
    auto controller = std::make_shared<Engine::AnimatorController>();
    // The first two numbers of a key are time and value. Open runs for 0.5 seconds and leaves at
    // exit time 1, its full length, for Idle, whose single-key curves hold the end values.
    ASSERT_TRUE(Engine::ReadRecord(Engine::Json::parse(R"({
      "parameters": [{"name": "IsOpen", "type": "Bool"}],
      "clips": [
        {"name": "Open", "length": 0.5, "curves": [
          {"path": "", "component": "RectTransform", "property": "anchoredPosition.y", "keys": [[0, -200, 0, 0], [0.5, 0, 0, 0]]},
          {"path": "", "component": "Image", "property": "color.a", "keys": [[0, 0, 0, 0], [0.5, 1, 0, 0]]}]},
        {"name": "Rest", "curves": [
          {"path": "", "component": "RectTransform", "property": "anchoredPosition.y", "keys": [[0, 0, 0, 0]]},
          {"path": "", "component": "Image", "property": "color.a", "keys": [[0, 1, 0, 0]]}]}],
      "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": [
        {"name": "Closed", "transitions": [{"to": "Open", "duration": 0, "conditions": [{"parameter": "IsOpen", "mode": "If"}]}]},
        {"name": "Open", "clip": "Open", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
        {"name": "Idle", "clip": "Rest"}]}]})"),
                                   *controller, report, "anim/Test.json"))
        << report.ToString();
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* window = MakeImage(canvas, {0, 0}, {400, 400});
    auto* animator = window->GetGameObject()->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    animator->SetBool("IsOpen", true);
    // A zero step lets the Closed to Open transition happen before any clip time passes, so the
    // next 0.25 lands exactly halfway through the clip.
    animator->Step(0.0f);
    animator->Step(0.25f);
    // Halfway between -200 and 0. Both keys are flat, so the curve is symmetrical and its midpoint
    // is the plain average.
    EXPECT_NEAR(window->GetRectTransform()->AnchoredPosition().y, -100.0f, 1.0f);
    EXPECT_NEAR(window->GetColor().a, 0.5f, 0.02f);
    // 0.25 + 0.3 passes the clip's 0.5 end, and the short step after it gives Idle time to write
    // its own values, which are then compared exactly.
    animator->Step(0.3f);
    animator->Step(0.01f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(window->GetRectTransform()->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(window->GetColor().a, 1.0f);
}

TEST_F(UiDataTest, TweensMoveSizeAndFadeAndDieWithTheirComponent) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* image = MakeImage(canvas, {0, 0}, {100, 100});
    auto* group = image->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    // Linear easing makes the halfway values simple fractions of the end values, such as 50 * 0.5
    // = 25 for x.
    Engine::DOAnchorPos(image->GetRectTransform(), {50, 60}, 1.0f).SetEase(Engine::Ease::Linear);
    Engine::DOSizeDelta(image->GetRectTransform(), {200, 300}, 1.0f).SetEase(Engine::Ease::Linear);
    Engine::DOFade(image, 0.0f, 1.0f).SetEase(Engine::Ease::Linear);
    Engine::DOFade(group, 0.5f, 1.0f).SetEase(Engine::Ease::Linear);
    // 30 frames of 1/60 make half a second. One frame moves x by about 0.83, so the 0.5 tolerance
    // also catches a tween that is a frame early or late.
    for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
    EXPECT_NEAR(image->GetRectTransform()->AnchoredPosition().x, 25.0f, 0.5f);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.02f);
    // 31 frames, not 30, because summed 1/60 steps can fall just short of one second. Once past
    // the end, the targets must be hit exactly.
    for (int i = 0; i < 31; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(image->GetRectTransform()->AnchoredPosition(), glm::vec2(50, 60));
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), glm::vec2(200, 300));
    EXPECT_EQ(group->Alpha(), 0.5f);

    Engine::DOAnchorPosX(image->GetRectTransform(), 500.0f, 1.0f);
    Engine::Object::Destroy(image->GetGameObject());
    Frame();
    Frame();
    // The count covers all tweens, so zero also shows that the four finished ones above were
    // removed, not just the one whose object was destroyed.
    EXPECT_EQ(Engine::Tweens::RunningCount(), 0u);
}

}  // namespace
}  // namespace UiTests
