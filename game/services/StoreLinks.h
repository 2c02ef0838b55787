#pragma once
// Where the game points outside itself: the store page the rate buttons open
// and the address the profile page's feedback mail goes to. Kept together so a
// release build changes them in one place.
#include <string>

namespace StoreLinks {

// The game's package identifier on the store.
inline constexpr const char* kPackageId = "com.tessmoor.sniper";
// Feedback mail. The .example domain never delivers; the studio's real inbox
// replaces it before a store release.
inline constexpr const char* kSupportEmail = "support@tessmoor.example";

// "market://details?id=" followed by the package identifier.
inline std::string storePage() { return std::string("market://details?id=") + kPackageId; }

}  // namespace StoreLinks
