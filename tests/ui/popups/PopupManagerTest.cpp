/*
 * Drives the real popup manager through opening, stacking, closing and level changes, and checks
 * what a player would notice: animation, dim, input blocking, music volume and layout. A test
 * calls the manager or clicks a button, steps the fixture's world to a chosen moment and reads the
 * state together with the recorded events, whose order is part of what is checked. Frames have a
 * fixed length, so a wait lands at a known point inside or after an animation. Tests that care
 * about one phase clear the recorded lists just before it.
 */
#include "app/device/DeviceInfo.h"
#include "tests/ui/popups/PopupFixture.h"

#include "app/scenes/AbstractSceneController.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Prefabs.h"
#include "engine/render/CameraAnchor.h"
#include "ui/popups/ConfirmExitButton.h"
#include "ui/popups/ConfirmExitPopup.h"
#include "ui/popups/ExitQuestionButton.h"
#include "ui/popups/PopupFactory.h"
#include "ui/popups/PopupOpenButton.h"
#include "ui/popups/PopupScreenWindow.h"
#include "ui/popups/SettingsPopup.h"

using Common::Sounds::SoundKeyType;
using Common::Ui::Popup::ConfirmExit::ConfirmExitButton;
using Common::Ui::Popup::ConfirmExit::ConfirmExitPopup;

namespace {
using PopupManagerTest = PopupFixture;

// Null for a popup that is not a window, and also for an empty stack.
PopupScreenWindow* AsWindow(AbstractPopupScreen* p) { return dynamic_cast<PopupScreenWindow*>(p); }

// Kept at file scope because the exit lambda captures nothing and its component is created inside
// a scene callback, out of the test's reach.
int sceneExits = 0;
// Gives a scene an exit action, which the fixture's plain scenes lack. The action only counts, so
// no level change follows.
class SceneWithExit : public AbstractSceneController {
 public:
  std::function<void()> ExitAction() override {
    return [] { ++sceneExits; };
  }
};
}  // namespace

TEST_F(PopupManagerTest, AWindowRisesInOverTheDimWithInputBlockedUntilItIsInPlace) {
  ASSERT_FALSE(camera->CameraEnabled());
  manager->ShowPopup(PopupId::ExitConfirm);
  auto* window = AsWindow(Top());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(camera->CameraEnabled());
  EXPECT_TRUE(camera->BlockColliderEnabled());
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  // The first popup sits at depth 80; the stacking test below finds the second one at 75.
  EXPECT_EQ(window->transform()->localPosition(), (engine::Vec3{0, 0, 80}));
  EXPECT_FLOAT_EQ(window->_window->localPosition().y, -20.48f);
  EXPECT_EQ(events, (std::vector<std::string>{"show ExitConfirm"}));

  Seconds(0.15);
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  EXPECT_GT(window->_window->localPosition().y, -20.48f);
  // Only a value other than zero is asked for, so a rise that overshoots its place would pass as
  // well.
  EXPECT_NE(window->_window->localPosition().y, 0.0f);
  // An even fade would read about 0.525 after 0.15 s. The bounds are wide enough for an eased one.
  EXPECT_GT(DimAlpha(), 0.3f);  // 0.7 over 0.2 s
  EXPECT_LT(DimAlpha(), 0.7f);

  // Together with the first wait this makes 15 frames, or 0.25 s, just past the 0.2 s opening.
  // Input must be back by then.
  Seconds(0.1);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_EQ(window->_window->localPosition(), engine::Vec3::Zero());
  EXPECT_FLOAT_EQ(DimAlpha(), PopupCamera::kDefaultDummyAlpha);
  EXPECT_TRUE(window->IsShown());
}

