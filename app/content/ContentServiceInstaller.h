// Binds the content-access configuration of this build.
#pragma once
#include "app/content/FreemiumContentService.h"
#include "engine/di/Container.h"

namespace Common::ContentService::ContentServiceInstaller {

inline void Install(engine::di::Container& c) { c.BindInterfacesAndSelfTo<FreemiumContentService>().NonLazy(); }

}  // namespace Common::ContentService::ContentServiceInstaller
