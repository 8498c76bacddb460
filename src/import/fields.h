#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::import {

bool isBlank(char c);
std::string_view trimmed(std::string_view s);

// The separator a line uses: the most frequent of ';', tab, '|' and ',' outside quotes, or ' '
// (runs of blanks) when it has none of them.
char separatorOf(std::string_view line);
std::string separatorName(char separator); // "a tab", "blanks", "';'"

// The line without what surrounds its fields: a carriage return, and blanks that are not the
// separator (a tab that separates is never trimmed away: it ends an empty first cell).
std::string_view trimmedLine(std::string_view line, char separator);

// The fields of a line: split at the separator, or at runs of blanks for ' '; each field
// trimmed of blanks, and a blank that is the separator is never part of a field. A field in
// double quotes may hold the separator, and "" stands for one quote (RFC 4180). The fields are
// views of the line, and of `unquoted` for quoted ones; both are the caller's, reused from line
// to line, so that a line costs no allocation.
void splitFields(std::string_view line, char separator, std::vector<std::string_view> &fields, std::string &unquoted);

// The numbers of one field that holds them all: separated by blanks, '-' or ','.
void splitWords(std::string_view field, std::vector<std::string_view> &words);

// Digits only, at most nine of them: every number of a results file.
std::optional<int> number(std::string_view s);

} // namespace vl::import