TEST_F(PopupManagerTest, AFullscreenPopupFadesThenGrowsInTwoPhasesWithoutTheDim) {
  manager->ShowPopup(PopupId::Settings);
  auto* page = dynamic_cast<SettingsPopup*>(Top());
  ASSERT_NE(page, nullptr);
  // The calls to front below need at least one element.
  ASSERT_FALSE(page->_elems.empty());
  UniversalSprite* bg = page->_mainBG.front();
  engine::Transform* elem = page->_elems.front();
  EXPECT_TRUE(camera->BlockColliderEnabled());
  EXPECT_FLOAT_EQ(bg->Color().a, 0);

  Seconds(0.1);  // first phase: the background alone
  EXPECT_GT(bg->Color().a, 0.2f);
  EXPECT_LT(bg->Color().a, 0.8f);
  EXPECT_EQ(elem->localScale(), engine::Vec3::Zero());
  Seconds(0.2);  // second phase: the elements
  EXPECT_FLOAT_EQ(bg->Color().a, 1);
  EXPECT_GT(elem->localScale().x, 0.2f);
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  // The opening has now run 6 + 12 + 8 = 26 frames, about 0.43 s. Input was still blocked at 0.3
  // s, while the elements were growing.
  Seconds(0.12);
  EXPECT_EQ(elem->localScale(), engine::Vec3::One());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  // A fullscreen page covers the picture with its own background, so the dim stays at zero
  // although touches are swallowed.
  EXPECT_FLOAT_EQ(DimAlpha(), 0);

  // Hiding: elements first, the background after, 0.2 s in all.
  manager->ClosePopup();
  // Five frames is about 0.08 s, where the elements are almost gone and the background has not
  // begun to fade. The eight frames after it pass the 0.2 s mark.
  Frames(5);
  EXPECT_LT(elem->localScale().x, 0.2f);
  EXPECT_FLOAT_EQ(bg->Color().a, 1);
  Frames(8);
  EXPECT_TRUE(manager->Stack().empty());
  // Closing raises only the close event; the hide event belongs to a popup that stays in the
  // stack.
  EXPECT_EQ(events, (std::vector<std::string>{"show Settings", "close Settings"}));
}

TEST_F(PopupManagerTest, AShownPopupHidesUnderANewOneAndShowsAgainWhenItCloses) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  AbstractPopupScreen* settings = Top();
  manager->ShowPopup(PopupId::ExitConfirm);
  EXPECT_EQ(manager->Stack().size(), 1u);  // the lower one hides first
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  // Long enough for the page to finish hiding and the new popup to join the stack, but too short
  // for the new one to finish rising.
  Seconds(0.25);
  ASSERT_EQ(manager->Stack().size(), 2u);
  AbstractPopupScreen* exit = Top();
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_FALSE(settings->IsShown());
  EXPECT_FLOAT_EQ(exit->transform()->localPosition().z, 75);
  EXPECT_EQ(manager->LastPopupId(), PopupId::ExitConfirm);
  // The events do not follow the picture: the new popup's show is recorded before the hide of the
  // page below it, although the page has to hide first.
  EXPECT_EQ(events, (std::vector<std::string>{"show Settings", "show ExitConfirm", "hide Settings"}));
  // Still rising: touches stay blocked until it is in place, though the page's hide has ended.
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  Seconds(0.3);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_FLOAT_EQ(DimAlpha(), PopupCamera::kDefaultDummyAlpha);

  events.clear();
  manager->ClosePopup([this] { Record("callback"); });
  Seconds(0.25);
  // On closing, the popup below is announced first, then the caller's callback runs, and the close
  // event comes last. A listener to the close event thus finds the lower popup already showing.
  EXPECT_EQ(events, (std::vector<std::string>{"show Settings", "callback", "close ExitConfirm"}));
  ASSERT_EQ(manager->Stack().size(), 1u);
  EXPECT_EQ(Top(), settings);
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  // The page keeps its id and path while hidden, so the manager still knows what it is showing
  // when the page returns.
  EXPECT_EQ(settings->GetPopupData().PopupId, PopupId::Settings);
  EXPECT_EQ(settings->GetPopupData().ResourcesPath, PopupTemplates::kSettingsPopupPath);
  // Shown again from its hidden pose; under a page the dim fades out but touches stay swallowed.
  auto* page = dynamic_cast<SettingsPopup*>(settings);
  EXPECT_LT(page->_elems.front()->localScale().x, 1);
  Seconds(0.5);
  EXPECT_EQ(page->_elems.front()->localScale(), engine::Vec3::One());
  EXPECT_FLOAT_EQ(DimAlpha(), 0);
  EXPECT_TRUE(camera->BlockColliderEnabled());
  EXPECT_TRUE(camera->CameraEnabled());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

