// What the promoted apps' media are and where they go: the language their files are kept under,
// their server addresses and cache paths, and the check a downloaded file passes before it is kept.
// The address, the cache folder and every "is it cached" test use one language code: the one of
// the app's localization picked for the current raw language, so what was downloaded is what is
// looked for.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "content/data/ZlkData.h"

namespace ZLK::Crosspromo {

enum class MediaKind { Image, Video };

// The app's localization for `rawLanguageCode` (the first with exactly that code, else Default);
// none when the record has none.
const Data::AppLocalization* PickAppLocalization(const Data::AppInfoData& app, const std::string& rawLanguageCode);
// The language the app's media are fetched and cached under; "" when the app has no localization.
std::string MediaLanguageCode(const Data::AppInfoData& app, const std::string& rawLanguageCode);

// The app's category in the catalogue the holder has ("" when none).
std::string CategoryOf(const Data::PlatformData* platformData, const std::string& bundleId);

// Image for .png, video for anything else.
MediaKind KindOfPath(const std::string& path);

// Why `bytes` may not be kept as a file of `kind`; nothing when they may. An image must decode
// within the remote-image cap; a clip must be an MP4/QuickTime box sequence that starts with a
// file-type or movie box and ends exactly at the end of the body.
std::optional<std::string> RefuseMedia(MediaKind kind, std::string_view bytes);

// Why the clip file at `fullPath` may not be kept: the player's decoder does not open it, finds no
// video stream it can decode in it, or its frames are over the player's cap; nothing when it may.
std::optional<std::string> RefuseClipFile(const std::string& fullPath);

// "https://..." or "market://..." (scheme in any case): the only links from the server that leave
// the app.
bool IsAllowedPromotedUrl(const std::string& url);

}  // namespace ZLK::Crosspromo
