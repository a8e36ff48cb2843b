// The files the SDK stand-ins leave in the data folder for tests to read.
#pragma once
#include <string>

namespace engine::sdk {

// Appends `line` and a newline to <data-dir>/<fileName> in one write; a failure is one log line.
bool AppendRecordLine(const std::string& fileName, const std::string& line);

}  // namespace engine::sdk
