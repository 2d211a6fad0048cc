#include "engine/render/animation/animator.h"

#include "engine/scene/loop.h"

namespace Engine {
namespace {

auto& ParameterNamed(auto& parameters, std::string_view name) {
    const auto found = parameters.find(name);
    if (found == parameters.end()) {
        throw DataError("the animator has no parameter \"{}\"", name);
    }
    return found->second;
}

}  // namespace

void Animator::Transition::Describe(Type<Transition>& type) {
    type.Field("to", &Transition::to)
        .Field("when", &Transition::when)
        .Field("atEnd", &Transition::atEnd)
        .Field("fade", &Transition::fade);
}

void Animator::State::Describe(Type<State>& type) {
    type.Field("name", &State::name)
        .Field("clip", &State::clip)
        .Field("speed", &State::speed)
        .Field("transitions", &State::transitions)
        .Field("onEnd", &State::onEnd);
}

void Animator::Layer::Describe(Type<Layer>& type) {
    type.Field("states", &Layer::states);
}

void Animator::Describe(Type<Animator>& type) {
    type.Field("parameters", &Animator::parameters)
        .Field("layers", &Animator::layers)
        .Field("useRealTime", &Animator::useRealTime)
        .AfterRead(&Animator::Check);
}

void Animator::Check() {
    for (const Layer& layer : layers) {
        if (layer.states.empty()) {
            throw DataError("an animator's layer needs a state");
        }
        for (const State& state : layer.states) {
            for (const Transition& transition : state.transitions) {
                layer.IndexOf(transition.to);
                for (const auto& [name, value] : transition.when) {
                    GetBool(name);
                }
            }
        }
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    ParameterNamed(parameters, name) = value;
}

bool Animator::GetBool(std::string_view name) const {
    return ParameterNamed(parameters, name);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
    if (layer < 0 || layer >= std::ssize(layers)) {
        throw DataError("the animator has no layer {}", layer);
    }
    Layer& chosen = layers[layer];
    const int index = chosen.IndexOf(state);
    chosen.Enter(index, normalizedDuration * chosen.states[index].Length());
}

const std::string& Animator::StateName(int layer) const {
    return layers.at(layer).states[layers[layer].current].name;
}

void Animator::OnWake() {
    for (Layer& layer : layers) {
        for (const State& state : layer.states) {
            layer.mixer.Add(state.clip.get(), Owner());
        }
    }
    isBound = true;
}

void Animator::OnEnable() {
    if (!isBound) {
        return;
    }
    for (Layer& layer : layers) {
        layer.Enter(0, 0.0f);
    }
    Loop::At(Phase::Animation).Add(this, &Animator::Update);
}

void Animator::OnDisable() {
    Loop::At(Phase::Animation).Remove(this, &Animator::Update);
}

void Animator::Update() {
    for (Layer& layer : layers) {
        if (IsActiveAndEnabled()) {  // The end of a clip may have switched it off.
            TakeOpenTransition(layer);
            Advance(layer, useRealTime ? Time::UnscaledDelta() : Time::Delta());
        }
    }
}

void Animator::TakeOpenTransition(Layer& layer) const {
    const auto holds = [&](const auto& condition) { return GetBool(condition.first) == condition.second; };
    for (const Transition& transition : layer.states[layer.current].transitions) {
        if ((layer.hasEnded || !transition.atEnd) && std::ranges::all_of(transition.when, holds)) {
            layer.Enter(layer.IndexOf(transition.to), transition.fade);
            return;
        }
    }
}

void Animator::Advance(Layer& layer, float deltaTime) {
    const State& state = layer.states[layer.current];
    const float length = state.Length();
    const bool loops = length > 0.0f && state.clip->loop;
    layer.faded += deltaTime;
    layer.played += deltaTime * std::abs(state.speed);

    const bool endsNow = layer.played >= length && (loops || !layer.hasEnded);
    layer.hasEnded |= endsNow;
    layer.played = loops ? Repeat(layer.played, length) : std::min(layer.played, length);
    layer.Show();
    if (endsNow) {
        state.onEnd.Raise();
    }
}

int Animator::Layer::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    if (found == states.end()) {
        throw DataError("the animator has no state \"{}\"", name);
    }
    return static_cast<int>(found - states.begin());
}

void Animator::Layer::Enter(int state, float fadeSeconds) {
    mixer.Hold();
    current = state;
    played = faded = 0.0f;
    hasEnded = false;
    fadeTime = fadeSeconds;
}

void Animator::Layer::Show() {
    const State& state = states[current];
    const float weight = fadeTime > 0.0f ? SmoothStep(0.0f, fadeTime, faded) : 1.0f;
    mixer.Show(current, state.speed < 0.0f ? state.Length() - played : played, weight);
}

}  // namespace Engine
