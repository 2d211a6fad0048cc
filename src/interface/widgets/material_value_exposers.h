// Components that let an animation drive one parameter of a graphic's material, through "SetParameterValue".
#pragma once

#include <optional>

#include "engine/render/assets/material.h"
#include "engine/scene/prelude.h"
#include "engine/ui/graphics/graphic.h"

namespace Korvane::Gui {

/// It gives the graphic on its object a copy of its material, so that no other graphic changes.
template <class Value>
class MaterialValueExposer : public Engine::Component {
public:
    static void Describe(Engine::Type<MaterialValueExposer>& type) {
        type.Field("parameterName", &MaterialValueExposer::parameterName)
            .Field("parameterValue", &MaterialValueExposer::parameterValue)
            .Method("SetParameterValue", &MaterialValueExposer::SetParameterValue);
    }

    void SetParameterValue(Value value) { parameterValue = value; }

    void OnWake() override {
        auto& graphic = Owner().template Require<Engine::Ui::Graphic>();
        material = graphic.GetMaterial()->Copy();
        graphic.SetMaterial(material);
    }

    void OnFrame() override {
        if (lastValue != parameterValue) {
            // A material holds a number as a vector that is filled with it.
            material->SetVector(Engine::PropertyId(parameterName), Engine::Vec4(parameterValue));
            lastValue = parameterValue;
        }
    }

private:
    std::string parameterName;
    Value parameterValue{};
    std::shared_ptr<Engine::Material> material;
    std::optional<Value> lastValue;
};

class MaterialFloatValueExposeComponent final : public MaterialValueExposer<float> {};
class MaterialIntValueExposeComponent final : public MaterialValueExposer<int> {};
class MaterialVectorValueExposeComponent final : public MaterialValueExposer<Engine::Vec4> {};

}  // namespace Korvane::Gui
