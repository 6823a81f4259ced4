#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Text in the element's rectangle. With rich text, <b>…</b> marks bold runs.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    void Reflect(FieldVisitor& v) override {
        Graphic::Reflect(v);
        v.Field("text", text);
        v.Field("fontSize", fontSize, {0, 1000});
        v.Field("alignment", alignment);
        v.Field("richText", richText);
    }

    struct Run {
        std::string_view text;
        bool bold = false;
    };
    // One line of runs per line of text; views into `source`. Tags other than <b> and
    // </b> are kept as text, and an unclosed <b> runs to the end.
    static std::vector<std::vector<Run>> Parse(std::string_view source, bool rich);
};

} // namespace hf
