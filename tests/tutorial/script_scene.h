// A small tutorial script in a scene that holds only the interface: sequences of stages whose events are noted by a
// recorder and whose exits move the script on, as the tutorial level binds them.
#pragma once

#include "engine/scene/content.h"
#include "engine/scene/registry.h"
#include "play/player/player.h"
#include "tutorial/script/sequence_manager.h"

namespace Korvane::Tutorial::Testing {

/// Notes what the bound events of the script call, in order, with blanks between.
class Recorder final : public Engine::Component {
public:
    static void Describe(Engine::Type<Recorder>& type) { type.Method("Note", &Recorder::Note); }

    void Note(const std::string& what) { notes += (notes.empty() ? "" : " ") + what; }
    std::string Take() { return std::exchange(notes, ""); }

private:
    std::string notes;
};

struct StageSpec {
    std::string name;       ///< Unique in the script; its events note "<name>+", "<name>-" and "<name>!".
    std::string component;  ///< The stage's kind.
    std::string fields;     ///< More fields of the stage, as JSON members, or empty.
};

struct SequenceSpec {
    std::string descriptor;
    std::vector<StageSpec> stages;
    std::string checkPoint;  ///< Its JSON object, or empty for none.
};

class ScriptScene : public ::Testing::Player {
protected:
    ScriptScene() { Engine::RegisterType<Recorder>(); }

    /// Opens the interface with the tutorial's message box, then spawns the script.
    void Open(const std::vector<SequenceSpec>& sequences) {
        Engine::Content::AddFile("menus/test_tutorial_message.json",
                                 R"({"name": "TutorialMessageMenu", "extends": "menus/message",
                                     "AndroidBackButton": null})");
        Engine::Content::AddFile("scenes/TutorialScript.json", R"({"children": [{"extends": "managers/settings"},
            {"extends": "managers/gui", "with": {"menus": ["@menus/test_tutorial_message"]}}]})");
        OpenIn("TutorialScript", sequences);
    }

    /// Spawns the script in that scene, once it runs, and after what `before` spawns.
    void OpenIn(std::string_view scene, const std::vector<SequenceSpec>& sequences,
                const std::function<void()>& before = {}) {
        Launch(scene);
        RunFrames(2);
        if (before) {
            before();
        }
        Spawn(ScriptJson(sequences));
        RunFrames();
    }

    /// The sequences before `descriptor`, without stages, so that it stands at its place in the script.
    static std::vector<SequenceSpec> EmptyUpTo(int descriptor) {
        static constexpr std::string_view names[] = {
            "Welcome",        "Camera",       "BackToGarage",    "ControlBasics", "AwdDifflock",   "ChangeTruck",
            "Winch",          "RoadToGarage", "GarageUsability", "LogsLoading",   "LogsUnloading", "ChangeTruckFromMap",
            "TrailerHitching"};
        std::vector<SequenceSpec> sequences;
        for (int index = 0; index + 1 < descriptor; ++index) {
            sequences.push_back({std::string(names[index]), {}});
        }
        return sequences;
    }

    static SequenceManager& Manager() { return *SequenceManager::Instance(); }
    static Recorder& Notes() { return ::Testing::Player::Find<Recorder>(); }

    template <class T>
    static T& Stage(std::string_view name) {
        return *Engine::Scenes::FindObject(std::string("Script/") + std::string(name), Engine::Search::WithInactive)
                    ->Get<T>();
    }

private:
    static std::string Note(const std::string& what) {
        return R"({"call": "/:Recorder.Note", "with": ")" + what + R"("})";
    }

    static std::string ScriptJson(const std::vector<SequenceSpec>& sequences) {
        std::string list;
        std::string children;
        for (const SequenceSpec& sequence : sequences) {
            std::string stages;
            std::string stageObjects;
            for (const StageSpec& stage : sequence.stages) {
                stages += (stages.empty() ? "\"" : ", \"") + stage.name + "\"";
                stageObjects += (stageObjects.empty() ? "" : ", ") + std::string(R"({"name": ")") + stage.name +
                                R"(", "active": false, ")" + stage.component + R"(": {"OnStageStart": [)" +
                                Note(stage.name + "+") + R"(], "OnStageFinish": [)" + Note(stage.name + "-") +
                                R"(], "ExitEvent": [)" + Note(stage.name + "!") + R"(, "/:SequenceManager.Next"])" +
                                (stage.fields.empty() ? "" : ", " + stage.fields) + "}}";
            }
            // Stages are found by name anywhere below the script, so they sit directly under it.
            if (!stageObjects.empty()) {
                children += (children.empty() ? "" : ", ") + stageObjects;
            }
            const std::string name = sequence.descriptor + "Sequence";
            children += (children.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
                        R"(", "Sequence": {"sequenceDescriptor": ")" + sequence.descriptor + R"(", "stages": [)" +
                        Prefixed(stages) + "]" +
                        (sequence.checkPoint.empty() ? "" : R"(, "checkPoint": )" + sequence.checkPoint) + "}}";
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
        }
        return R"({"name": "Script", "Recorder": {}, "SequenceManager": {"sequences": [)" + list +
               R"(]}, "children": [)" + children + "]}";
    }

    /// Stage names as paths from a sequence's object to its sibling.
    static std::string Prefixed(const std::string& names) {
        std::string result;
        size_t at = 0;
        while ((at = names.find('"', at)) != std::string::npos) {
            const size_t end = names.find('"', at + 1);
            result += (result.empty() ? "\"../" : ", \"../") + names.substr(at + 1, end - at - 1) + "\"";
            at = end + 1;
        }
        return result;
    }
};

}  // namespace Korvane::Tutorial::Testing
