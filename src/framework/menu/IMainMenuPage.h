#pragma once

namespace hf {

// A page of a menu: one is shown at a time.
class IMainMenuPage {
public:
    virtual ~IMainMenuPage() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

} // namespace hf
