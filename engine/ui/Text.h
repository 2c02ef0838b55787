#pragma once
// A text label. Layout options are read by the renderer: with bestFit the size
// shrinks from maxSize down to minSize until the text fits its rectangle.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
TM_ENUM_NAMES(TextAnchor, "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
              "middleRight", "lowerLeft", "lowerCenter", "lowerRight")

enum class HorizontalOverflow { Wrap, Overflow };
TM_ENUM_NAMES(HorizontalOverflow, "wrap", "overflow")

enum class VerticalOverflow { Truncate, Overflow };
TM_ENUM_NAMES(VerticalOverflow, "truncate", "overflow")

class Text : public Graphic {
    TM_COMPONENT(Text, eng::Graphic)
public:
    std::string text;
    AssetPath font;  // empty: the default font
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

    void reflect(Reflector& r) override;
};

} // namespace eng
