#pragma once

namespace hf {

// Anything a designer may reference through a SerializableInterface.
class ISerializableInterface {
public:
    virtual ~ISerializableInterface() = default;
};

// Decides who may harm whom. Alignment is one-directional.
class IAlignmentProvider : public ISerializableInterface {
public:
    // `other` may be none: an unaligned target can always be harmed.
    virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

} // namespace hf
