#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ValidateData {

enum class Severity { Error, Warning, Note };

// The place of a finding: a table (or text table, or file), optionally one row by its ID and one column.
struct Where {
    std::string table;
    std::optional<int> id;
    std::string column;
};

struct Issue {
    Severity severity = Severity::Error;
    Where where;
    std::string message;
};

// What a validation found. Errors are data the game cannot run correctly with; warnings are legal but most
// likely mistakes; notes say what was not checked.
class ValidationReport {
public:
    void Error(Where where, std::string message) { Add(Severity::Error, std::move(where), std::move(message)); }
    void Warning(Where where, std::string message) { Add(Severity::Warning, std::move(where), std::move(message)); }
    void Note(Where where, std::string message) { Add(Severity::Note, std::move(where), std::move(message)); }

    const std::vector<Issue>& Issues() const { return _issues; }
    int Count(Severity severity) const;
    bool HasErrors() const { return Count(Severity::Error) > 0; }

    // "CardMaster ID 3 LevelUpCardID: ...", without the severity.
    static std::string Format(const Issue& issue);
    // One line per issue with its severity in front ("error: ..."), then a summary line.
    std::string ToText() const;

private:
    void Add(Severity severity, Where where, std::string message);

    std::vector<Issue> _issues;
};

}  // namespace ValidateData
