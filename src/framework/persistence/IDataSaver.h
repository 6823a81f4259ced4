#pragma once

namespace hf {

// Writes a data object somewhere and reads it back.
template <class T> class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Replaces any earlier copy.
    virtual void Save(const T& data) = 0;
    // False when there is nothing to read (data is then untouched); throws when there is
    // something that cannot be read.
    virtual bool Load(T& data) = 0;
    virtual void Delete() = 0;
};

} // namespace hf
