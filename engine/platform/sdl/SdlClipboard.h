#pragma once
// The system clipboard through SDL (its video subsystem must be up).
#include "engine/platform/Clipboard.h"

namespace eng {

class SdlClipboard : public Clipboard {
public:
    std::string text() const override;
    void setText(const std::string& text) override;
};

} // namespace eng
