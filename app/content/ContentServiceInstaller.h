// Binds the content-access configuration of this build.
#pragma once
#include "app/content/FreemiumContentService.h"
#include "engine/di/Container.h"

namespace Common::ContentService {

class ContentServiceInstaller {
 public:
  explicit ContentServiceInstaller(engine::di::Container& c) : _container(c) {}
  void InstallBindings() { _container.BindInterfacesAndSelfTo<FreemiumContentService>().NonLazy(); }

 private:
  engine::di::Container& _container;
};

}  // namespace Common::ContentService
