// Binds the connectivity check to T, made at once.
#pragma once
#include "app/connectivity/IInternetConnection.h"
#include "engine/di/Container.h"

namespace InternetConnectionInstaller {

template <typename T>
void Install(engine::di::Container& c) {
  c.BindAs<T, Common::Connectivity::IInternetConnection>().NonLazy();
}

}  // namespace InternetConnectionInstaller