TEST_F(PopupManagerTest, ClosingTheLastPopupTakesTheDimCameraAndColliderAway) {
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.3);
  manager->ClosePopup();
  Seconds(0.25);
  EXPECT_FALSE(manager->IsAnyPopupsOpened());
  // Zero is what the manager reports for an empty stack, so it must not be read as a real popup.
  EXPECT_EQ(manager->LastPopupId(), static_cast<PopupId>(0));
  EXPECT_FALSE(camera->CameraEnabled());
  EXPECT_FALSE(camera->BlockColliderEnabled());
  // Camera and collider are already off here; the dim value is read a little later and must have
  // returned to zero for the next opening.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(DimAlpha(), 0);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  // Nothing left to close or hide.
  manager->ClosePopup([this] { Record("callback"); });
  manager->HidePopup([this] { Record("callback"); });
  manager->RemovePenultPopupFromStack();
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"show ExitConfirm", "close ExitConfirm"}));
}

TEST_F(PopupManagerTest, MusicIsDuckedUnderTheTagItReallyPlaysUnder) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  manager->ShowPopup(PopupId::ExitConfirm);  // hide-first path: ducked at once and again
  Seconds(0.5);
  manager->ClosePopup();
  Seconds(0.5);
  manager->ClosePopup();
  Seconds(0.5);
  using Change = std::tuple<SoundKeyType, std::string, float, float>;
  const Change duck{SoundKeyType::tag, SoundManager::kMusicTag, 0.5f, 0.1f};
  const Change restore{SoundKeyType::tag, SoundManager::kMusicTag, 1.0f, 0.1f};
  // Opening the page ducks once, opening the question over it ducks twice, closing the question
  // changes nothing, and closing the last popup restores the volume.
  EXPECT_EQ(volumeChanges, (std::vector<Change>{duck, duck, duck, restore}));
  // The two classes each have their own constant, so their text is compared. If they drifted
  // apart, ducking would address a tag that no music plays under.
  EXPECT_STREQ(PopupManager::kMusicTag, SoundManager::kMusicTag);
}

TEST_F(PopupManagerTest, AnUnknownIdWarnsAndChangesNothing) {
  manager->ShowPopup(PopupId::ActionSelect);
  Frames(2);
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_FALSE(camera->CameraEnabled());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_TRUE(volumeChanges.empty());
  EXPECT_TRUE(events.empty());
  // The list must hold something before its last entry is read.
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), "Popup with id: ActionSelect not found in dictionary");
}

TEST_F(PopupManagerTest, ALevelChangeMidAnimationDestroysEveryPopupSilently) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.5);
  manager->ClosePopup([this] { Record("callback"); });
  Frames(11);  // the window is one frame from gone; its completion would close it and re-show the page
  // Refs are used because they turn false once the popup is destroyed, which a plain pointer could
  // not show.
  engine::Ref<AbstractPopupScreen> settings(manager->Stack().front());
  engine::Ref<AbstractPopupScreen> exit(manager->Stack().back());
  events.clear();
  volumeChanges.clear();
  levelChanger->StartLoadLevel(LevelId::SelectCharacter, false);
  // No frame has run since the load was started, so the stack is emptied and input released within
  // the call itself.
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  Seconds(1);
  EXPECT_FALSE(settings);
  EXPECT_FALSE(exit);
  EXPECT_TRUE(events.empty());
  using Change = std::tuple<SoundKeyType, std::string, float, float>;
  // Exactly one change is expected, the restore. No show, close or callback may come from the
  // animation that was cut short.
  EXPECT_EQ(volumeChanges, (std::vector<Change>{{SoundKeyType::tag, SoundManager::kMusicTag, 1.0f, 0.1f}}));
  EXPECT_FALSE(camera->CameraEnabled());
  EXPECT_FALSE(camera->BlockColliderEnabled());
  EXPECT_FLOAT_EQ(DimAlpha(), 0);

  // The new scene's factory serves the next popup.
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.3);
  EXPECT_EQ(manager->Stack().size(), 1u);
}

