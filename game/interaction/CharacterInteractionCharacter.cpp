/*
 * Runs one animation as a chain of steps: LaunchAnimation hides the character,
 * HideCharacterComplete moves it to its waypoint, ShowCharacterComplete lets the item shrink if it
 * takes part, RebindItem hands it over, SetTypeTrigger starts the action and AnimationComplete
 * ends it. Each step starts the next through an animator event, a timer, a tween's end or a direct
 * call. The steps share _animationType and _animating, so a launch is refused while another runs.
 * Initialize must come before the first launch, since waypoints, item and button locks are reached
 * through the scene.
 */
#include "game/interaction/CharacterInteractionCharacter.h"

#include <cmath>
#include <string>

#include "app/session/SessionService.h"
#include "app/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/interaction/CharacterInteractionScene.h"

namespace {
using Type = CharacterInteractionAnimationType;

std::string NameOf(Type type) { return std::string(Common::Utils::StringEnumConverter::NameOf(type).value_or("?")); }
}  // namespace

// A value past the table gives the empty name, which AnimatorHas refuses, so such a type runs on
// the timer like any missing trigger. ItemWithBackground has value 2 and gives "Action_2".
const char* CharacterInteractionCharacter::TriggerOf(AnimationType type) {
  const auto index = static_cast<size_t>(type);
  return index < _animationClipsNames.size() ? _animationClipsNames[index] : "";
}

// Both services are optional; the code below tests each pointer before using it.
void CharacterInteractionCharacter::Inject(engine::di::Container& c) {
  ColoringItem::Inject(c);
  _soundManager = c.TryResolve<SoundManager>();
  _sessionService = c.TryResolve<SessionService>();
}

// The event names must match those in the clips. The same four methods are also reached by timers
// or direct calls, so they can't assume that a clip is playing.
void CharacterInteractionCharacter::Awake() {
  ColoringItem::Awake();
  OnAnimationEvent("HideCharacterComplete", [this](const engine::AnimationEvent&) { HideCharacterComplete(); });
  OnAnimationEvent("ShowCharacterComplete", [this](const engine::AnimationEvent&) { ShowCharacterComplete(); });
  OnAnimationEvent("RebindItem", [this](const engine::AnimationEvent&) { RebindItem(); });
  OnAnimationEvent("AnimationComplete", [this](const engine::AnimationEvent&) { AnimationComplete(); });
}

void CharacterInteractionCharacter::Start() {
  ColoringItem::Start();
  _scaleModifier = transform()->localScale().x;
  // The negated test also catches NaN, which compares false with everything. RebindItem divides by
  // this value, so it must not be zero.
  if (!(std::abs(_scaleModifier) > 1e-6f)) {
    engine::Log::Error("CharacterInteractionCharacter '" + gameObject()->name() +
                       "': no scale to keep the item's size by; taken as 1");
    _scaleModifier = 1;
  }
}

const SessionData* CharacterInteractionCharacter::Session() const {
  return _sessionService ? &_sessionService->Data() : nullptr;
}

// Without a session the item is None, which selects entry 0 of the holders and sets the animator's
// number from None.
ItemId CharacterInteractionCharacter::SessionItem() const {
  const SessionData* data = Session();
  return data ? data->ItemId : ItemId::None;
}

void CharacterInteractionCharacter::Initialize(CharacterInteractionScene* scene,
                                               engine::Animator* backgroundItemAnimator) {
  _scene = scene;
  _backgroundItemAnimator = backgroundItemAnimator;
  if (engine::Animator* animator = Animator(); animator && AnimatorHas(Number))
    animator->SetInteger(Number, static_cast<int>(SessionItem()));
}

void CharacterInteractionCharacter::LaunchNextAnimation() {
  // Steps through 1, 2, 3 and round again: None (0) gives 1, 1 gives 2, 2 gives 3, and 3 % 3 + 1
  // gives 1.
  const int next = static_cast<int>(_animationType) % 3 + 1;
  LaunchAnimation(static_cast<Type>(next));
}

