#pragma once

#include "engine/core/Ref.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/scene/Component.h"

namespace hf {

// The post-processing stack of the camera on the same object; its profile is selectable.
class PostProcessStack : public Component {
public:
    void Reflect(FieldVisitor& v) override { v.Field("profile", m_Profile); }

    PostProcessProfile* profile() const { return m_Profile.Get(); }
    void SetProfile(PostProcessProfile* profile) { m_Profile.Reset(profile); }

private:
    Ref<PostProcessProfile> m_Profile;
};

} // namespace hf
