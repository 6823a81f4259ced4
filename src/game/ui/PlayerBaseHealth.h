#pragma once

#include "engine/ui/Text.h"
#include "framework/HealthChangeInfo.h"

namespace hf {

class PlayerHomeBase;

// Shows the health left in the level's home bases, refreshed when the first base changes.
class PlayerBaseHealth : public Component {
public:
    Ref<Text> display;

    void Reflect(FieldVisitor& v) override { v.Field("display", display); }

    void UpdateDisplay();
    void BaseConfig_healthChanged(HealthChangeInfo obj);

protected:
    void Start() override;
    virtual void OnBaseDamaged(HealthChangeInfo info);
    void OnDestroy() override;

private:
    Ref<PlayerHomeBase> m_Base; // the first base, while subscribed to it
};

} // namespace hf