void CharacterInteractionCharacter::LaunchAnimation(AnimationType type) {
  // None passes even during an animation. It clears _animating, so an AnimationComplete arriving
  // later returns at once.
  if (_animating && type != Type::None) {
    engine::Log::Warning("CharacterInteractionCharacter '" + gameObject()->name() + "': " + NameOf(type) +
                         " asked while " + NameOf(_animationType) + " plays; ignored");
    return;
  }
  if (type != Type::None && _scene) _scene->BlockAnimationButtons();
  _animationType = type;
  _animating = type != Type::None;
  engine::Transform* wp = _scene ? _scene->GetProperWP(type) : nullptr;
  if (!wp) {
    if (type != Type::None)
      engine::Log::Error("CharacterInteractionCharacter '" + gameObject()->name() + "': no waypoint for " +
                         NameOf(type) + "; it plays where it stands");
    ShowCharacterComplete();
    return;
  }
  const engine::Vec3 at = transform()->position();
  const engine::Vec3 target = wp->position();
  // The limit is squared, so it is about 0.32 units: an offset of (0.2, 0.2) gives 0.08 and skips
  // the hiding, while (0.3, 0.2) gives 0.13 and does not. Depth is left out of the test and taken
  // from the waypoint; parent and scale stay as they are.
  if ((at.xy() - target.xy()).SqrLength() < kAtWaypointSqrDistance) {
    transform()->SetPosition({at.x, at.y, target.z});
    ShowCharacterComplete();
    return;
  }
  if (_soundManager) _soundManager->PlaySfx(kMoveCharacterSound);
  // The flag stays raised until HideCharacterComplete lowers it, which asks for the character to
  // be shown again.
  if (AnimatorHas(SHOW_HIDE_ANIM_PARAN_NAME)) Animator()->SetBool(SHOW_HIDE_ANIM_PARAN_NAME, true);
  else After(kNoAnimationDelay, &CharacterInteractionCharacter::HideCharacterComplete);
}

void CharacterInteractionCharacter::HideCharacterComplete() {
  engine::Transform* wp = _scene ? _scene->GetProperWP(_animationType) : nullptr;
  // A flight home after a drop ends here, so the drag is free again once the character is hidden.
  engine::tween::Complete(transform());
  // The flight is finished before this move, so it can't pull the character off the waypoint. The
  // scale read in Start is written again because the parent has changed.
  if (wp) {
    transform()->SetParent(wp, false);
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale({_scaleModifier, _scaleModifier, _scaleModifier});
  }
  if (AnimatorHas(SHOW_HIDE_ANIM_PARAN_NAME)) Animator()->SetBool(SHOW_HIDE_ANIM_PARAN_NAME, false);
  else After(kNoAnimationDelay, &CharacterInteractionCharacter::ShowCharacterComplete);
}

// The last test wins over both ignore flags and holds for any type. For ItemWithBackground with
// its ignore flag set, the item still takes part if _useItemWithBackgroundAnimation is true.
bool CharacterInteractionCharacter::ItemTakesPart() const {
  const SessionData* data = Session();
  if (!data) return false;
  return (_animationType == Type::CharacerWithItem && !data->_ignoreItemOnAnimationWithItem()) ||
         (_animationType == Type::ItemWithBackground && !data->_ignoreItemOnAnimationWithBackground()) ||
         data->_useItemWithBackgroundAnimation();
}

void CharacterInteractionCharacter::ShowCharacterComplete() {
  if (_animationType == Type::None) return;
  engine::Transform* item = _scene ? _scene->Item() : nullptr;
  if (item && ItemTakesPart()) {
    const SessionData* data = Session();
    // No shrinking here: the item jumps to its holder and the action starts in the same call.
    if (data && data->_immediateItemTranslation()) {
      RebindItem();
      return;
    }
    // RestoreItem may still be growing the item from the previous animation; two scale tweens
    // would fight over it.
    engine::tween::Kill(item);
    // The action waits for the item to vanish, because RebindItem sets the trigger only when this
    // tween completes. The callback captures this, hence the link to the component.
    engine::tween::Scale(item, 0.0f, kItemHideTime)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([this] { RebindItem(); })
        .SetLink(this);
    return;
  }
  SetTypeTrigger();
}

// An empty entry falls back to the first holder as well. An empty list gives null without a log
// here; RebindItem reports it.
engine::Transform* CharacterInteractionCharacter::ItemHolder(ItemId item) const {
  const auto index = static_cast<size_t>(item);
  if (index < _itemInCharacterWPs.size() && _itemInCharacterWPs[index]) return _itemInCharacterWPs[index];
  if (_itemInCharacterWPs.empty()) return nullptr;
  engine::Log::Error("CharacterInteractionCharacter '" + gameObject()->name() + "': no holder for item " +
                     std::to_string(static_cast<int>(item)) + "; it goes to the first holder");
  return _itemInCharacterWPs.front();
}

