/*
 * Turns a file on disk into bytes or a parsed JSON value, and reports failures as a LoadError
 * under the name the caller gave. ReadJson chains the two halves: Read checks the kind and size of
 * the file before allocating, then ParseJson parses under a depth limit and translates the
 * parser's exceptions. Describe stands apart and renders a value for messages. Nothing is kept
 * between calls.
 */
#include "engine/assets/DataFile.h"

#include "engine/assets/LoadError.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

using json = nlohmann::json;

constexpr size_t k_DescribedLength = 40;

// Thrown from the parser callback to abandon parsing at once; a type of its own keeps it apart
// from the JSON library's exceptions.
struct TooDeep {};

// Counts bytes, not characters: 41 bytes come back as the first 40 plus "...", while 40 or fewer
// come back unchanged.
std::string Shorten(std::string text) {
    if (text.size() > k_DescribedLength)
        text = text.substr(0, k_DescribedLength) + "...";
    return text;
}

// "line 3, column 7" of a byte offset, counted from 1.
std::string Position(std::string_view text, size_t byte) {
    // The parser's offset includes the offending character: for a "{", a newline, two spaces and
    // an "x" at byte 5, line is 2 and column is 5 - 1 - 1 = 3.
    const std::string_view before = text.substr(0, std::min(byte, text.size()));
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return fmt::format("line {}, column {}", line, std::max<size_t>(column, 1));
}

} // namespace

std::string DataFile::Read(const std::filesystem::path& file, const std::string& name,
                           std::uintmax_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        throw LoadError(name, "file not found");
    if (std::filesystem::is_directory(status))
        throw LoadError(name, "is a folder, not a file");
    if (!std::filesystem::is_regular_file(status))
        throw LoadError(name, "is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        throw LoadError(name, "cannot be read");
    if (size > maxBytes)
        throw LoadError(name, fmt::format("is larger than {} bytes", maxBytes));
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that shrank since its size was taken comes up short and fails here; an empty file
    // reads zero bytes and succeeds.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw LoadError(name, "cannot be read");
    return bytes;
}

json DataFile::ReadJson(const std::filesystem::path& file, const std::string& name) {
    return ParseJson(Read(file, name, k_MaxJsonBytes), name);
}

json DataFile::ParseJson(std::string_view text, const std::string& name) {
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        // The outermost container has depth 0, so 64 nested levels pass and the 65th throws.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= k_MaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw LoadError(name, fmt::format("nested deeper than {} levels", k_MaxJsonDepth));
    } catch (const json::parse_error& e) {
        throw LoadError(name, "malformed JSON at " + Position(text, e.byte));
    } catch (const json::out_of_range& e) {
        // The parser's only range error: a number too large for a double, such as 1e400.
        // Its message ends with the number as written, in quotes.
        const std::string what = e.what();
        const size_t open = what.find('\'');
        // The length leaves out both quotes, so a message ending in '1e400' yields 1e400.
        const std::string number =
            open == std::string::npos ? "" : ": " + Shorten(what.substr(open + 1, what.size() - open - 2));
        throw LoadError(name, "number out of range" + number);
    }
}

std::string DataFile::Describe(const json& value) {
    switch (value.type()) {
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return value.empty() ? "an empty list" : "a list";
    case json::value_t::string:
        // Cutting may split a character; the dump then replaces what is left of it.
        return json(Shorten(value.get<std::string>())).dump(-1, ' ', false, json::error_handler_t::replace);
    default:
        return Shorten(value.dump());
    }
}

} // namespace hf
