// Base of the build variants; the variants only answer the three questions.
#pragma once
#include "app/content/IContentService.h"

namespace Common::ContentService {

class AbstractPremiumContentService : public IContentService {};

}  // namespace Common::ContentService
