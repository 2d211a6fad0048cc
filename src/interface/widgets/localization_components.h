// Components that keep the text on their object in the current language.
#pragma once

#include "engine/scene/prelude.h"
#include "engine/ui/text/text.h"
#include "framework/services/localization/text_id.h"

class LocalizationComponentBase : public Engine::Component {
public:
    static void Describe(Engine::Type<LocalizationComponentBase>& type);

    const std::string& TextId() const { return textId; }
    /// Rewrites the text at once.
    void SetTextId(Vek::TextId id);

    void OnFirstFrame() override;
    void OnDestroy() override;

protected:
    virtual void UpdateText() = 0;
    std::string LocalizedText() const;

private:
    Vek::TextId textId;
};

template <class TextType>
class TextLocalizer : public LocalizationComponentBase {
    void UpdateText() final { Owner().template Require<TextType>().SetText(LocalizedText()); }
};

/// Puts the text between two others, which are usually rich-text tags.
template <class TextType>
class TaggedTextLocalizer : public LocalizationComponentBase {
public:
    static void Describe(Engine::Type<TaggedTextLocalizer>& type) {
        type.template Base<LocalizationComponentBase>()
            .Field("startTag", &TaggedTextLocalizer::startTag)
            .Field("finishTag", &TaggedTextLocalizer::finishTag);
    }

private:
    void UpdateText() final { Owner().template Require<TextType>().SetText(startTag + LocalizedText() + finishTag); }

    std::string startTag;
    std::string finishTag;
};

// A plain text is a `Text` that is not rich, so the first two do the same.
class LocalizationComponent final : public TextLocalizer<Engine::Ui::Text> {};
class StyledUiTextLocalizationComponent final : public TextLocalizer<Engine::Ui::Text> {};
class StyledTextLocalizationComponent final : public TextLocalizer<Engine::Ui::WorldText> {};
class StyledUiTextWithTagsLocalizationComponent final : public TaggedTextLocalizer<Engine::Ui::Text> {};
class StyledTextWithTagsLocalizationComponent final : public TaggedTextLocalizer<Engine::Ui::WorldText> {};
