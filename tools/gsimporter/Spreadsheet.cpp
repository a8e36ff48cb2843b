/*
 * Converts a sheet response between JSON and the plain structs, through the from_json and to_json
 * overloads that nlohmann::json finds by argument type. Reading nests from Spreadsheet through
 * Table and Row down to Cell, and Text and List apply the same leniency to missing and null
 * members at every level. Writing emits empty members too.
 */
#include "Spreadsheet.h"

#include <nlohmann/json.hpp>

namespace GSImporter {
namespace {
using nlohmann::json;

std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  // dump() gives the JSON spelling, so 12.5 becomes "12.5" and true becomes "true".
  if (it->is_number() || it->is_boolean()) return it->dump();
  throw json::type_error::create(302, std::string("\"") + key + "\" is " + it->type_name() + ", not text", &j);
}

template <typename T>
std::vector<T> List(const json& j, const char* key) {
  std::vector<T> out;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return out;
  if (!it->is_array())
    throw json::type_error::create(302, std::string("\"") + key + "\" is " + it->type_name() + ", not a list", &j);
  // A null item becomes a default T instead of being skipped, so later cells keep their column: in
  // [null, {"v": "a"}] the "a" stays at index 1.
  for (const json& item : *it) out.push_back(item.is_null() ? T{} : item.get<T>());
  return out;
}

// Without this check an array or a string would pass as an empty record, because find() on a
// non-object returns end().
void RequireObject(const json& j, const char* what) {
  if (!j.is_object())
    throw json::type_error::create(302, std::string(what) + " is " + j.type_name() + ", not a record", &j);
}
}  // namespace

void from_json(const json& j, Cell& cell) {
  RequireObject(j, "a cell");
  cell.v = Text(j, "v");
  cell.f = Text(j, "f");
}
void from_json(const json& j, Row& row) {
  RequireObject(j, "a row");
  row.c = List<Cell>(j, "c");
}
void from_json(const json& j, Col& col) {
  RequireObject(j, "a column");
  col.id = Text(j, "id");
  col.label = Text(j, "label");
  col.type = Text(j, "type");
}
void from_json(const json& j, Table& table) {
  RequireObject(j, "the table");
  table.cols = List<Col>(j, "cols");
  table.rows = List<Row>(j, "rows");
}
void from_json(const json& j, Spreadsheet& sheet) {
  RequireObject(j, "the response");
  sheet.version = Text(j, "version");
  sheet.reqId = Text(j, "reqId");
  sheet.status = Text(j, "status");
  sheet.sig = Text(j, "sig");
  // A missing or null table leaves the target's table untouched, while the text members are
  // overwritten.
  if (auto it = j.find("table"); it != j.end() && !it->is_null()) sheet.table = it->get<Table>();
}

// A braced list made of pairs that start with a string becomes a JSON object, not an array.
void to_json(json& j, const Cell& cell) { j = {{"v", cell.v}, {"f", cell.f}}; }
void to_json(json& j, const Row& row) { j = {{"c", row.c}}; }
void to_json(json& j, const Col& col) { j = {{"id", col.id}, {"label", col.label}, {"type", col.type}}; }
void to_json(json& j, const Table& table) { j = {{"cols", table.cols}, {"rows", table.rows}}; }
void to_json(json& j, const Spreadsheet& sheet) {
  j = {{"version", sheet.version},
       {"reqId", sheet.reqId},
       {"status", sheet.status},
       {"sig", sheet.sig},
       {"table", sheet.table}};
}

}  // namespace GSImporter
