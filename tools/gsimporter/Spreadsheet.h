// One sheet of an online spreadsheet as the service's query endpoint describes it. JSON keys are
// the member names as written here.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace GSImporter {

struct Cell {
  std::string v;  // value
  std::string f;  // formatted value
};

struct Row {
  std::vector<Cell> c;  // in column order
};

struct Col {
  std::string id;
  std::string label;
  std::string type;
};

struct Table {
  std::vector<Col> cols;
  std::vector<Row> rows;
};

struct Spreadsheet {
  std::string version;
  std::string reqId;
  std::string status;
  std::string sig;
  Table table;
};

// Missing members and nulls stay empty and unknown members are skipped; a number or a boolean
// where text is expected is taken as its text. Anything else of the wrong kind throws
// nlohmann::json::exception.
void from_json(const nlohmann::json& j, Cell& cell);
void from_json(const nlohmann::json& j, Row& row);
void from_json(const nlohmann::json& j, Col& col);
void from_json(const nlohmann::json& j, Table& table);
void from_json(const nlohmann::json& j, Spreadsheet& sheet);

void to_json(nlohmann::json& j, const Cell& cell);
void to_json(nlohmann::json& j, const Row& row);
void to_json(nlohmann::json& j, const Col& col);
void to_json(nlohmann::json& j, const Table& table);
void to_json(nlohmann::json& j, const Spreadsheet& sheet);

}  // namespace GSImporter
