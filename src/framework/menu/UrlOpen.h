#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace hf {

// Opens a web address given by the button that calls it in the system's browser.
class UrlOpen : public Component {
public:
    void OpenUrl(std::string url);
};

} // namespace hf
