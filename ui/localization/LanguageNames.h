// The languages a parent can pick on the settings page, each under its own name in its own
// script, whatever language the app shows at the moment.
#pragma once
#include <string>
#include <vector>

namespace Localization {

struct LanguageName {
  std::string code;
  std::string nativeName;
};

// The app's language codes in their fixed order, with their native names.
const std::vector<LanguageName>& SelectableLanguages();
// The native name of `code`; the code itself (logged) for one that is not selectable.
std::string NativeLanguageName(const std::string& code);

}  // namespace Localization
