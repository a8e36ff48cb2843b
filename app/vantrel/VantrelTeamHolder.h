// Finds the product team of the running app in the maker's team data, for the support address
// the feedback and rate mails go to.
#pragma once
#include <optional>
#include <string>

#include "app/vantrel/VantrelData.h"
#include "engine/di/Container.h"

namespace Common::Vantrel {

class VantrelTeamHolder : public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;
  static constexpr const char* VantrelConfigName = "Vantrel";
  static constexpr const char* DefaultSupportEmail = "support@vantrel.example";
  static constexpr const char* SupportEmailFormat = "support-{0}@vantrel.example";

  VantrelTeamHolder() = default;
  explicit VantrelTeamHolder(std::string applicationId) : _applicationId(std::move(applicationId)) {}

  // Loads the built-in file; without it the general support address is used.
  void Initialize() override;
  // The first team, in file order, with an app whose ids hold the running app's id exactly.
  void Select(const Data::VantrelData& data);

  const Data::VantrelTeamData* TeamData() const { return _teamData ? &*_teamData : nullptr; }
  const Data::VantrelApplicationData* ApplicationData() const {
    return _applicationData ? &*_applicationData : nullptr;
  }
  std::string GetSupportEmail() const;

 private:
  std::string ApplicationId() const;

  std::optional<std::string> _applicationId;  // the platform's, unless given
  std::optional<Data::VantrelTeamData> _teamData;
  std::optional<Data::VantrelApplicationData> _applicationData;
};

}  // namespace Common::Vantrel
