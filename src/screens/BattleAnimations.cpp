/*
 * Builds the battle screen's animation clips from timed keys and registers them as named states on
 * the animators it is given. Each public method fills one animator and sets its default state;
 * clips then move on through a named next state or through transitions on a trigger or bool.
 * Nothing is kept here, and state names must match the strings that callers play.
 */
#include "screens/BattleAnimations.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/Animator.h"

namespace {

using Channel = engine::AnimationClip::Channel;
using Key = engine::AnimationClip::Key;
using Keys = std::vector<Key>;

// Idle movements run a few rounds after the state is entered, then rest on their first frame: a
// screen waiting for the player's tap stays still and needs no new frames.
constexpr int kBreaths = 1;   // the enemy's bob: one breath at the screen's opening, a new enemy, after a hit
constexpr int kPulses = 3;    // the chosen place's glow

engine::AnimationClip::Track Track(Channel channel, Keys keys) { return {channel, std::move(keys)}; }

// `rounds` turns of one cycle of `period` seconds, whose last key repeats its first.
Keys Rounds(std::initializer_list<Key> cycle, float period, int rounds) {
    Keys keys;
    // Later rounds skip the key at time 0, since the previous round's last key already stands at
    // that moment. The cycle 0, 0.8, 1.6 with period 1.6 and three rounds gives seven keys: 0,
    // 0.8, 1.6, 2.4, 3.2, 4.0 and 4.8.
    for (int round = 0; round < rounds; ++round)
        for (const Key& key : cycle)
            if (round == 0 || key.time > 0) keys.push_back({key.time + period * static_cast<float>(round), key.value});
    return keys;
}

// Every enemy clip sets all four channels, so entering one undoes whatever the previous left behind.
engine::AnimationClip EnemyClip(float duration, Keys x, Keys y, Keys alpha, Keys scale, std::string next = {}) {
    engine::AnimationClip clip;
    clip.duration = duration;
    clip.tracks = {Track(Channel::OffsetX, std::move(x)), Track(Channel::OffsetY, std::move(y)),
                   Track(Channel::Alpha, std::move(alpha)), Track(Channel::Scale, std::move(scale))};
    clip.next = std::move(next);
    return clip;
}

}  // namespace

void BattleAnimations::Enemy(engine::Animator& animator) {
    // Must equal the time of the last key in both cycles below, or the rounds would overlap or
    // leave gaps when kBreaths is raised.
    constexpr float kBreath = 2.4f;
    animator.AddState("Enemy_idle", EnemyClip(kBreath * kBreaths, {{0, 0}},
                                              Rounds({{0, 0}, {1.2f, -8}, {2.4f, 0}}, kBreath, kBreaths), {{0, 1}},
                                              Rounds({{0, 1}, {1.2f, 1.015f}, {2.4f, 1}}, kBreath, kBreaths)));
    // Every track is back at its resting value by 0.36 s, before the clip ends at 0.4 s, so the
    // idle state takes over without a jump.
    animator.AddState("Enemy_hurt",
                      EnemyClip(0.4f, {{0, 0}, {0.05f, -16}, {0.12f, 14}, {0.2f, -9}, {0.28f, 5}, {0.36f, 0}}, {{0, 0}},
                                {{0, 1}, {0.06f, 0.35f}, {0.14f, 1}, {0.22f, 0.5f}, {0.3f, 1}},
                                {{0, 1}, {0.08f, 0.93f}, {0.2f, 1}}, "Enemy_idle"));
    // Names no next state, so the enemy stays at alpha 0, 26 lower and at 0.72 scale until another
    // enemy state is entered and resets all four channels.
    animator.AddState("Enemy_die",
                      EnemyClip(0.65f, {{0, 0}}, {{0, 0}, {0.65f, 26}}, {{0, 1}, {0.65f, 0}},
                                {{0, 1}, {0.65f, 0.72f}}));
    animator.SetDefaultState("Enemy_idle");
}

