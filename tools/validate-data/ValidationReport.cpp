/*
 * Keeps findings in the order they were added and renders them as text, recounting severities from
 * that one list on each call so the totals always match it.
 */
#include "tools/validate-data/ValidationReport.h"

#include <algorithm>

#include <fmt/format.h>

namespace ValidateData {

void ValidationReport::Add(Severity severity, Where where, std::string message) {
    _issues.push_back(Issue{severity, std::move(where), std::move(message)});
}

int ValidationReport::Count(Severity severity) const {
    return static_cast<int>(
        std::count_if(_issues.begin(), _issues.end(), [&](const Issue& i) { return i.severity == severity; }));
}

std::string ValidationReport::Format(const Issue& issue) {
    std::string place = issue.where.table;
    if (issue.where.id) place += fmt::format(" ID {}", *issue.where.id);
    // The space goes in only when something precedes the column, so a place with just the column
    // "Cost" gives "Cost: message".
    if (!issue.where.column.empty()) place += (place.empty() ? "" : " ") + issue.where.column;
    return place.empty() ? issue.message : place + ": " + issue.message;
}

std::string ValidationReport::ToText() const {
    std::string text;
    for (const Issue& issue : _issues) {
        const char* label = issue.severity == Severity::Error     ? "error"
                            : issue.severity == Severity::Warning ? "warning"
                                                                  : "note";
        text += fmt::format("{}: {}\n", label, Format(issue));
    }
    // Notes are printed above but left out of the totals: one error and two notes end with "1
    // errors, 0 warnings".
    text += fmt::format("{} errors, {} warnings\n", Count(Severity::Error), Count(Severity::Warning));
    return text;
}

}  // namespace ValidateData
