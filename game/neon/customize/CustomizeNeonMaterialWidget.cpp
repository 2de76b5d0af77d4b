/*
 * Paints a colour swatch and keeps its look in step with the edited part. A click only raises a
 * request; the look changes when CustomizeNeonController announces the colour through
 * SelectedColorChanged, so a refused request leaves the swatch as it was. No selected flag is
 * stored, since IsSelected reads the state back from the border's object.
 */
#include "game/neon/customize/CustomizeNeonMaterialWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/neon/customize/CustomizeNeonController.h"

namespace game {
namespace {
// Switches the image's whole object, and skips an image that was not set in the scene.
void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}
}  // namespace

void CustomizeNeonMaterialWidget::OnCreate() {
    if (widgetColor) {
        if (engine::Image* image = nonLitColorImage.Get())
            image->color = widgetColor->userInterfaceWidgetColor;
        if (engine::Image* image = litColorImage.Get()) image->color = widgetColor->userInterfaceWidgetColor;
    }
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, &CustomizeNeonMaterialWidget::OnClicked);
    CustomizeNeonController::SelectedColorChanged.Add(this,
                                                      &CustomizeNeonMaterialWidget::OnSelectedColorChanged);
}

bool CustomizeNeonMaterialWidget::IsSelected() const {
    // A swatch without a border image reports false even while its colour is the edited one.
    const engine::Image* border = borderImage.Get();
    return border && border->GetGameObject().ActiveSelf();
}

void CustomizeNeonMaterialWidget::OnSelectedColorChanged(ElectroColorConfig* selectedColor, int) {
    // Compares the config objects, not their colour values, so two configs that look alike still
    // count as different swatches.
    const bool selected = selectedColor == widgetColor;
    SetShown(borderImage, selected);
    SetShown(litColorImage, selected);
    SetShown(nonLitColorImage, !selected);
}

const bool CustomizeNeonMaterialWidget::_registered = [] {
    using W = CustomizeNeonMaterialWidget;
    engine::RegisterComponent<W>("CustomizeNeonMaterialWidget")
        .Field("widgetColor", &W::widgetColor)
        .Field("nonLitColorImage", &W::nonLitColorImage)
        .Field("litColorImage", &W::litColorImage)
        .Field("borderImage", &W::borderImage);
    return true;
}();

}  // namespace game