void BattleAnimations::PlayerHurt(engine::Animator& animator) {
    engine::AnimationClip rest;
    rest.tracks = {Track(Channel::Alpha, {{0, 0}})};
    engine::AnimationClip flash;
    flash.duration = 0.5f;
    // Two flashes, the second weaker: peaks of 0.65 at 0.06 s and 0.45 at 0.3 s. It ends on 0, the
    // value the resting state holds.
    flash.tracks = {Track(Channel::Alpha, {{0, 0}, {0.06f, 0.65f}, {0.2f, 0.15f}, {0.3f, 0.45f}, {0.5f, 0}})};
    flash.next = "HurtAnimation_idle";
    animator.AddState("HurtAnimation_idle", rest);
    animator.AddState("HurtAnimation_gethurt", flash);
    animator.SetDefaultState("HurtAnimation_idle");
}

void BattleAnimations::ResultPanel(engine::Animator& animator, const std::string& openOperation) {
    engine::AnimationClip closed;
    closed.tracks = {Track(Channel::Alpha, {{0, 0}})};
    engine::AnimationClip open;
    open.duration = 0.45f;
    // The card is fully opaque at 0.3 s while it still slides and grows until 0.45 s.
    open.tracks = {Track(Channel::Alpha, {{0, 0}, {0.3f, 1}}), Track(Channel::OffsetY, {{0, 140}, {0.45f, 0}}),
                   Track(Channel::Scale, {{0, 0.92f}, {0.45f, 1}})};
    // Fires at time 0, so the panel is made visible before the slide can be seen. The name must be
    // the one the operation was bound under.
    open.events = {{0, openOperation}};
    animator.AddState("Result_closed", closed);
    animator.AddState("Result_show", open);
    animator.SetDefaultState("Result_closed");
    // No transition leads back to the closed state, so the trigger opens the panel and nothing
    // here closes it.
    animator.AddTransition({"Result_closed", "Result_show", "show", "", true});
}

void BattleAnimations::MapHighlight(engine::Animator& animator, const std::vector<engine::Point>& places) {
    engine::AnimationClip idle;
    idle.tracks = {Track(Channel::Alpha, {{0, 0}})};
    animator.AddState("ChooseMap_idle", idle);
    // The index in the vector becomes the state's name, so the order of places is part of the
    // contract: three places give "ChooseMap_0" to "ChooseMap_2".
    for (std::size_t id = 0; id < places.size(); ++id) {
        constexpr float kPulse = 1.6f;
        engine::AnimationClip pulse;
        // 1.6 s times three rounds is 4.8 s, exactly the last key that Rounds produces. The pulse
        // ends at alpha 1 and scale 1, which keeps the glow lit.
        pulse.duration = kPulse * kPulses;
        pulse.tracks = {Track(Channel::OffsetX, {{0, places[id].x}}), Track(Channel::OffsetY, {{0, places[id].y}}),
                        Track(Channel::Alpha, Rounds({{0, 1}, {0.8f, 0.55f}, {1.6f, 1}}, kPulse, kPulses)),
                        Track(Channel::Scale, Rounds({{0, 1}, {0.8f, 1.12f}, {1.6f, 1}}, kPulse, kPulses))};
        animator.AddState("ChooseMap_" + std::to_string(id), pulse);
    }
    animator.SetDefaultState("ChooseMap_idle");
}

void BattleAnimations::PlayerCall(engine::Animator& animator) {
    engine::AnimationClip rest;
    rest.tracks = {Track(Channel::OffsetY, {{0, 0}})};
    engine::AnimationClip hop;
    hop.duration = 0.36f;
    // Negative offsets lift the figure: 16 up, down again at 0.26 s, then a small rebound of 4
    // that ends at rest.
    hop.tracks = {Track(Channel::OffsetY, {{0, 0}, {0.14f, -16}, {0.26f, 0}, {0.31f, -4}, {0.36f, 0}})};
    animator.AddState("Player_idle", rest);
    animator.AddState("Player_call", hop);
    animator.SetDefaultState("Player_idle");
    // The two transitions test the same bool for opposite values from any state, so whoever sets
    // "call" must clear it again to bring the figure back to rest.
    animator.AddTransition({"*", "Player_call", "", "call", true});
    animator.AddTransition({"*", "Player_idle", "", "call", false});
}
