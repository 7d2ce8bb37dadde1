#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"

// The shape every master table shares: authored rows, a lazily built id index (first id wins) and checked
// lookups. A table is `class XMaster : public MasterTable<XMaster, XMasterRow>` with a `static constexpr
// std::string_view TableName`; the row record starts with `int ID` and declares its JSON members.
//
// Tables are read-only once loaded; the index is built on the first GetRow of a const table, on the main thread.
template <class Table, class TRow>
class MasterTable : public Engine::Object {
public:
    using Row = TRow;

    // The JSON form of a table: {"Rows":[...]}.
    struct Wrapper {
        std::vector<Row> Rows;
        static auto JsonMembers() { return std::tuple{Engine::JsonMember("Rows", &Wrapper::Rows)}; }
    };

    std::vector<Row> Rows;

    // The first row with that ID, or null. An unknown id is logged only when asked.
    const Row* GetRow(int id, bool logIfMissing) const {
        if (!_idRows) BuildIndex();
        auto it = _idRows->find(id);
        // The index holds positions: rows appended later never move it, rows dropped later read as missing.
        if (it != _idRows->end() && it->second < Rows.size()) return &Rows[it->second];
        if (logIfMissing) Engine::Log::Error(fmt::format("{}: no row with ID {}", Table::TableName, id));
        return nullptr;
    }

    // The row at that position, or null with an error logged when the position is outside the list.
    const Row* GetRowAt(int index) const {
        if (index >= 0 && static_cast<size_t>(index) < Rows.size()) return &Rows[static_cast<size_t>(index)];
        Engine::Log::Error(
            fmt::format("{}: row position {} is outside the table of {} rows", Table::TableName, index, Rows.size()));
        return nullptr;
    }

    int Count() const { return static_cast<int>(Rows.size()); }

    // Replaces the rows by those of the text and drops the index. On failure nothing changes; the status names
    // the place in the text (line and column, or the member path such as "Rows[3].Level").
    Engine::JsonStatus LoadFromJson(std::string_view json) {
        Engine::Json document;
        Engine::JsonStatus status = Engine::ParseJson(json, document);
        return status ? LoadFromDocument(document) : status;
    }
    // The same from a parsed document.
    Engine::JsonStatus LoadFromDocument(const Engine::Json& document) {
        Wrapper wrapper;
        Engine::JsonStatus status = Engine::FromJson(document, wrapper);
        if (!status) return status;
        Rows = std::move(wrapper.Rows);
        _idRows.reset();
        return status;
    }

    // The members declared for a row that row objects of the document leave out (they read as the new row's
    // values): for each such row, its position and the names in declared order. Rows that are not objects are left
    // to the reader, which refuses them.
    struct RowGaps {
        size_t position = 0;
        std::vector<std::string_view> members;
    };
    static std::vector<RowGaps> MissingMembers(const Engine::Json& document) {
        std::vector<RowGaps> gaps;
        const auto rows = document.is_object() ? document.find("Rows") : document.end();
        if (!document.is_object() || rows == document.end() || !rows->is_array()) return gaps;
        for (size_t i = 0; i < rows->size(); ++i) {
            const Engine::Json& row = (*rows)[i];
            if (!row.is_object()) continue;
            RowGaps gap{i, {}};
            std::apply(
                [&](const auto&... member) {
                    ((row.contains(member.name) ? void() : gap.members.push_back(member.name)), ...);
                },
                Row::JsonMembers());
            if (!gap.members.empty()) gaps.push_back(std::move(gap));
        }
        return gaps;
    }

private:
    void BuildIndex() const {
        _idRows.emplace();
        _idRows->reserve(Rows.size());
        for (size_t i = 0; i < Rows.size(); ++i) _idRows->try_emplace(Rows[i].ID, i);
    }

    mutable std::optional<std::unordered_map<int, size_t>> _idRows;
};