TEST_F(PopupManagerTest, YesOnTheExitQuestionLeavesWithTheMusicBackAndTheCameraOff) {
  // As the scenes pass it: the load starts before the window has dropped out.
  manager->ShowPopup(
      PopupId::ExitConfirm, {},
      {PopupArgument::Of<PopupAction>([this] { levelChanger->StartLoadLevel(LevelId::SelectCharacter, true); })});
  Seconds(0.3);
  // Drops the duck from the opening, so the last entry checked below comes from leaving.
  volumeChanges.clear();
  Top()->gameObject()->GetComponentInChildren<ConfirmExitButton>()->SimulateClick();
  Seconds(2);
  EXPECT_EQ(levelChanger->CurrentLevel(), LevelId::SelectCharacter);
  EXPECT_TRUE(manager->Stack().empty());
  ASSERT_FALSE(volumeChanges.empty());
  // The last change decides what the player hears in the next scene, so it must be the restore and
  // not a late duck.
  EXPECT_FLOAT_EQ(std::get<2>(volumeChanges.back()), PopupManager::kMusicFullVolume);
  EXPECT_FALSE(camera->CameraEnabled());
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

TEST_F(PopupManagerTest, APopupThatCannotBeShownLeavesTheShownOneAsItIs) {
  struct Case {
    const char* name;
    PopupId id;
    bool templateWithoutScreen;
    const char* warning;
  };
  const Case cases[] = {
      {"unknown id", PopupId::ActionSelect, false, "Popup with id: ActionSelect not found in dictionary"},
      {"template without a screen", PopupId::ExitConfirm, true,
       "Popup with id: ExitConfirm AbstractPopupScreen component not found with path: Popups/ConfirmExitPopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the registered template with a bare object, so the id is known but what gets built
    // has no popup screen.
    if (c.templateWithoutScreen)
      engine::Prefabs::Register(PopupTemplates::kConfirmExitPopupPath,
                                [](engine::Transform* parent) { return engine::CreateGameObject("Bare", parent); });
    manager->ShowPopup(PopupId::Settings);
    Seconds(0.5);
    AbstractPopupScreen* settings = Top();
    events.clear();
    volumeChanges.clear();
    manager->ShowPopup(c.id);
    Seconds(0.5);
    ASSERT_EQ(manager->Stack().size(), 1u);
    EXPECT_EQ(Top(), settings);
    // The page must not even begin to hide, so the manager has to find out that the new popup
    // cannot be shown before it touches the current one.
    EXPECT_TRUE(settings->IsShown());
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_TRUE(camera->CameraEnabled());
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_TRUE(InputBlockManager::IsInputEnabled());
    // No duck is recorded, which shows that the music too is left alone until the new popup is
    // known to be usable.
    EXPECT_TRUE(volumeChanges.empty());
    EXPECT_TRUE(events.empty());
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), c.warning);
    manager->ClosePopup();
    Seconds(0.5);
    EXPECT_TRUE(manager->Stack().empty());
    EXPECT_TRUE(InputBlockManager::IsInputEnabled());
    EXPECT_FALSE(camera->CameraEnabled());
    // The template registry is shared, so the real templates are put back for whatever runs next.
    PopupTemplates::Register();
  }
}