// Ends in SetTypeTrigger even when there is no item or no holder, so the animation still plays and
// can complete.
void CharacterInteractionCharacter::RebindItem() {
  engine::Transform* item = _scene ? _scene->Item() : nullptr;
  const ItemId id = SessionItem();
  if (item) {
    if (engine::Transform* holder = ItemHolder(id)) {
      item->SetParent(holder, false);
      item->SetLocalPosition({0, 0, 0});
      // Cancels the character's scale: at 0.8 the item gets 1.25, and 0.8 * 1.25 is 1, its normal
      // size under the waypoint.
      const float s = 1.0f / _scaleModifier;
      item->SetLocalScale({s, s, s});
      item->SetLocalRotation(engine::Quat::Identity());
    } else {
      engine::Log::Error("CharacterInteractionCharacter '" + gameObject()->name() +
                         "': no item holders; the item stays where it is");
    }
  }
  // Rebinding comes after the item's change of parent. The number is written again before the
  // trigger is set, so the action starts with the session's item selected.
  if (engine::Animator* animator = Animator(); animator && animator->HasController()) {
    animator->Rebind();
    if (AnimatorHas(Number)) animator->SetInteger(Number, static_cast<int>(id));
  }
  SetTypeTrigger();
}

// Only the character's animator decides when the animation ends; the background is triggered
// alongside and never waited for.
void CharacterInteractionCharacter::SetTypeTrigger() {
  const char* trigger = TriggerOf(_animationType);
  if (AnimatorHas(trigger)) Animator()->SetTrigger(trigger);
  else After(kNoAnimationDelay, &CharacterInteractionCharacter::AnimationComplete);
  // A background object without this animation is left alone.
  if (_backgroundItemAnimator && _backgroundItemAnimator->HasParameter(trigger))
    _backgroundItemAnimator->SetTrigger(trigger);
}

void CharacterInteractionCharacter::AnimationComplete() {
  // A second completion of the same animation, from an event or a timer, stops here, so the
  // buttons are unlocked and the animation counted once.
  if (!_animating) return;
  const Type type = _animationType;
  // Cleared before the unlock, so a launch made from there is not refused. The type is copied
  // first, because such a launch would overwrite _animationType.
  _animating = false;
  if (_scene) _scene->UnlockAnimationButtons(type);
  const SessionData* data = Session();
  const ItemId id = SessionItem();
  const bool useItemWithBackground = data && data->_useItemWithBackgroundAnimation();
  const bool ignoreWithBackground = data && data->_ignoreItemOnAnimationWithBackground();
  if ((type == Type::CharacerWithItem || (type == Type::ItemWithBackground && !ignoreWithBackground) ||
       useItemWithBackground) &&
      _scene && _scene->Item()) {
    // The item leaves the character before the animator is rebound, the reverse of the handover in
    // RebindItem.
    _scene->RestoreItem();
    if (engine::Animator* animator = Animator(); animator && animator->HasController()) {
      animator->Rebind();
      if (AnimatorHas(Number)) animator->SetInteger(Number, static_cast<int>(id));
    }
  }
  // Only these two pairs move the character to _root afterwards, for example Item4 with
  // ItemWithBackground but not with CharacterWithBackground.
  if ((id == ItemId::None && type == Type::CharacterWithBackground) ||
      (id == ItemId::Item4 && type == Type::ItemWithBackground)) {
    _assignRootOffset = true;
    StartCoroutine(AssignRootOffsetNextFrame());
  }
}

// Waits one frame, then reads the position of _root before rebinding, while the animator's state
// is still in place. The flag is cleared at the end, so a second pending run does nothing.
engine::Coroutine CharacterInteractionCharacter::AssignRootOffsetNextFrame() {
  co_await engine::NextFrame{};
  if (!_assignRootOffset) co_return;
  if (_root) transform()->SetPosition(_root->position());
  if (engine::Animator* animator = Animator(); animator && animator->HasController()) {
    animator->Rebind();
    if (AnimatorHas(Number)) animator->SetInteger(Number, static_cast<int>(SessionItem()));
  }
  _assignRootOffset = false;
}

// The empty name counts as absent. A true result also proves that Animator() is not null, which
// callers rely on when they use it without another test.
bool CharacterInteractionCharacter::AnimatorHas(const char* parameter) const {
  engine::Animator* animator = Animator();
  return animator && parameter && *parameter && animator->HasController() && animator->HasParameter(parameter);
}

// The step reads _animationType when it runs, not when it was scheduled.
void CharacterInteractionCharacter::After(float seconds, void (CharacterInteractionCharacter::*step)()) {
  engine::tween::DelayedCall(seconds, [this, step] { (this->*step)(); }).SetLink(this);
}
