#pragma once

namespace hf {

// A data object the game saves as a whole.
class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;
};

} // namespace hf