TEST_F(PopupManagerTest, APopupWaitingForTheOneBelowToHideGoesWithALevelChange) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  manager->ShowPopup(PopupId::ExitConfirm);
  // Three frames into the 0.2 s hide, the new popup is still waiting and not yet in the stack, so
  // emptying the stack alone would leave it behind.
  Frames(3);
  levelChanger->StartLoadLevel(LevelId::SelectCharacter, false);
  Seconds(1);
  EXPECT_TRUE(manager->Stack().empty());
  // The search includes inactive objects, because a waiting popup may be one of them.
  EXPECT_EQ(manager->gameObject()->GetComponentInChildren<ConfirmExitPopup>(true), nullptr);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
}

TEST_F(PopupManagerTest, AnchorsFollowThePopupCameraOnEveryShow) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  AbstractPopupScreen* settings = Top();
  auto* anchor = engine::CreateGameObject("Corner", settings->transform())->AddComponent<engine::CameraAnchor>();
  // The empty entry checks that the manager passes over a missing anchor.
  settings->_anchors = {anchor, nullptr};
  // The anchor was added after the page had been shown, so it gets its camera only when the page
  // is shown again.
  EXPECT_EQ(anchor->camera(), nullptr);
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.5);
  manager->ClosePopup();
  Seconds(0.5);
  EXPECT_EQ(anchor->camera(), camera->Camera());
}

TEST_F(PopupManagerTest, TheSettingsExitButtonAsksWithTheScenesOwnExitOrIsHiddenWithoutOne) {
  // The fixture's scenes have no controller, so no exit.
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  // Inactive objects are included, since the button is expected to be hidden here.
  auto* exitButton = Top()->gameObject()->GetComponentInChildren<ExitQuestionButton>(true);
  ASSERT_NE(exitButton, nullptr);
  EXPECT_FALSE(exitButton->gameObject()->activeSelf());
  // The simulated click reaches the hidden button all the same, so the button itself has to refuse
  // and warn.
  exitButton->SimulateClick();
  Seconds(0.5);
  EXPECT_EQ(manager->LastPopupId(), PopupId::Settings);
  EXPECT_EQ(warnings.back(), "ExitQuestionButton: this scene has no exit; the exit question is not asked");

  world.RegisterScene("WithExit", [] {
    engine::GameObject* root = engine::CreateGameObject("Scene");
    auto* controller = root->AddComponent<SceneWithExit>();
    auto* context = root->AddComponent<engine::di::SceneContext>();
    // The scene's container gets the popup installer and the controller; with the controller
    // bound, the button finds an exit and stays visible.
    context->installers.push_back(CommonPopupInstaller::Install);
    context->installers.push_back(
        [controller](engine::di::Container& c) { c.Bind<AbstractSceneController>().FromInstance(controller); });
  });
  world.LoadScene("WithExit");
  Frames(2);
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  exitButton = Top()->gameObject()->GetComponentInChildren<ExitQuestionButton>(true);
  ASSERT_NE(exitButton, nullptr);
  EXPECT_TRUE(exitButton->gameObject()->activeSelf());
  exitButton->SimulateClick();
  Seconds(0.5);
  ASSERT_EQ(manager->LastPopupId(), PopupId::ExitConfirm);
  Top()->gameObject()->GetComponentInChildren<ConfirmExitButton>()->SimulateClick();
  // No frame has run since the click, so the exit action is called within it.
  EXPECT_EQ(sceneExits, 1);
}

