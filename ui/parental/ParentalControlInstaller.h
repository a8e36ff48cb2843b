// Binds the gate of this build and the popup presenter; the cross-promotion framework binds its
// own presenter under "Zlk" when it is there.
#pragma once
#include "app/parental/AbstractParentalControl.h"
#include "engine/di/Container.h"
#include "ui/parental/PopupParentalControl.h"

namespace ParentalControl::ParentalControlInstaller {

template <typename T>
void Install(engine::di::Container& c) {
  c.BindInterfacesAndSelfTo<T>();
  c.BindAs<PopupParentalControl, IParentalControlShowMode>().WithId(ShowModeId(ParentalControlShowMode::Popup));
}

}  // namespace ParentalControl::ParentalControlInstaller
