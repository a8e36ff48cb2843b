// Ids and language codes that come from remote documents end up in cache paths and request paths;
// only plain ones get there.
#pragma once
#include <string>
#include <string_view>

namespace ZLK::Loader {

// [A-Za-z0-9._-]{1,64}, no "..", and not "." alone.
bool IsSafeId(std::string_view id);
// Every byte outside the unreserved set as %XX, so a path segment stays one segment.
std::string PercentEncodeSegment(std::string_view segment);

}  // namespace ZLK::Loader
