/*
 * Gives the menu code one set of named colours, written as red, green, blue and alpha from 0 to 1.
 * The constants are inline, so several source files can include them and still share one
 * definition.
 */
#pragma once
// The menu's colours: gunmetal panels on a near-black field, olive and khaki
// for the military accents, amber for money and calls to action.
#include "engine/math/MathTypes.h"

namespace Palette {

inline const eng::Color kBackdrop{0.043f, 0.055f, 0.063f, 1.0f};
// With an alpha of 0.82, ordinary blending lets 18 percent of what lies behind show through.
inline const eng::Color kScrim{0.02f, 0.03f, 0.035f, 0.82f};
inline const eng::Color kPanel{0.11f, 0.135f, 0.15f, 0.96f};
inline const eng::Color kPanelLight{0.16f, 0.19f, 0.205f, 1.0f};
inline const eng::Color kPanelEdge{0.36f, 0.41f, 0.31f, 1.0f};
inline const eng::Color kInset{0.07f, 0.085f, 0.095f, 1.0f};
// ButtonStyle's default fill repeats these numbers, and its default text colour repeats kText.
// Change them together to keep default buttons in line with the palette.
inline const eng::Color kOlive{0.40f, 0.46f, 0.26f, 1.0f};
inline const eng::Color kOliveDark{0.25f, 0.29f, 0.17f, 1.0f};
inline const eng::Color kKhaki{0.78f, 0.72f, 0.52f, 1.0f};
inline const eng::Color kAmber{0.93f, 0.66f, 0.16f, 1.0f};
inline const eng::Color kAmberDark{0.62f, 0.41f, 0.07f, 1.0f};
inline const eng::Color kGold{1.0f, 0.82f, 0.30f, 1.0f};
inline const eng::Color kCash{0.55f, 0.84f, 0.42f, 1.0f};
inline const eng::Color kRed{0.78f, 0.22f, 0.18f, 1.0f};
inline const eng::Color kRedDark{0.45f, 0.12f, 0.10f, 1.0f};
inline const eng::Color kSteel{0.42f, 0.47f, 0.5f, 1.0f};
inline const eng::Color kText{0.91f, 0.92f, 0.88f, 1.0f};
inline const eng::Color kTextDim{0.62f, 0.66f, 0.62f, 1.0f};
inline const eng::Color kTextDark{0.08f, 0.09f, 0.07f, 1.0f};
inline const eng::Color kClear{0, 0, 0, 0};
inline const eng::Color kBlack{0, 0, 0, 1};

}  // namespace Palette