TEST_F(PopupManagerTest, TheExitActionComesFromTheOpenerAndRunsWithoutWaitingForTheClose) {
  int exits = 0;
  manager->ShowPopup(PopupId::ExitConfirm, {}, {PopupArgument::Of<PopupAction>([&exits] { ++exits; })});
  Seconds(0.3);
  auto* popup = dynamic_cast<ConfirmExitPopup*>(Top());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->HasExitAction());
  auto* yes = popup->gameObject()->GetComponentInChildren<ConfirmExitButton>();
  ASSERT_NE(yes, nullptr);
  yes->SimulateClick();
  // The action runs within the click while the window is still in the stack, so an action must not
  // count on the popup being gone.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(manager->Stack().size(), 1u);  // still dropping out
  Seconds(0.25);
  EXPECT_TRUE(manager->Stack().empty());

  // Opened without arguments (by an open button) it has no action, and yes only closes.
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.3);
  popup = dynamic_cast<ConfirmExitPopup*>(Top());
  EXPECT_FALSE(popup->HasExitAction());
  popup->gameObject()->GetComponentInChildren<ConfirmExitButton>()->SimulateClick();
  Seconds(0.25);
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_EQ(exits, 1);
}

TEST_F(PopupManagerTest, TheCloseButtonGrowsInAfterItsDelayOrIsThereAtOnce) {
  manager->ShowPopup(PopupId::Settings);  // delay 0
  EXPECT_EQ(Top()->_closeButton->localScale(), engine::Vec3::One());
  Seconds(0.5);
  manager->ClosePopup();
  Seconds(0.5);
  // The checks fall 0.25, 0.65 and 1.15 s after opening: inside the delay, partway through the
  // growth, and after its end.
  manager->ShowPopup(PopupId::ExitConfirm);  // delay 0.5 s, grows over 0.5 s
  Seconds(0.25);
  engine::Transform* close = Top()->_closeButton;
  EXPECT_EQ(close->localScale(), engine::Vec3::Zero());
  Seconds(0.4);
  EXPECT_GT(close->localScale().x, 0);
  EXPECT_LT(close->localScale().x, 1);
  Seconds(0.5);
  EXPECT_EQ(close->localScale(), engine::Vec3::One());
}

