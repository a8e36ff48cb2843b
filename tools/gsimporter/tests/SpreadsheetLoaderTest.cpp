// The loader's pure rules: the cut out of the wrapper, the error texts, the request address and
// the lenient reading of the records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SpreadsheetLoader.h"

namespace {

using GSImporter::SpreadsheetLoader;

// The last close wins because the JSON may itself hold ");" inside a string: in {"a":"x);y"} the
// first one would cut the record off after x. A wrapper with nothing inside still counts as a
// wrapper and gives an empty string, which differs from no result.
TEST(SpreadsheetLoader, TheJsonIsCutFromTheFirstWrapperToTheLastClose) {
  struct Case {
    const char* response;
    std::optional<std::string> json;
  } cases[] = {
      {"/*O_o*/\ngoogle.visualization.Query.setResponse({\"a\":1});", "{\"a\":1}"},
      // What follows the last ");" stays after the JSON.
      {"setResponse({\"a\":1});\n", "{\"a\":1}\n"},
      {"setResponse({\"a\":\"x);y\"});", "{\"a\":\"x);y\"}"},
      {"setResponse({\"a\":\"setResponse(\"});", "{\"a\":\"setResponse(\"}"},
      {"setResponse();", ""},
      {"<!DOCTYPE html><html><body>Sign in</body></html>", std::nullopt},
      {"setResponse({\"a\":1}", std::nullopt},
      {"{\"a\":1});", std::nullopt},
      // A close that comes before the wrapper opens cuts nothing.
      {");setResponse({\"a\":1}", std::nullopt},
      {"setResponse);(", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SpreadsheetLoader::CutJson(c.response), c.json) << c.response;
}

// Codes are compared whole, so "1" is not taken for "01" and gets the fallback text.
TEST(SpreadsheetLoader, EveryErrorCodeHasItsMessageAndOthersHaveNone) {
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {
      {"01", "Ошибка загрузки Google таблицы, возможно нет интернета, неверная ссылка или нет доступа к файлу"},
      {"02", "Ошибка формата Google таблицы"},
      {"03", "Ошибка десериализации Google таблицы"},
      {"04", "error code not found"},
      {"1", "error code not found"},
      {"", "error code not found"},
  };
  for (const Case& c : cases) EXPECT_EQ(GSImporter::Errors::GetErrorText(c.code), c.text) << c.code;
}

TEST(SpreadsheetLoader, TheIdAndTheSheetNameArePercentEncodedInTheAddress) {
  SpreadsheetLoader loader("https://sheets.example");
  EXPECT_EQ(loader.GetUrl("1Abc-_.~9", "Texts"),
            "https://sheets.example/spreadsheets/d/1Abc-_.~9/gviz/tq?tqx=out:json&sheet=Texts");
  // These characters would change the address if left alone: & starts another parameter, # ends
  // the query, / splits the id's path segment, and + may be read as a space. Encoding works byte
  // by byte on UTF-8, so the four letters of Лист become eight escapes, the first letter being
  // %D0%9B.
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"a b", "a%20b"},       {"x&sheet=y#z", "x%26sheet%3Dy%23z"},
      {"../d", "..%2Fd"},     {"Лист", "%D0%9B%D0%B8%D1%81%D1%82"},
      {"100%+", "100%25%2B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpreadsheetLoader::PercentEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(loader.GetUrl(c.text, c.text), std::string("https://sheets.example/spreadsheets/d/") + c.encoded +
                                                 "/gviz/tq?tqx=out:json&sheet=" + c.encoded);
  }
}

TEST(SpreadsheetLoader, TheIdIsHiddenInEveryFormItTakes) {
  // The space makes the plain and the encoded form of the id differ, so both replacements are
  // exercised.
  const std::string id = "secret id";
  EXPECT_EQ(SpreadsheetLoader::HideId("GET https://h/spreadsheets/d/secret%20id/gviz and secret id", id),
            "GET https://h/spreadsheets/d/<spreadsheet id>/gviz and <spreadsheet id>");
  EXPECT_EQ(SpreadsheetLoader::HideId("nothing here", id), "nothing here");
  EXPECT_EQ(SpreadsheetLoader::HideId("text", ""), "text");
}

TEST(SpreadsheetRecords, MissingMembersAndNullsStayEmptyAndNumbersReadAsText) {
  const auto sheet = nlohmann::json::parse(R"({"version": "0.6", "status": "ok", "extra": [1],
      "table": {"cols": [{"id": "A", "label": "Key"}, null],
                "rows": [{"c": [{"v": "Play"}, {"v": 3, "f": "3"}, null, {"v": true}, {"v": null}]}, {}]}})")
                         .get<GSImporter::Spreadsheet>();
  EXPECT_EQ(sheet.version, "0.6");
  EXPECT_EQ(sheet.reqId, "");
  // A null column still takes its place as an empty record, which keeps the columns after it at
  // their index.
  ASSERT_EQ(sheet.table.cols.size(), 2u);
  EXPECT_EQ(sheet.table.cols[0].label, "Key");
  EXPECT_EQ(sheet.table.cols[0].type, "");
  ASSERT_EQ(sheet.table.rows.size(), 2u);
  const auto& cells = sheet.table.rows[0].c;
  // The null cell is kept for the same reason: dropping it would move the cell with true from
  // index 3 to 2, under another column.
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0].v, "Play");
  EXPECT_EQ(cells[1].v, "3");
  EXPECT_EQ(cells[1].f, "3");
  EXPECT_EQ(cells[2].v, "");
  EXPECT_EQ(cells[3].v, "true");
  EXPECT_EQ(cells[4].v, "");
  EXPECT_TRUE(sheet.table.rows[1].c.empty());
}

TEST(SpreadsheetRecords, AMemberOfTheWrongKindIsAParseError) {
  // Each text is valid JSON, so parse succeeds and the exception comes from the conversion to the
  // records. Absent members and nulls are tolerated, as the test above shows, but an array in
  // place of an object, or an object in place of a string, is not.
  for (const char* text : {R"({"table": []})", R"({"table": {"rows": {"c": []}}})", R"({"version": {"n": 1}})",
                           R"({"table": {"rows": [{"c": [{"v": [1]}]}]}})", R"([1, 2])"}) {
    EXPECT_THROW(nlohmann::json::parse(text).get<GSImporter::Spreadsheet>(), nlohmann::json::exception) << text;
  }
}

}  // namespace
