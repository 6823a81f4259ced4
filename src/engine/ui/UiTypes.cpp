/*
 * Enters the UI's components, its sprite asset and a few callable methods into the shared type
 * registry, each under a string name. The strings stand apart from the C++ names, so renaming a
 * class leaves its string as it was unless that is edited too.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hf {

void RegisterUiTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<RectTransform>("RectTransform");
    types.RegisterComponent<Canvas>("Canvas");
    types.RegisterComponent<CanvasScaler>("CanvasScaler");
    types.RegisterComponent<CanvasGroup>("CanvasGroup");
    types.RegisterComponent<RectMask>("RectMask");
    types.RegisterComponent<Image>("Image");
    types.RegisterComponent<Text>("Text");
    types.RegisterComponent<Button>("Button");
    types.RegisterComponent<Slider>("Slider");
    types.RegisterComponent<ScrollRect>("ScrollRect");
    types.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.RegisterAsset<Sprite>("Sprite");
    // This is the notifying setter, yet setting the value a slider already holds raises nothing,
    // which lets sliders that set each other settle.
    types.RegisterMethod("SetValue", &Slider::SetValue);
    types.RegisterMethod("SetInteractable", &Selectable::SetInteractable);
    types.RegisterMethod("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    types.RegisterMethod("Select", &Selectable::Select);
}

} // namespace hf
