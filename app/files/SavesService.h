// The play-cycle counter of the save file, read by the rate-us and reminder gates and analytics.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/files/AbstractSavesService.h"
#include "app/files/SavesData.h"

namespace Common::Architecture {

// Instantiated once, in SavesService.cpp.
extern template class AbstractSavesService<SavesData>;

class SavesService : public AbstractSavesService<SavesData> {
 public:
  // Sets the analytics user property CycleNumber to the given decimal text.
  using CycleNumberPropertySetter = std::function<void(const std::string&)>;

  explicit SavesService(CycleNumberPropertySetter analyticsUserProperties);

  int CycleNumber() const;
  // Stores the value, reports it to analytics and rewrites the file at once.
  void SetCycleNumber(int value);

 protected:
  std::shared_ptr<SavesData> LoadDefault() override { return std::make_shared<SavesData>(); }

 private:
  CycleNumberPropertySetter _analyticsUserProperties;
};

}  // namespace Common::Architecture
