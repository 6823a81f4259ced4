#pragma once

#include "engine/assets/Asset.h"
#include "framework/IAlignmentProvider.h"

#include <vector>

namespace hf {

// An alignment asset that may harm exactly the alignments listed in `opponents`.
class SimpleAlignment : public Asset, public IAlignmentProvider {
public:
    std::vector<Ref<SimpleAlignment>> opponents;

    bool CanHarm(const IAlignmentProvider* other) const override;

    void Reflect(FieldVisitor& v) override { v.Field("opponents", opponents); }
};

} // namespace hf
