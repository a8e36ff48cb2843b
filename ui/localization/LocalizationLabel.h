// A label (or several showing the same text) that shows the text of one key in the current
// language: in the language's font, right to left where the language writes so, with the
// auto-size limit set for that language.
#pragma once
#include <string>
#include <vector>

#include "app/debug/IDebugService.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLabel.h"
#include "ui/localization/AbstractLocalizedObjects.h"
#include "ui/localization/FontsHolder.h"

namespace Localization {

struct CustomTextLabelParams {
  CustomTextLabelParams(std::string localizationCode, float fontAutoSizeMax)
      : LocalizationCode(std::move(localizationCode)), FontAutoSizeMax(fontAutoSizeMax) {}
  std::string LocalizationCode;
  float FontAutoSizeMax;
};

// Written when a prepared Arabic text holds a different number of "<" and ">".
constexpr const char* kUnbalancedTagsLine = "Localization error: tags commas not equals";

// The alignment with "Left" turned into "Right" (toRight) or back; the vertical part is kept.
engine::TextAlignment MirrorAlignment(engine::TextAlignment alignment, bool toRight);

class LocalizationLabel : public AbstractLocalizedObjects {
 public:
  void Inject(engine::di::Container& c) override;
  // Keeps the first label's auto-size maximum as the limit of languages without their own.
  void Awake() override;
  void Refresh(const std::string& languageCode) override;

  Common::IDebugService* _debugService = nullptr;
  FontsHolder* _fontsHolder = nullptr;
  std::vector<engine::TextLabel*> _labels;
  std::string _key;
  std::vector<CustomTextLabelParams> _customParams;
  bool _isArabicAlligment = false;
  CustomTextLabelParams _defaultParams{"default", 0};

 protected:
  void DebugLog(const std::string& line) const;
};

}  // namespace Localization
