#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

// The small master data set the game tests and benchmarks run on (not the shipped data).
namespace MasterFixtures {

inline std::filesystem::path Dir() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

inline std::string Read(const std::string& tableName) {
    std::ifstream in(Dir() / (tableName + ".json"), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + tableName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A table filled from its fixture file; throws when the file does not read.
template <class Table>
std::shared_ptr<Table> Load() {
    auto table = std::make_shared<Table>();
    auto status = table->LoadFromJson(Read(std::string(Table::TableName)));
    if (!status) throw std::runtime_error(std::string(Table::TableName) + ": " + status.Message());
    return table;
}

// A table from inline JSON; throws when the text does not read.
template <class Table>
std::shared_ptr<Table> FromText(const std::string& json) {
    auto table = std::make_shared<Table>();
    auto status = table->LoadFromJson(json);
    if (!status) throw std::runtime_error(std::string(Table::TableName) + ": " + status.Message());
    return table;
}

}  // namespace MasterFixtures
