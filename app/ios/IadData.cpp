/*
 * Reads the attribution JSON into IadData, checking types and dates strictly. The IadData overload
 * of from_json picks out the attributes member and passes it to the IadAttributes overload, which
 * fills each field through ReadString or ReadDate. Dates go on to ParseIadDateTime, whose helpers
 * Digits and Expect move a shared position through the text, so they must be called in the order
 * of the format. A failed check throws and ends the whole read.
 */
#include "app/ios/IadData.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

namespace Native::iOS::IadPlugin {

namespace {

// Takes exactly `count` digits and leaves `pos` after them: "04" gives 4, while "4-" throws. The
// cast is needed because isdigit is undefined for negative char values.
int Digits(const std::string& s, size_t& pos, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i, ++pos) {
    if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])))
      throw std::invalid_argument("'" + s + "' is not a date-time");
    value = value * 10 + (s[pos] - '0');
  }
  return value;
}

void Expect(const std::string& s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) throw std::invalid_argument("'" + s + "' is not a date-time");
  ++pos;
}

// An absent or null member leaves `out` untouched, so the default is whatever the caller put
// there.
void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
  out = it->get<std::string>();
}

// An unreadable date is not skipped: the exception from ParseIadDateTime passes through and fails
// all the attributes.
void ReadDate(const nlohmann::json& j, const char* key, IadDateTime& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a date-time");
  out = ParseIadDateTime(it->get<std::string>());
}

}  // namespace

std::chrono::system_clock::time_point ParseIadDateTime(const std::string& s) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = Digits(s, pos, 4);
  Expect(s, pos, '-');
  int mo = Digits(s, pos, 2);
  Expect(s, pos, '-');
  int d = Digits(s, pos, 2);
  Expect(s, pos, 'T');
  int h = Digits(s, pos, 2);
  Expect(s, pos, ':');
  int mi = Digits(s, pos, 2);
  Expect(s, pos, ':');
  int se = Digits(s, pos, 2);
  // year_month_day can hold an impossible date, so the parts are combined first and ok() refuses
  // cases such as 2021-02-29. A leap second, :60, is refused as well.
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || se > 59) throw std::invalid_argument("'" + s + "' is not a date-time");
  system_clock::time_point t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    long long fraction = 0, scale = 1;
    size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
      // Digits after the sixth are consumed but dropped, which keeps both numbers from overflowing
      // on a long fraction.
      if (scale < 1000000) {
        fraction = fraction * 10 + (s[pos] - '0');
        scale *= 10;
      }
      ++pos;
    }
    // A point must be followed by at least one digit.
    if (pos == start) throw std::invalid_argument("'" + s + "' is not a date-time");
    // Brings the fraction to microseconds: ".25" gives fraction 25 and scale 100, so 25 * 10000 =
    // 250000. The cast fits that to the clock's own tick, which differs between platforms.
    t += duration_cast<system_clock::duration>(microseconds{fraction * (1000000 / scale)});
  }
  // With neither Z nor an offset the time is taken as UTC.
  if (pos < s.size() && s[pos] == 'Z') {
    ++pos;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = Digits(s, pos, 2);
    Expect(s, pos, ':');
    int om = Digits(s, pos, 2);
    // The offset is subtracted to get UTC: 17:18:29+02:00 becomes 15:18:29, and 17:18:29-07:00
    // becomes 00:18:29 on the next day.
    t -= (hours{oh} + minutes{om}) * sign;
  }
  // A valid beginning is not enough; leftover text fails the parse.
  if (pos != s.size()) throw std::invalid_argument("'" + s + "' is not a date-time");
  return t;
}

// Fields are filled one after another, so a throw leaves the earlier ones already set in `a`.
void from_json(const nlohmann::json& j, IadAttributes& a) {
  if (!j.is_object()) throw std::invalid_argument("attribution attributes are not an object");
  ReadDate(j, "iad-purchase-date", a.IadPurchaseDate);
  ReadString(j, "iad-keyword", a.IadKeyword);
  ReadString(j, "iad-adgroup-id", a.IadAdgroupId);
  ReadString(j, "iad-creativeset-id", a.IadCreativesetId);
  ReadString(j, "iad-creativeset-name", a.IadCreativesetName);
  ReadString(j, "iad-campaign-id", a.IadCampaignId);
  ReadString(j, "iad-lineitem-id", a.IadLineitemId);
  ReadString(j, "iad-org-id", a.IadOrgId);
  ReadDate(j, "iad-conversion-date", a.IadConversionDate);
  ReadString(j, "iad-keyword-id", a.IadKeywordId);
  ReadString(j, "iad-conversion-type", a.IadConversionType);
  ReadString(j, "iad-country-or-region", a.IadCountryOrRegion);
  ReadString(j, "iad-org-name", a.IadOrgName);
  ReadString(j, "iad-campaign-name", a.IadCampaignName);
  ReadDate(j, "iad-click-date", a.IadClickDate);
  ReadString(j, "iad-attribution", a.IadAttribution);
  ReadString(j, "iad-adgroup-name", a.IadAdgroupName);
  ReadString(j, "iad-keyword-matchtype", a.IadKeywordMatchtype);
  ReadString(j, "iad-lineitem-name", a.IadLineitemName);
}

void from_json(const nlohmann::json& j, IadData& d) {
  if (!j.is_object()) throw std::invalid_argument("attribution data is not an object");
  auto it = j.find("Version3.1");
  // Attributes then stays empty, which tells an answer without attribution from one whose
  // attributes are all blank.
  if (it == j.end() || it->is_null()) return;
  // get builds a separate IadAttributes first, so a failed read leaves d.Attributes as it was.
  d.Attributes = it->get<IadAttributes>();
}

}  // namespace Native::iOS::IadPlugin