TEST_F(PopupManagerTest, TrimmingDropsOnlyHiddenPopupsAndRaisesNothing) {
  manager->ShowPopup(PopupId::Settings);
  Seconds(0.5);
  manager->ShowPopup(PopupId::ExitConfirm);
  Seconds(0.5);
  events.clear();
  // Indices beyond either end of the stack are ignored.
  manager->RemovePopupFromStack(5);
  manager->RemovePopupFromStack(-1);
  EXPECT_EQ(manager->Stack().size(), 2u);
  // The shown popup on top survives even this call; only the hidden page below it is dropped.
  manager->RemoveAllFromStack();
  ASSERT_EQ(manager->Stack().size(), 1u);
  EXPECT_EQ(manager->LastPopupId(), PopupId::ExitConfirm);
  // With one popup left there is none below the top, so nothing is removed.
  manager->RemovePenultPopupFromStack();
  EXPECT_EQ(manager->Stack().size(), 1u);
  Frames(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(PopupManagerTest, WithoutAFactoryNothingShowsAndAFreedFactoryIsNotKept) {
  PopupFactory* factory = manager->Factory();
  ASSERT_NE(factory, nullptr);
  // The scene's container goes with its scene; its factory must not stay registered.
  world.LoadScene("Nowhere");  // no such scene: nothing changes
  // This scene has no context and so no factory. Once it has replaced the old one, the manager
  // must hold null and not a pointer into the freed container.
  world.RegisterScene("Bare", [] {});
  world.LoadScene("Bare");
  Frames(2);
  EXPECT_EQ(manager->Factory(), nullptr);
  manager->ShowPopup(PopupId::Settings);
  Frames(2);
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_FALSE(camera->CameraEnabled());
}

// The popup a scene's own button opens is built hidden a moment after the scene loads, so the
// first tap shows that one instead of building; once it closes, the next one is built the same way.
// Popups opened from inside a popup (the exit question) are not built ahead, and a level change
// takes the hidden ones with it.
TEST_F(PopupManagerTest, TheScenesButtonPopupIsBuiltAheadAndItsFirstShowUsesThatOne) {
  world.RegisterScene(LevelName(LevelId::Coloring), [] {
    engine::GameObject* root = engine::CreateGameObject("Scene");
    root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
    engine::CreateGameObject("SettingsButton", root->transform())->AddComponent<PopupOpenButton>()->_popupId =
        PopupId::Settings;
  });
  levelChanger->StartLoadLevel(LevelId::Coloring, false);
  Frames(1);
  EXPECT_EQ(manager->Prebuilt(PopupId::Settings), nullptr) << "built during the switch, not after it";
  // Waits three frames past the delay, so the check does not sit on its exact edge.
  Seconds(PopupManager::kPrebuildDelay + 0.05);
  engine::Ref<AbstractPopupScreen> ahead(manager->Prebuilt(PopupId::Settings));
  ASSERT_TRUE(ahead);
  EXPECT_FALSE(ahead->gameObject()->activeSelf());
  // The exit question is opened from inside the settings page and not by a button of the scene, so
  // it is not built ahead.
  EXPECT_EQ(manager->Prebuilt(PopupId::ExitConfirm), nullptr);
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_TRUE(events.empty()) << "nothing is shown while it waits";

  manager->ShowPopup(PopupId::Settings);
  // Comparing pointers proves that the waiting popup itself is shown and not a second copy.
  EXPECT_EQ(Top(), ahead.get());
  EXPECT_TRUE(ahead->gameObject()->activeInHierarchy());
  // Showing the waiting popup uses it up, so the manager no longer offers it.
  EXPECT_EQ(manager->Prebuilt(PopupId::Settings), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"show Settings"}));
  Seconds(1);
  EXPECT_TRUE(ahead->IsShown());

  manager->ClosePopup();
  Seconds(1);
  EXPECT_TRUE(manager->Stack().empty());
  EXPECT_FALSE(ahead) << "a closed popup goes as before";
  // The closed popup has been destroyed and another one built in its place, so the next tap is
  // served the same way.
  engine::Ref<AbstractPopupScreen> next(manager->Prebuilt(PopupId::Settings));
  ASSERT_TRUE(next);

  levelChanger->StartLoadLevel(LevelId::MainMenu, false);
  Frames(2);
  // The waiting popup belongs to the scene that has ended and must go with it, although it was
  // never in the stack.
  EXPECT_FALSE(next);
  EXPECT_EQ(manager->Prebuilt(PopupId::Settings), nullptr);
}

// A phone of 2:1 or taller is narrower than the popups' reference picture; fitted to height, their
// sides (the close button, the outer link pills) would fall off the screen.
TEST_F(PopupManagerTest, OnTallPhonesThePopupsShowTheirWholeReferenceWidth) {
  // The aspect ratios run from about 0.46 through 0.5 and 0.56 to 0.75, so both narrow and wide
  // pictures are covered.
  for (auto [w, h] : {std::pair{270, 585}, std::pair{270, 540}, std::pair{270, 480}, std::pair{360, 480}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    Common::DeviceInfo device;  // the screen facts are read when the device info is made
    for (PopupId id : {PopupId::Settings, PopupId::ExitConfirm}) {
      SCOPED_TRACE(PopupIdName(id));
      manager->ShowPopup(id);
      Seconds(0.5);
      const engine::Camera* cam = camera->Camera();
      // The visible half width is the orthographic size times the aspect: at 270 by 540 a size of
      // 10 would show 5 units to each side. Narrow screens therefore need a larger size, and the
      // next check keeps the height from being cut on wide ones.
      EXPECT_GE(cam->orthographicSize * cam->aspect(), PopupCamera::kReferenceHalfWidth - 0.01f);
      EXPECT_GE(cam->orthographicSize, PopupCamera::kReferenceHalfHeight - 0.01f);
      manager->HidePopup();
      Seconds(0.5);
    }
  }
}
