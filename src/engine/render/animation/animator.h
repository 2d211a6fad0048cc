// Named states that each play a clip, and the boolean parameters that lead from one to another:
//
//   "Animator": {"parameters": {"Open": false}, "layers": [{"states": [
//       {"name": "Shut", "transitions": [{"to": "Raised", "when": {"Open": true}, "fade": 1.5}]},
//       {"name": "Raised", "clip": "animations/barrier_up", "onEnd": ["Gate.OnRaised"],
//        "transitions": [{"to": "Shut", "when": {"Open": false}, "fade": 1.5}]}]}]}
#pragma once

#include "engine/render/animation/clip_mixer.h"

namespace Engine {

/// Each layer is in one state at a time. Being enabled starts them all again, each in its first state.
class Animator : public Component {
public:
    using Parameters = std::map<std::string, bool, std::less<>>;

    struct Transition {
        static void Describe(Type<Transition>& type);

        std::string to;
        Parameters when;     ///< All of these must hold.
        bool atEnd = false;  ///< Waits until the clip has played through once.
        float fade = 0.0f;   ///< Seconds.
    };

    struct State {
        static void Describe(Type<State>& type);
        float Length() const { return clip ? clip->Length() : 0.0f; }

        std::string name;
        std::shared_ptr<AnimationClip> clip;  ///< None: everything is at rest.
        float speed = 1.0f;                   ///< Below 0 the clip plays backwards from its end.
        std::vector<Transition> transitions;  ///< The first one that is open is taken.
        EventList<> onEnd;                    ///< Each time that the clip has played through.
    };

    static void Describe(Type<Animator>& type);

    /// A name that is not listed throws.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Starts a state from its beginning. A name that the layer lacks throws.
    void Play(std::string_view state, int layer = 0) { CrossFade(state, 0.0f, layer); }
    /// The same, fading in over `normalizedDuration` times the length of the state's clip.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0);
    const std::string& StateName(int layer = 0) const;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        static void Describe(Type<Layer>& type);
        int IndexOf(std::string_view name) const;
        void Enter(int state, float fadeSeconds);
        void Show();

        std::vector<State> states;
        ClipMixer mixer;
        int current = 0;
        float played = 0.0f;  ///< Seconds of the clip, within the present round of a loop.
        bool hasEnded = false;
        float fadeTime = 0.0f;
        float faded = 0.0f;
    };

    void Check();
    void Update();
    void TakeOpenTransition(Layer& layer) const;
    void Advance(Layer& layer, float deltaTime);

    Parameters parameters;
    std::vector<Layer> layers;
    bool useRealTime = false;  ///< For what must move while the game is paused.
    bool isBound = false;
};

}  // namespace Engine
